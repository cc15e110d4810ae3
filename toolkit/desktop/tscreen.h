// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

#include <optional>

// The primary screen as the program sees it. Tests set the width and work area they need.
class TScreen
{
public:
    // Width of the primary screen in pixels.
    int Width() const;
    // The primary screen less what the desktop reserves (task bars, docks).
    QRect WorkArea() const;

    void SetWidthOverride(std::optional<int> width) { FWidthOverride = width; }
    void SetWorkAreaOverride(std::optional<QRect> workArea) { FWorkAreaOverride = workArea; }

private:
    std::optional<int> FWidthOverride;
    std::optional<QRect> FWorkAreaOverride;
};

extern TScreen *Screen;
