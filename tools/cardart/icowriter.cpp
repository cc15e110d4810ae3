// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cardart/icowriter.h"
#include "tools/cardart/dibwriter.h"
#include "tools/cardart/palette.h"

#include <QBuffer>
#include <QtEndian>

namespace IcoWriter {

using DibWriter::Put16;
using DibWriter::Put32;

namespace {

// One image of an icon file with what its directory entry says of it.
struct IconImage {
    // Size of the picture itself, not the doubled height that the bitmap header carries. File()
    // keeps only the low byte of each.
    int width;
    int height;
    int colours; // 0 for more than 256
    int bitsPerPixel;
    // The finished image as it lies in the file, a bitmap without its file header or a whole PNG
    // stream. Its length gives both the directory's size field and the offset of the next image.
    QByteArray bytes;
};

IconImage SixteenColours(const QImage &picture)
{
    // One format for all input, so the alpha test below and the mask work from the same pixels.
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
    // Must be taken before the mask is appended. Without the 40-byte header and the colour table
    // of 16 times 4 bytes, only the colour rows are left: 512 bytes for a 32 by 32 picture at 4
    // bits per pixel.
    const quint32 xorSize = quint32(image.size() - 40 - 4 * Palette::Count);
    // Byte 20 of the header is its image size field, written here in place because the mask's
    // length is only known now.
    qToLittleEndian(xorSize + quint32(mask.size()), image.data() + 20);
    image.append(mask);
    return {argb.width(), argb.height(), 16, 4, image};
}

// The width alone picks the format: from 256 on the bytes are a PNG stream, below that a 32-bit
// bitmap followed by its mask.
IconImage FullColour(const QImage &picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QByteArray image;
    if (argb.width() >= 256) {
        QBuffer buffer(&image);
        buffer.open(QIODevice::WriteOnly);
        argb.save(&buffer, "PNG");
    } else {
        const QByteArray mask = DibWriter::MaskRows(argb);
        // Four bytes per pixel keep each row a multiple of four, so no padding is counted or
        // written: 48 by 48 gives 9216.
        const quint32 pixels = quint32(argb.width() * argb.height() * 4);
        // The fields from here to the last zero add up to the 40 bytes announced first. Their
        // order and widths are fixed by the bitmap header.
        Put32(image, 40);
        Put32(image, quint32(argb.width()));
        // The height covers the colour rows and the mask rows together.
        Put32(image, quint32(2 * argb.height()));
        Put16(image, 1);
        Put16(image, 32);
        Put32(image, 0);
        Put32(image, pixels + quint32(mask.size()));
        Put32(image, 0);
        Put32(image, 0);
        Put32(image, 0);
        Put32(image, 0);
        // A positive height in the header means the bottom row comes first.
        for (int y = argb.height() - 1; y >= 0; --y) {
            for (int x = 0; x < argb.width(); ++x) {
                const QRgb pixel = argb.pixel(x, y);
                // Bitmaps store a pixel as blue, green, red, alpha.
                image.append(char(qBlue(pixel)));
                image.append(char(qGreen(pixel)));
                image.append(char(qRed(pixel)));
                image.append(char(qAlpha(pixel)));
            }
        }
        image.append(mask);
    }
    return {argb.width(), argb.height(), 0, 32, image};
}

// Lays out a 6-byte header, one 16-byte directory entry per image, then the image data in the same
// order as the entries.
QByteArray File(const QList<IconImage> &images)
{
    QByteArray bytes;
    Put16(bytes, 0);
    Put16(bytes, 1);
    Put16(bytes, quint16(images.size()));
    // The first image starts right after the directory: with two images at 6 + 32 = 38.
    quint32 offset = quint32(6 + 16 * images.size());
    for (const IconImage &image : images) {
        // 0 stands for 256.
        bytes.append(char(image.width & 0xff));
        bytes.append(char(image.height & 0xff));
        bytes.append(char(image.colours));
        bytes.append(char(0));
        Put16(bytes, 1);
        Put16(bytes, quint16(image.bitsPerPixel));
        Put32(bytes, quint32(image.bytes.size()));
        Put32(bytes, offset);
        offset += quint32(image.bytes.size());
    }
    // The order must match the loop above, since the offsets were summed up in it.
    for (const IconImage &image : images)
        bytes.append(image.bytes);
    return bytes;
}

} // namespace

QByteArray IcoFile(const QImage &picture)
{
    return File({SixteenColours(picture)});
}

QByteArray IcoFile(const QImage &sixteenColours, const QList<QImage> &fullColour)
{
    QList<IconImage> images{SixteenColours(sixteenColours)};
    for (const QImage &picture : fullColour)
        images.append(FullColour(picture));
    return File(images);
}

} // namespace IcoWriter
