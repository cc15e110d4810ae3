#pragma once

#include "tcanvas.h"

#include <QImage>
#include <QString>

// An off-screen picture in the display's pixel format, with a canvas of its own.
class TBitmap
{
public:
    TBitmap();
    TBitmap(int width, int height);
    TBitmap(const TBitmap &) = delete;
    TBitmap &operator=(const TBitmap &) = delete;

    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    // Setting the size it already has keeps the storage; a new size leaves scratch contents.
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    void SetSize(int width, int height);
    bool Empty() const { return FImage.isNull(); }

    // Takes over the picture stored under path (a resource path such as ":/cards/F0").
    // Returns false and leaves the bitmap empty when there is none.
    bool LoadFromResource(const QString &path);

    TCanvas *Canvas() { return &FCanvas; }
    const QImage &Image() const { return FImage; }
    QImage &Image() { return FImage; }

private:
    QImage FImage;
    TCanvas FCanvas;
};
