// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace IcoWriter {

// An icon file of one 4-bit image; pixels with alpha below half are transparent in the mask.
QByteArray IcoFile(const QImage &picture);
// A program's icon on Windows: the 4-bit image first, then full-colour ones for the larger
// sizes Explorer shows, 32-bit pixels with their mask, and 256 pixels and more as PNG.
QByteArray IcoFile(const QImage &sixteenColours, const QList<QImage> &fullColour);

} // namespace IcoWriter
