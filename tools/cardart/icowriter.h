// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace IcoWriter {

// An icon file of one 4-bit image; pixels with alpha below half are transparent in the mask.
QByteArray IcoFile(const QImage &picture);
// An icon file of full-colour images, one for each size, as a program's icon on Windows
// holds them: 32-bit pixels with their mask, and 256 pixels and more as PNG.
QByteArray IcoFile(const QList<QImage> &pictures);

} // namespace IcoWriter
