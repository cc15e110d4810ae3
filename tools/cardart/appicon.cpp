// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cardart/appicon.h"
#include "tools/cardart/palette.h"
#include "tools/cardart/pixelsprite.h"

namespace AppIcon {

namespace {

void Fill(QImage &icon, int left, int top, int right, int bottom, int colour)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            icon.setPixel(x, y, Palette::Rgb(colour));
}

// A card with a black outline and cut corners, white inside.
void Card(QImage &icon, int left, int top, int right, int bottom)
{
    Fill(icon, left + 1, top, right - 1, bottom, Palette::Black);
    Fill(icon, left, top + 1, right, bottom - 1, Palette::Black);
    Fill(icon, left + 1, top + 1, right - 1, bottom - 1, Palette::White);
}

} // namespace

QImage Icon()
{
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);

    // The table: a green square with rounded corners.
    Fill(icon, 2, 0, 29, 31, Palette::Black);
    Fill(icon, 0, 2, 31, 29, Palette::Black);
    Fill(icon, 1, 1, 30, 30, Palette::Black);
    Fill(icon, 2, 1, 29, 30, Palette::Green);
    Fill(icon, 1, 2, 30, 29, Palette::Green);

    // A face-down card behind, with a red lattice back.
    Card(icon, 3, 3, 18, 25);
    for (int y = 5; y <= 23; ++y)
        for (int x = 5; x <= 16; ++x)
            icon.setPixel(x, y, Palette::Rgb((x + y) % 4 == 0 || (x - y + 40) % 4 == 0 ? Palette::Maroon : Palette::Red));

    // The ace of hearts in front.
    Card(icon, 13, 7, 28, 29);
    static const PixelSprite letter{".#.", "#.#", "###", "#.#", "#.#"};
    static const PixelSprite heart{".##.##.", "#######", "#######", ".#####.", "..###..", "...#..."};
    letter.Draw(icon, 15, 9, Palette::Red);
    letter.Draw(icon, 24, 23, Palette::Red, true);
    heart.Draw(icon, 17, 15, Palette::Red);
    return icon;
}

} // namespace AppIcon
