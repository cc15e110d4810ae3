// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QRect>

#include <optional>

// Where a framed top-level window goes so that its outer bounds, frame and title bar
// included, fill the work area. A window manager frames the window only after it is shown,
// so the frame becomes known later and may change; the window follows it only while it
// stays where it was put, so that a user's move or resize is kept until the work area
// changes.
class TFrameFit
{
public:
    // The client rectangle whose frame lies exactly on the work area.
    static QRect ClientFor(const QRect &workArea, const QMargins &frame);

    // Shown, or the work area changed: the client rectangle to take.
    QRect Fit(const QRect &workArea, const QMargins &frame);

    // The frame may have changed; client is where the window is now. The client rectangle
    // to take, or nothing when the window stays as it is.
    std::optional<QRect> FrameChanged(const QMargins &frame, const QRect &client);

private:
    QRect FWorkArea;
    QRect FPlaced;
    QMargins FFrame;
    bool FFitted = false;
};
