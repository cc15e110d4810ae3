// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/graphics/trect.h"

#include <QtGlobal>

#include <vector>

class QImage;
class QPainter;

// Raster operations of the rectangle copy, by their conventional codes.
using TCopyMode = quint32;
inline constexpr TCopyMode SRCCOPY = 0x00CC0020;
inline constexpr TCopyMode NOTSRCCOPY = 0x00330008;
inline constexpr TCopyMode SRCAND = 0x008800C6;
inline constexpr TCopyMode SRCPAINT = 0x00EE0086;

// A drawing surface: either an image it can also read back, or a widget during its paint,
// which can only be drawn on.
class TCanvas
{
public:
    TCanvas() = default;
    explicit TCanvas(QImage *image)
        : FImage(image)
    {}
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode mode) { FCopyMode = mode; }

    // Copies source's sourceRect onto dest, stretched by repeating pixels, combined with
    // what is already there by CopyMode. An empty source acts as white.
    void CopyRect(const TRect &dest, TCanvas &source, const TRect &sourceRect);

    // Copies source's sourceRect onto dest as CopyRect does, but only inside parts, given
    // relative to dest's top left (a mask's white area, TBitmap::WhiteArea); the rest of dest
    // keeps its pixels. Unlike the raster operations that could do this, it never reads this
    // canvas back.
    void CopyRectMasked(const TRect &dest, TCanvas &source, const TRect &sourceRect, const std::vector<TRect> &parts);

    // True when the canvas is backed by an image and so can be a copy's source.
    bool CanRead() const { return FImage != nullptr; }
    QImage *Image() const { return FImage; }
    void SetImage(QImage *image) { FImage = image; }

    // A widget's canvas draws through the painter of its current paint.
    QPainter *Painter() const { return FPainter; }
    void SetPainter(QPainter *painter) { FPainter = painter; }

private:
    // A stretching copy between images done by rows, pixel for pixel as Qt's; false where
    // it doesn't apply and Qt's is to be used.
    bool StretchImage(const TRect &dest, const QImage &source, const TRect &sourceRect);

    QImage *FImage = nullptr;
    QPainter *FPainter = nullptr;
    TCopyMode FCopyMode = SRCCOPY;
};
