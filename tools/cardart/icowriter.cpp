// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cardart/icowriter.h"
#include "tools/cardart/dibwriter.h"
#include "tools/cardart/palette.h"

#include <QtEndian>

namespace IcoWriter {

using DibWriter::Put16;
using DibWriter::Put32;

QByteArray IcoFile(const QImage &picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    // Transparent pixels are black in the colour image, so that AND then XOR leaves the screen.
    QImage opaque = argb.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) < 128)
                opaque.setPixel(x, y, qRgb(0, 0, 0));
    // The image size in the header covers the colour rows and the mask rows together.
    QByteArray image = DibWriter::InfoAndPixels(Palette::ToIndexed(opaque), 2 * argb.height(), false);
    const QByteArray mask = DibWriter::MaskRows(argb);
    const quint32 xorSize = quint32(image.size() - 40 - 4 * Palette::Count);
    qToLittleEndian(xorSize + quint32(mask.size()), image.data() + 20);
    image.append(mask);

    QByteArray bytes;
    Put16(bytes, 0);
    Put16(bytes, 1);
    Put16(bytes, 1);
    bytes.append(char(argb.width()));
    bytes.append(char(argb.height()));
    bytes.append(char(16));
    bytes.append(char(0));
    Put16(bytes, 1);
    Put16(bytes, 4);
    Put32(bytes, quint32(image.size()));
    Put32(bytes, 6 + 16);
    bytes.append(image);
    return bytes;
}

} // namespace IcoWriter
