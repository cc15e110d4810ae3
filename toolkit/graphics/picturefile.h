// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QImage>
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

// The size a JPEG file gives in its frame header, read without decoding: an invalid size
// unless the markers from the start to the first scan are whole and one of them is a frame
// header.
QSize JpegSize(QByteArrayView bytes);
