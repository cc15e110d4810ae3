// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cardart/cardcanvas.h"
#include "tools/cardart/palette.h"

namespace CardCanvas {

// Defines the card shape and the pixel tools that the card pictures are drawn with. IsCorner and
// IsOutline sort the border pixels, and Finish and Mask both use them or the corner test, so
// picture and mask agree on the cut corners. Colours are palette indices, turned into RGB on
// writing. Set, and with it FillRect and FrameRect, ignores points outside the image, but Finish
// and MirrorHalf write directly and need a full 71 x 96 card.
bool IsCorner(int x, int y)
{
    // Distance from the nearer side edge, 0 or 1, or -1 further inside. For x = 69 it is 71 - 1 -
    // 69 = 1.
    const int cx = x <= 1 ? x : (x >= Width - 2 ? Width - 1 - x : -1);
    const int cy = y <= 1 ? y : (y >= Height - 2 ? Height - 1 - y : -1);
    // Cuts three pixels per corner: (0,0), (1,0) and (0,1) at the top left.
    return cx >= 0 && cy >= 0 && cx + cy <= 1;
}

bool IsOutline(int x, int y)
{
    if (IsCorner(x, y))
        return false;
    const int cx = x <= 1 ? x : (x >= Width - 2 ? Width - 1 - x : -1);
    const int cy = y <= 1 ? y : (y >= Height - 2 ? Height - 1 - y : -1);
    if (cx == 0 || cy == 0)
        return true;
    // The pixel at (1,1) closes the outline diagonally behind the cut corner.
    return cx == 1 && cy == 1;
}

QImage Blank(int fill)
{
    QImage card(Width, Height, QImage::Format_RGB32);
    card.fill(Palette::Rgb(fill));
    return card;
}

void Finish(QImage &card, int cornerColour)
{
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            if (IsCorner(x, y))
                card.setPixel(x, y, Palette::Rgb(cornerColour));
            else if (IsOutline(x, y))
                card.setPixel(x, y, Palette::Rgb(Palette::Black));
        }
}

QImage Mask()
{
    QImage mask = Blank(Palette::White);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (IsCorner(x, y))
                mask.setPixel(x, y, Palette::Rgb(Palette::Black));
    return mask;
}

void Set(QImage &card, int x, int y, int colour)
{
    if (card.valid(x, y))
        card.setPixel(x, y, Palette::Rgb(colour));
}

void FillRect(QImage &card, const QRect &rect, int colour)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            Set(card, x, y, colour);
}

void FrameRect(QImage &card, const QRect &rect, int colour)
{
    for (int x = rect.left(); x <= rect.right(); ++x) {
        Set(card, x, rect.top(), colour);
        Set(card, x, rect.bottom(), colour);
    }
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        Set(card, rect.left(), y, colour);
        Set(card, rect.right(), y, colour);
    }
}

// The rect must lie inside the card and must not overlap its own turned image, or pixels already
// overwritten would be copied again. Row 0 lands on row 95, column 0 on column 70.
void MirrorHalf(QImage &card, const QRect &rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            card.setPixel(Width - 1 - x, Height - 1 - y, card.pixel(x, y));
}

} // namespace CardCanvas
