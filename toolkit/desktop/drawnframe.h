// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QRect>

#include <optional>

// The frame Windows draws around a window's client area, in Qt's pixels, from what Windows
// reports in the screen's pixels: the window's rectangle, the client area's, and the bounds
// of the frame as the desktop window manager draws it (nothing where it doesn't tell).
//
// Qt's frame margins are the window's rectangle less the client area. From Windows 10 on that
// rectangle takes in resize borders that are kept invisible, so a frame of Qt's laid on the
// work area leaves a gap of desktop beside and below the window; the drawn frame is the one to
// lay there. It is taken only where the bounds lie within the window's rectangle and around
// the client area; otherwise (a process that isn't aware of the monitor's DPI gets them in
// other pixels than the window's) there is nothing and Qt's frame stands. Wine draws the
// resize borders and reports the window's rectangle as the bounds: the whole frame, as Qt's.
std::optional<QMargins> DrawnFrame(const QRect &window, const QRect &client, const std::optional<QRect> &drawn, qreal ratio);
