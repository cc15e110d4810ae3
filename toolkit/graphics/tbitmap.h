// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/graphics/tcanvas.h"

#include "toolkit/graphics/trect.h"

#include <QImage>
#include <QString>

#include <vector>

// An off-screen picture in the display's pixel format, or indexed where it was loaded from a
// picture of a palette, with a canvas of its own.
class TBitmap
{
public:
    TBitmap();
    TBitmap(int width, int height);
    TBitmap(const TBitmap &) = delete;
    TBitmap &operator=(const TBitmap &) = delete;

    int Width() const { return Picture().width(); }
    int Height() const { return Picture().height(); }
    // Setting the size it already has keeps the storage; a new size leaves scratch contents.
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    void SetSize(int width, int height);
    bool Empty() const { return Picture().isNull(); }

    // Takes over the Windows bitmap stored under path (a resource path such as ":/cards/F0"),
    // indexed if it has a palette. Returns false and leaves the bitmap empty when there is none.
    bool LoadFromResource(const QString &path);
    // The same, but read only when the picture is first drawn or asked about: until then the
    // bitmap holds the name alone, and one never shown costs nothing.
    void LoadFromResourceWhenUsed(const QString &path);

    // Every pixel turned to its complement, as a NOTSRCCOPY copy would give.
    void Invert();

    // Where part of this bitmap, stretched onto width x height as CopyRect stretches, is
    // white: the rectangles that make up that area. Kept for the last few sizes asked, since
    // a scaled layout gives neighbouring controls sizes a pixel apart.
    const std::vector<TRect> &WhiteArea(const TRect &part, int width, int height);

    TCanvas *Canvas()
    {
        Picture();
        return &FCanvas;
    }
    const QImage &Image() const { return Picture(); }
    QImage &Image()
    {
        Picture();
        return FImage;
    }

private:
    struct TWhiteArea {
        qint64 ImageKey;
        TRect Part;
        int Width;
        int Height;
        std::vector<TRect> Rects;
    };

    const QImage &Picture() const
    {
        if (!FPending.isEmpty())
            ReadPending();
        return FImage;
    }
    void ReadPending() const;

    // Read on first use, so even from a const bitmap.
    mutable QImage FImage;
    mutable QString FPending;
    TCanvas FCanvas;
    std::vector<TWhiteArea> FWhiteAreas;
};
