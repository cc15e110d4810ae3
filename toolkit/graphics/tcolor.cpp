// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/graphics/tcolor.h"

#include <QGuiApplication>
#include <QPalette>

QColor ColorToQColor(TColor color)
{
    // System colours have the top bit set, which makes them negative in the signed TColor; a plain
    // 0x00BBGGRR colour never is.
    if (color < 0) {
        const QPalette palette = QGuiApplication::palette();
        switch (color) {
        case clWindow:
            return palette.color(QPalette::Base);
        case clBtnFace:
            return palette.color(QPalette::Button);
        case clBtnText:
            return palette.color(QPalette::ButtonText);
        case clWindowText:
        default:
            return palette.color(QPalette::WindowText);
        }
    }
    // Red is the lowest byte: clMaroon, 0x000080, gives red 128, green 0, blue 0.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}
