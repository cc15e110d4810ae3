/*
 * Copies rectangles between canvases, combined with what is already there by the destination's
 * FCopyMode. The masked copy is built on the plain one: it brings the source to the destination's
 * size in a scratch bitmap if need be, then makes one CopyRect for each white rectangle of the
 * mask.
 */
#include "toolkit/tcanvas.h"

#include "toolkit/exception.h"
#include "toolkit/tbitmap.h"

#include <QImage>
#include <QPainter>

#include <optional>

namespace {

QPainter::CompositionMode CompositionFor(TCopyMode mode)
{
    switch (mode) {
    case NOTSRCCOPY:
        return QPainter::RasterOp_NotSource;
    case SRCAND:
        return QPainter::RasterOp_SourceAndDestination;
    case SRCPAINT:
        return QPainter::RasterOp_SourceOrDestination;
    case SRCCOPY:
    default:
        return QPainter::CompositionMode_Source;
    }
}

} // namespace

void TCanvas::CopyRect(const TRect &dest, TCanvas &source, const TRect &sourceRect)
{
    if (dest.Width() <= 0 || dest.Height() <= 0)
        return;
    if (!source.CanRead())
        throw Exception(QStringLiteral("Canvas does not allow reading"));

    // Without a painter set on the canvas, one is opened on its image for this call alone and ends
    // with own.
    std::optional<QPainter> own;
    QPainter *painter = FPainter;
    if (!painter) {
        if (!FImage || FImage->isNull())
            return;
        own.emplace(FImage);
        painter = &*own;
    }

    // Only these two are touched; a save and restore of the whole state would cost more than
    // a small copy itself.
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    const QPainter::CompositionMode composition = painter->compositionMode();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setCompositionMode(CompositionFor(FCopyMode));
    const QImage &image = *source.Image();
    // An empty source counts as white and still goes through the copy mode: with SRCAND the
    // destination stays as it was, with SRCPAINT it turns white.
    if (image.isNull() || sourceRect.Width() <= 0 || sourceRect.Height() <= 0)
        painter->fillRect(dest.ToQRect(), Qt::white);
    else
        painter->drawImage(dest.ToQRect(), image, sourceRect.ToQRect());
    painter->setCompositionMode(composition);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void TCanvas::CopyRectMasked(const TRect &dest, TCanvas &source, const TRect &sourceRect, TBitmap &mask, const TRect &maskRect)
{
    const int width = dest.Width();
    const int height = dest.Height();
    if (width <= 0 || height <= 0)
        return;
    if (sourceRect.Width() != width || sourceRect.Height() != height) {
        // Pieces of a stretch don't always add up to the whole stretch: stretch once, then cut.
        TBitmap stretched(width, height);
        stretched.Canvas()->CopyRect(Rect(0, 0, width, height), source, sourceRect);
        CopyRectMasked(dest, *stretched.Canvas(), Rect(0, 0, width, height), mask, maskRect);
        return;
    }
    // Each part is an offset from the corners of both rectangles. With dest.Left 100 and
    // sourceRect.Left 10, a part from 3 to 8 copies source columns 13 up to 18 to 103 up to 108,
    // unscaled.
    for (const TRect &part : mask.WhiteArea(maskRect, width, height))
        CopyRect(Rect(dest.Left + part.Left, dest.Top + part.Top, dest.Left + part.Right, dest.Top + part.Bottom), source,
                 Rect(sourceRect.Left + part.Left, sourceRect.Top + part.Top, sourceRect.Left + part.Right, sourceRect.Top + part.Bottom));
}
