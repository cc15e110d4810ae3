// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cardart/pixelsprite.h"
#include "tools/cardart/palette.h"

#include <algorithm>
#include <stdexcept>

// Rows may differ in length. The longest sets the width and the others are filled up on the right
// with transparent pixels, so "##" beside "####" becomes "##..". ColourAt can then read any column
// below the width in every row.
PixelSprite::PixelSprite(std::initializer_list<const char *> rows)
{
    for (const char *row : rows)
        FRows.emplace_back(row);
    FHeight = int(FRows.size());
    for (const std::string &row : FRows)
        FWidth = std::max(FWidth, int(row.size()));
    for (std::string &row : FRows)
        row.resize(FWidth, '.');
}

// Turns a letter into a palette index, with -1 for transparent. An unknown letter throws when the
// sprite is drawn, not when it is built.
int PixelSprite::ColourAt(int col, int row, int ink) const
{
    switch (FRows[row][col]) {
    case '.': return -1;
    case '#': return ink;
    case 'k': return Palette::Black;
    case 'm': return Palette::Maroon;
    case 'g': return Palette::Green;
    case 'o': return Palette::Olive;
    case 'n': return Palette::Navy;
    case 'p': return Palette::Purple;
    case 't': return Palette::Teal;
    case 's': return Palette::Silver;
    case 'e': return Palette::Grey;
    case 'r': return Palette::Red;
    case 'l': return Palette::Lime;
    case 'y': return Palette::Yellow;
    case 'b': return Palette::Blue;
    case 'f': return Palette::Fuchsia;
    case 'a': return Palette::Aqua;
    case 'w': return Palette::White;
    default: throw std::logic_error("unknown colour letter in a sprite");
    }
}

// Skips transparent pixels and those outside the image, so a sprite may hang over the edge. The
// test for negative colours also keeps -1 away from the palette table.
void PixelSprite::Put(QImage &image, int x, int y, int colour) const
{
    if (colour >= 0 && image.valid(x, y))
        image.setPixel(x, y, Palette::Rgb(colour));
}

void PixelSprite::Draw(QImage &image, int x, int y, int ink, bool upsideDown) const
{
    for (int row = 0; row < FHeight; ++row)
        for (int col = 0; col < FWidth; ++col) {
            const int colour = ColourAt(col, row, ink);
            // Counting both axes from the far end turns the sprite by 180 degrees within the same
            // rectangle: in a 5 by 7 sprite the top-left pixel lands at x + 4, y + 6.
            if (upsideDown)
                Put(image, x + FWidth - 1 - col, y + FHeight - 1 - row, colour);
            else
                Put(image, x + col, y + row, colour);
        }
}
