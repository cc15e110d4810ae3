// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/graphics/tcanvas.h"

#include "toolkit/base/exception.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <optional>
#include <vector>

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

// For each of length pixels of a stretch of sourceLength pixels, the source pixel Qt's
// stretching copy takes (-1 where it leaves the target alone), along one axis. Asked of Qt
// itself with a strip of numbered pixels, so a stretch done with it gives exactly Qt's
// pixels. Kept for the last few lengths asked.
std::vector<int> StretchMapping(bool vertical, int sourceLength, int length)
{
    struct TMapping {
        bool Vertical;
        int SourceLength;
        int Length;
        std::vector<int> Source;
    };
    constexpr std::size_t Kept = 16;
    static std::vector<TMapping> known;
    for (const TMapping &mapping : known)
        if (mapping.Vertical == vertical && mapping.SourceLength == sourceLength && mapping.Length == length)
            return mapping.Source;

    constexpr QRgb Untouched = 0xFFFFFFFF;
    const QSize from = vertical ? QSize(1, sourceLength) : QSize(sourceLength, 1);
    const QSize to = vertical ? QSize(1, length) : QSize(length, 1);
    QImage numbered(from, QImage::Format_RGB32);
    for (int i = 0; i < sourceLength; ++i)
        numbered.setPixel(vertical ? QPoint(0, i) : QPoint(i, 0), qRgb(0, i >> 8, i & 0xFF));
    QImage stretched(to, QImage::Format_RGB32);
    stretched.fill(Untouched);
    {
        QPainter painter(&stretched);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRect(QPoint(0, 0), to), numbered, QRect(QPoint(0, 0), from));
    }
    std::vector<int> source(length);
    for (int i = 0; i < length; ++i) {
        const QRgb pixel = stretched.pixel(vertical ? QPoint(0, i) : QPoint(i, 0));
        source[i] = pixel == Untouched ? -1 : qGreen(pixel) << 8 | qBlue(pixel);
    }
    if (known.size() == Kept)
        known.erase(known.begin());
    known.push_back({vertical, sourceLength, length, source});
    return source;
}

} // namespace

bool TCanvas::StretchImage(const TRect &dest, const QImage &source, const TRect &sourceRect)
{
    // Qt stretches pixel by pixel, recomputing the source of each; a card stretched to a
    // large screen repeats each source row several times, which a row copy does at once.
    if (FPainter || !FImage || FImage == &source || FCopyMode != SRCCOPY || source.isNull())
        return false;
    QImage &target = *FImage;
    const QRect to = dest.ToQRect();
    const QRect from = sourceRect.ToQRect();
    // A copy of the same size is a plain copy, which Qt does as fast, but for an indexed
    // picture, which Qt turns into colours whole at every copy.
    const bool indexed = source.format() == QImage::Format_Indexed8;
    if (from.isEmpty() || (from.size() == to.size() && !indexed) || target.format() != QImage::Format_RGB32
        || (source.format() != QImage::Format_RGB32 && !indexed) || !target.rect().contains(to) || !source.rect().contains(from)
        || from.width() > 0xFFFF || from.height() > 0xFFFF)
        return false;
    std::vector<int> columns(to.width());
    std::vector<int> rows(to.height());
    if (from.size() == to.size()) {
        std::iota(columns.begin(), columns.end(), 0);
        std::iota(rows.begin(), rows.end(), 0);
    } else {
        // Copies: asking for the second may drop the first from the ones kept.
        columns = StretchMapping(false, from.width(), to.width());
        rows = StretchMapping(true, from.height(), to.height());
    }
    const auto skipped = [](const std::vector<int> &mapping) { return std::find(mapping.begin(), mapping.end(), -1) != mapping.end(); };
    if (skipped(columns) || skipped(rows))
        return false;

    // Every index gets a colour as Qt converts them: those past the table black, and with no
    // table at all a grey ramp.
    std::array<QRgb, 256> table{};
    if (indexed) {
        const QList<QRgb> colours = source.colorTable();
        std::copy_n(colours.begin(), std::min<qsizetype>(colours.size(), 256), table.begin());
        if (colours.isEmpty())
            for (int i = 0; i < 256; ++i)
                table[i] = qRgb(i, i, i);
    }
    const qsizetype rowBytes = qsizetype(to.width()) * qsizetype(sizeof(QRgb));
    for (int y = 0; y < to.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(target.scanLine(to.top() + y)) + to.left();
        if (y > 0 && rows[y] == rows[y - 1]) {
            std::memcpy(line, reinterpret_cast<const QRgb *>(target.constScanLine(to.top() + y - 1)) + to.left(), rowBytes);
            continue;
        }
        if (indexed) {
            const uchar *sourceLine = source.constScanLine(from.top() + rows[y]) + from.left();
            for (int x = 0; x < to.width(); ++x)
                line[x] = 0xFF000000 | table[sourceLine[columns[x]]];
            continue;
        }
        const auto *sourceLine = reinterpret_cast<const QRgb *>(source.constScanLine(from.top() + rows[y])) + from.left();
        for (int x = 0; x < to.width(); ++x)
            line[x] = sourceLine[columns[x]];
    }
    return true;
}

void TCanvas::CopyRect(const TRect &dest, TCanvas &source, const TRect &sourceRect)
{
    if (dest.Width() <= 0 || dest.Height() <= 0)
        return;
    if (!source.CanRead())
        throw Exception(QStringLiteral("Canvas does not allow reading"));

    const QImage &image = *source.Image();
    if (StretchImage(dest, image, sourceRect))
        return;

    std::optional<QPainter> own;
    QPainter *painter = FPainter;
    if (!painter) {
        if (!FImage || FImage->isNull())
            return;
        // Qt paints on no indexed picture: drawn on, one becomes the display's pixels.
        if (FImage->format() == QImage::Format_Indexed8)
            FImage->convertTo(QImage::Format_RGB32);
        own.emplace(FImage);
        painter = &*own;
    }

    // Only these two are touched; a save and restore of the whole state would cost more than
    // a small copy itself.
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    const QPainter::CompositionMode composition = painter->compositionMode();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setCompositionMode(CompositionFor(FCopyMode));
    if (image.isNull() || sourceRect.Width() <= 0 || sourceRect.Height() <= 0)
        painter->fillRect(dest.ToQRect(), Qt::white);
    else
        painter->drawImage(dest.ToQRect(), image, sourceRect.ToQRect());
    painter->setCompositionMode(composition);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void TCanvas::CopyRectMasked(const TRect &dest, TCanvas &source, const TRect &sourceRect, const std::vector<TRect> &parts)
{
    const int width = dest.Width();
    const int height = dest.Height();
    if (width <= 0 || height <= 0)
        return;
    if (sourceRect.Width() != width || sourceRect.Height() != height) {
        // Pieces of a stretch don't always add up to the whole stretch: stretch once, then cut.
        QImage stretchedImage(width, height, QImage::Format_RGB32);
        TCanvas stretched(&stretchedImage);
        stretched.CopyRect(Rect(0, 0, width, height), source, sourceRect);
        CopyRectMasked(dest, stretched, Rect(0, 0, width, height), parts);
        return;
    }
    for (const TRect &part : parts)
        CopyRect(Rect(dest.Left + part.Left, dest.Top + part.Top, dest.Left + part.Right, dest.Top + part.Bottom), source,
                 Rect(sourceRect.Left + part.Left, sourceRect.Top + part.Top, sourceRect.Left + part.Right, sourceRect.Top + part.Bottom));
}
