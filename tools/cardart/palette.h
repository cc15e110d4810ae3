// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRgb>

// The 16 colours every card picture is limited to, in the order of the bitmaps' colour table.
namespace Palette {

enum Index {
    Black,
    Maroon,
    Green,
    Olive,
    Navy,
    Purple,
    Teal,
    Silver,
    Grey,
    Red,
    Lime,
    Yellow,
    Blue,
    Fuchsia,
    Aqua,
    White,
    Count
};

QRgb Rgb(int index);
int Nearest(QRgb colour);

// Every pixel replaced by the index of its nearest palette colour.
QImage ToIndexed(const QImage &image);

} // namespace Palette
