// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/graphics/picturefile.h"

#include <QImageReader>
#include <QList>
#include <QResource>

#include <array>
#include <cstring>

QImage ReadPictureFile(const QString &path, const char *format)
{
    QImageReader reader(path, format);
    // Only a picture whose format nobody knows is left to Qt's guess.
    reader.setAutoDetectImageFormat(format == nullptr || *format == '\0');
    return reader.read();
}

QByteArray PictureFormatOf(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || path.indexOf(QLatin1Char('/'), dot) >= 0)
        return {};
    return path.mid(dot + 1).toLower().toLatin1();
}

namespace {

quint32 LittleEndian32(const uchar *p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 LittleEndian16(const uchar *p)
{
    return quint16(p[0] | p[1] << 8);
}

// Decodes the 16-colour device-independent bitmap whose information header starts at info.
// pixelsAt is where its pixels start, or -1 for right after the palette. An icon's bitmap
// stores twice its height: the picture, then a one-bit mask in which 1 marks a transparent
// pixel.
QImage DecodeDib16(const uchar *data, qsizetype size, qsizetype info, qint64 pixelsAt, bool icon)
{
    constexpr qsizetype InfoHeaderSize = 40;
    constexpr qsizetype Colours = 16;
    if (info < 0 || size < info + InfoHeaderSize || LittleEndian32(data + info) != InfoHeaderSize)
        return {};
    const qint32 width = qint32(LittleEndian32(data + info + 4));
    const qint32 storedHeight = qint32(LittleEndian32(data + info + 8));
    const quint16 bitsPerPixel = LittleEndian16(data + info + 14);
    const quint32 compression = LittleEndian32(data + info + 16);
    const quint32 coloursUsed = LittleEndian32(data + info + 32);
    // A shorter palette is left to Qt's reader.
    if (bitsPerPixel != 4 || compression != 0 || (coloursUsed != 0 && coloursUsed != Colours))
        return {};
    // Positive heights store the bottom row first; icons always do.
    const bool bottomUp = storedHeight > 0;
    if (icon && !bottomUp)
        return {};
    qint64 height = bottomUp ? qint64(storedHeight) : -qint64(storedHeight);
    if (icon)
        height /= 2;
    if (width <= 0 || width > 0x8000 || height <= 0 || height > 0x8000)
        return {};

    const qsizetype palette = info + InfoHeaderSize;
    if (pixelsAt < 0)
        pixelsAt = palette + 4 * Colours;
    const qint64 stride = (qint64(width) * 4 + 31) / 32 * 4;
    const qint64 maskStride = (qint64(width) + 31) / 32 * 4;
    const qint64 maskAt = pixelsAt + stride * height;
    if (pixelsAt < palette + 4 * Colours || maskAt + (icon ? maskStride * height : 0) > size)
        return {};

    QList<QRgb> table(Colours);
    for (qsizetype i = 0; i < Colours; ++i) {
        const uchar *entry = data + palette + 4 * i;
        table[i] = qRgb(entry[2], entry[1], entry[0]);
    }
    const int wholeBytes = width / 2;

    if (!icon) {
        // A quarter of the memory of the colours themselves; the table turns them into
        // colours as the picture is drawn.
        QImage image(width, int(height), QImage::Format_Indexed8);
        if (image.isNull())
            return {};
        image.setColorTable(table);
        // Every byte holds two pixels: one lookup and one store for both.
        std::array<std::array<uchar, 2>, 256> pairs;
        for (int byte = 0; byte < 256; ++byte)
            pairs[byte] = {uchar(byte >> 4), uchar(byte & 0x0f)};
        for (int y = 0; y < height; ++y) {
            const qint64 stored = bottomUp ? height - 1 - y : y;
            const uchar *row = data + pixelsAt + stride * stored;
            uchar *line = image.scanLine(y);
            for (qsizetype i = 0; i < wholeBytes; ++i)
                std::memcpy(line + 2 * i, pairs[row[i]].data(), sizeof(pairs[0]));
            if (width % 2)
                line[width - 1] = row[wholeBytes] >> 4;
        }
        return image;
    }

    std::array<std::array<QRgb, 2>, 256> pairs;
    for (int byte = 0; byte < 256; ++byte)
        pairs[byte] = {table[byte >> 4], table[byte & 0x0f]};

    QImage image(width, int(height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    for (int y = 0; y < height; ++y) {
        const qint64 stored = bottomUp ? height - 1 - y : y;
        const uchar *row = data + pixelsAt + stride * stored;
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (qsizetype i = 0; i < wholeBytes; ++i)
            std::memcpy(line + 2 * i, pairs[row[i]].data(), sizeof(pairs[0]));
        if (width % 2)
            line[width - 1] = pairs[row[wholeBytes]][0];
        const uchar *mask = data + maskAt + maskStride * stored;
        for (int x = 0; x < width; ++x) {
            if (mask[x / 8] & (0x80 >> (x % 8)))
                line[x] = 0;
        }
    }
    return image;
}

} // namespace

QImage DecodeBitmap16(QByteArrayView bytes)
{
    constexpr qsizetype FileHeaderSize = 14;
    const auto *data = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype size = bytes.size();
    if (size >= FileHeaderSize && data[0] == 'B' && data[1] == 'M')
        return DecodeDib16(data, size, FileHeaderSize, LittleEndian32(data + 10), false);
    return DecodeDib16(data, size, 0, -1, false);
}

QImage DecodeIcon16(QByteArrayView bytes)
{
    // The icon directory: reserved 0, type 1, the number of pictures, then an entry of 16
    // bytes for each; the first picture is taken.
    constexpr qsizetype DirectorySize = 6;
    constexpr qsizetype EntrySize = 16;
    const auto *data = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype size = bytes.size();
    if (size < DirectorySize + EntrySize || LittleEndian16(data) != 0 || LittleEndian16(data + 2) != 1 || LittleEndian16(data + 4) == 0)
        return {};
    const quint32 bitmapAt = LittleEndian32(data + DirectorySize + 12);
    if (bitmapAt >= quint32(size))
        return {};
    return DecodeDib16(data, size, qsizetype(bitmapAt), -1, true);
}

QImage ReadPictureResource(const QString &path, QImage (*decode)(QByteArrayView), const char *format)
{
    // Qt's readers go through a device, a copy and, for the card pictures, an indexed
    // picture converted afterwards; stored as they are, ours are decoded where they lie.
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        QImage decoded = decode(QByteArrayView(resource.data(), resource.size()));
        if (!decoded.isNull())
            return decoded;
    }
    return ReadPictureFile(path, format);
}

QList<TJpegSegment> JpegHeaders(QByteArrayView bytes)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype size = bytes.size();
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8)
        return {};
    QList<TJpegSegment> segments;
    qsizetype at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF)
            return {};
        const uchar marker = data[at + 1];
        // Fill bytes before a marker.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // Lengths are big-endian and count themselves.
        const qsizetype length = data[at + 2] << 8 | data[at + 3];
        if (length < 2 || at + 2 + length > size)
            return {};
        segments.append({marker, bytes.sliced(at + 4, length - 2)});
        if (marker == 0xDA)
            return segments;
        at += 2 + length;
    }
    return {};
}

bool IsJpegFrameHeader(uchar marker)
{
    // C0 to CF but for C4 (Huffman tables), C8 and CC (arithmetic coding).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

QSize JpegSize(QByteArrayView bytes)
{
    QSize frame;
    const QList<TJpegSegment> segments = JpegHeaders(bytes);
    for (const TJpegSegment &segment : segments) {
        if (!IsJpegFrameHeader(segment.Marker))
            continue;
        // Precision, height, width, the number of components.
        if (segment.Body.size() < 6)
            return {};
        const auto *body = reinterpret_cast<const uchar *>(segment.Body.data());
        frame = QSize(body[3] << 8 | body[4], body[1] << 8 | body[2]);
    }
    return frame.isEmpty() ? QSize() : frame;
}
