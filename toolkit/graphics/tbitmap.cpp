// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/graphics/tbitmap.h"

#include "toolkit/graphics/picturefile.h"

#include <QBitmap>
#include <QRegion>

#include <utility>

namespace {
// Every bitmap made here shares one pixel format so that the raster operations combine like
// with like; pictures loaded with a palette keep theirs.
constexpr QImage::Format PixelFormat = QImage::Format_RGB32;

QImage ReadBitmap(const QString &path)
{
    QImage loaded = ReadPictureResource(path, DecodeBitmap16, "bmp");
    // A picture of few colours stays indexed, a quarter of the memory; the copies turn it into
    // the display's format as it is drawn.
    if (loaded.isNull() || loaded.format() == QImage::Format_Indexed8)
        return loaded;
    return loaded.convertToFormat(PixelFormat);
}
} // namespace

TBitmap::TBitmap()
    : FCanvas(&FImage)
{
}

TBitmap::TBitmap(int width, int height)
    : TBitmap()
{
    SetSize(width, height);
}

void TBitmap::SetSize(int width, int height)
{
    if (width == Width() && height == Height())
        return;
    if (width <= 0 || height <= 0)
        FImage = QImage();
    else
        FImage = QImage(width, height, PixelFormat);
}

void TBitmap::Invert()
{
    // Qt complements an indexed picture's indices, not its colours.
    if (Picture().format() == QImage::Format_Indexed8)
        FImage.convertTo(PixelFormat);
    FImage.invertPixels();
}

const std::vector<TRect> &TBitmap::WhiteArea(const TRect &part, int width, int height)
{
    constexpr std::size_t KeptSizes = 8;
    // A new picture in the bitmap has a new key, so an area of the old one is never given out.
    const qint64 key = Picture().cacheKey();
    for (const TWhiteArea &area : FWhiteAreas)
        if (area.ImageKey == key && area.Part == part && area.Width == width && area.Height == height)
            return area.Rects;

    TBitmap stretched(width, height);
    stretched.Canvas()->CopyRect(Rect(0, 0, width, height), FCanvas, part);
    std::vector<TRect> rects;
    if (!stretched.Empty()) {
        // A bitmap made this way covers the pixels of the colour: the white ones.
        const QImage white = stretched.FImage.createMaskFromColor(qRgb(255, 255, 255), Qt::MaskOutColor);
        const QRegion region(QBitmap::fromImage(white));
        for (const QRect &r : region)
            rects.push_back(Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
    }
    if (FWhiteAreas.size() == KeptSizes)
        FWhiteAreas.erase(FWhiteAreas.begin());
    FWhiteAreas.push_back({key, part, width, height, std::move(rects)});
    return FWhiteAreas.back().Rects;
}

bool TBitmap::LoadFromResource(const QString &path)
{
    FPending.clear();
    FImage = ReadBitmap(path);
    return !FImage.isNull();
}

void TBitmap::LoadFromResourceWhenUsed(const QString &path)
{
    FImage = QImage();
    FPending = path;
}

void TBitmap::ReadPending() const
{
    FImage = ReadBitmap(std::exchange(FPending, QString()));
}
