// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>

#include <optional>

// The window system's own word on a top-level window's frame, where it says more than Qt's
// frame margins do, and the moment the frame may have changed: each platform that has such a
// word watches a window with a kind of its own.
class TWindowFrame
{
public:
    TWindowFrame() = default;
    TWindowFrame(const TWindowFrame &) = delete;
    TWindowFrame &operator=(const TWindowFrame &) = delete;
    virtual ~TWindowFrame() = default;

    // The frame around the client area as the player sees it, if the window system tells it.
    virtual std::optional<QMargins> Extents() const = 0;
};
