// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>

// The card shape every picture shares: 71 x 96 with one-pixel black outline and cut corners.
namespace CardCanvas {

constexpr int Width = 71;
constexpr int Height = 96;

bool IsCorner(int x, int y);
bool IsOutline(int x, int y);

// A card-sized picture filled with one palette colour.
QImage Blank(int fill);
// Sets outline and corners last, so that the drawing may run over the edge.
void Finish(QImage &card, int cornerColour);
// The black-and-white card shape.
QImage Mask();

void Set(QImage &card, int x, int y, int colour);
void FillRect(QImage &card, const QRect &rect, int colour);
void FrameRect(QImage &card, const QRect &rect, int colour);
// Copies the pixels of rect, turned by 180 degrees about the card's centre.
void MirrorHalf(QImage &card, const QRect &rect);

} // namespace CardCanvas
