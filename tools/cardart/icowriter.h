// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

namespace IcoWriter {

// An icon file of one 4-bit image; pixels with alpha below half are transparent in the mask.
QByteArray IcoFile(const QImage &picture);

} // namespace IcoWriter
