// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cardart/dibwriter.h"
#include "tools/cardart/palette.h"

#include <QtEndian>

namespace DibWriter {

// Builds Windows bitmap data in memory by appending fields in file order, so the order of the
// calls is the file format. InfoAndPixels writes header, palette and colour rows, BmpFile puts the
// file header before them, and MaskRows delivers separate 1-bit rows.
void Put16(QByteArray &bytes, quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

void Put32(QByteArray &bytes, quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

namespace {

int RowBytes(int width, int bits)
{
    // Rounds up to whole 32-bit units: 71 pixels at 4 bits are 284 bits, which take 9 units or 36
    // bytes.
    return (width * bits + 31) / 32 * 4;
}

} // namespace

// Reads one byte per pixel as a palette index, so the image must be in an 8-bit indexed format.
// Only the low four bits are kept.
QByteArray InfoAndPixels(const QImage &indexed, int headerHeight, bool withImageSize)
{
    const int width = indexed.width();
    const int height = indexed.height();
    const int stride = RowBytes(width, 4);
    QByteArray bytes;
    Put32(bytes, 40);
    Put32(bytes, quint32(width));
    Put32(bytes, quint32(headerHeight));
    Put16(bytes, 1);
    Put16(bytes, 4);
    Put32(bytes, 0);
    Put32(bytes, withImageSize ? quint32(stride * height) : 0);
    Put32(bytes, 0);
    Put32(bytes, 0);
    Put32(bytes, 0);
    Put32(bytes, 0);
    for (int i = 0; i < Palette::Count; ++i) {
        const QRgb colour = Palette::Rgb(i);
        // Palette entries are stored as blue, green, red and a zero byte.
        bytes.append(char(qBlue(colour)));
        bytes.append(char(qGreen(colour)));
        bytes.append(char(qRed(colour)));
        bytes.append(char(0));
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        const uchar *line = indexed.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const uchar index = line[x] & 0x0F;
            // The left pixel of a pair goes into the high half: indices 3 and 10 give 0x3A.
            row[x / 2] = char(uchar(row[x / 2]) | (x % 2 == 0 ? index << 4 : index));
        }
        bytes.append(row);
    }
    return bytes;
}

QByteArray MaskRows(const QImage &transparent)
{
    const int stride = RowBytes(transparent.width(), 1);
    QByteArray bytes;
    for (int y = transparent.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < transparent.width(); ++x)
            if (qAlpha(transparent.pixel(x, y)) < 128)
                row[x / 8] = char(uchar(row[x / 8]) | (0x80 >> (x % 8)));
        bytes.append(row);
    }
    return bytes;
}

QByteArray BmpFile(const QImage &indexed)
{
    const QByteArray body = InfoAndPixels(indexed, indexed.height());
    // Pixels start after file header, information header and palette: 14 + 40 + 4 * 16 = 118.
    const int offset = 14 + 40 + 4 * Palette::Count;
    QByteArray bytes("BM");
    Put32(bytes, quint32(14 + body.size()));
    Put16(bytes, 0);
    Put16(bytes, 0);
    Put32(bytes, quint32(offset));
    bytes.append(body);
    return bytes;
}

} // namespace DibWriter
