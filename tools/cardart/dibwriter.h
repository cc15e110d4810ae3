// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

// Windows bitmaps with 4 bits per pixel and the 16-colour palette, written byte by byte so
// that every header field is exactly what the loader expects.
namespace DibWriter {

// Little-endian fields, as every Windows picture header stores them.
void Put16(QByteArray &bytes, quint16 value);
void Put32(QByteArray &bytes, quint32 value);

// Information header, palette and bottom-up rows. headerHeight is the height written to the
// header (an icon stores twice its height there); without withImageSize that field is 0.
QByteArray InfoAndPixels(const QImage &indexed, int headerHeight, bool withImageSize = true);
// Rows of a 1-bit mask, bottom-up, each padded to 4 bytes.
QByteArray MaskRows(const QImage &transparent);
// A .bmp file: file header, then the above.
QByteArray BmpFile(const QImage &indexed);

} // namespace DibWriter
