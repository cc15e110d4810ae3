// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// Reads the picture stored under path in the given format ("bmp", "ico", "jpg"): a null
// image when there is none or it can't be read as that format.
//
// A named format is never guessed: Qt's guess asks every installed image plugin about the
// file, loading each of them. With no format given ("" or null), Qt guesses.
QImage ReadPictureFile(const QString &path, const char *format);

// The format a file name's suffix names, for ReadPictureFile.
QByteArray PictureFormatOf(const QString &path);

// Decodes a Windows bitmap of 16 colours (4 bits per pixel, uncompressed, with or without
// its file header) into an indexed picture with the bitmap's 16 colours, as Qt's reader
// gives it. A null image for anything else, or for data cut short.
QImage DecodeBitmap16(QByteArrayView bytes);

// Decodes the first picture of a Windows icon file if it is of 16 colours, into premultiplied
// ARGB32 with the icon's mask as its transparency. A null image for anything else.
QImage DecodeIcon16(QByteArrayView bytes);

// The picture stored under path: decoded in place by one of the decoders above when the
// resource is stored uncompressed and is of their kind, else read as format.
QImage ReadPictureResource(const QString &path, QImage (*decode)(QByteArrayView), const char *format);

// A marker segment of a JPEG file's headers: its marker and what follows its length.
struct TJpegSegment {
    uchar Marker;
    QByteArrayView Body;
};

// The marker segments from the start of a JPEG file up to the first scan's header, that one
// included; none unless they are all whole. Fill bytes before a marker are passed over.
QList<TJpegSegment> JpegHeaders(QByteArrayView bytes);

// Whether a marker starts a frame header, which gives the picture's size and coding.
bool IsJpegFrameHeader(uchar marker);

// The size a JPEG file gives in its frame header, read without decoding: an invalid size
// unless the headers are whole and one of them is a frame header.
QSize JpegSize(QByteArrayView bytes);
