// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <initializer_list>
#include <string>
#include <vector>

// A small hand-drawn picture, one string per row. '.' is transparent, '#' takes the ink
// colour given when drawing, and letters name fixed palette colours:
// k black, m maroon, g green, o olive, n navy, p purple, t teal, s silver,
// e grey, r red, l lime, y yellow, b blue, f fuchsia, a aqua, w white.
class PixelSprite
{
public:
    PixelSprite(std::initializer_list<const char *> rows);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // Draws with the top-left pixel at (x, y); upside down turns it by 180 degrees in place.
    void Draw(QImage &image, int x, int y, int ink, bool upsideDown = false) const;

private:
    int ColourAt(int col, int row, int ink) const;
    void Put(QImage &image, int x, int y, int colour) const;

    std::vector<std::string> FRows;
    int FWidth = 0;
    int FHeight = 0;
};
