// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

// Left, Top, Right, Bottom with Right and Bottom exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool operator==(const TRect &) const = default;

    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
};

constexpr TRect Rect(int left, int top, int right, int bottom)
{
    return TRect{left, top, right, bottom};
}
