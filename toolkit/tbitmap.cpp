#include "tbitmap.h"

namespace {
// Every bitmap shares one pixel format so that the raster operations combine like with like.
constexpr QImage::Format PixelFormat = QImage::Format_RGB32;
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

bool TBitmap::LoadFromResource(const QString &path)
{
    QImage loaded(path);
    if (loaded.isNull()) {
        FImage = QImage();
        return false;
    }
    FImage = loaded.convertToFormat(PixelFormat);
    return true;
}
