// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/desktop/tframefit.h"

namespace {
// Qt reads a window's frame off the X server and, while the window manager is still
// reparenting the window, can report sides below zero (Qt 6.11 under openbox: -1279 wide).
// No frame has those: such a reading is none.
bool Possible(const QMargins &frame)
{
    return frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
}
} // namespace

QRect TFrameFit::ClientFor(const QRect &workArea, const QMargins &frame)
{
    return workArea.marginsRemoved(frame);
}

QRect TFrameFit::Fit(const QRect &workArea, const QMargins &frame)
{
    FWorkArea = workArea;
    FFrame = Possible(frame) ? frame : QMargins();
    FPlaced = ClientFor(workArea, FFrame);
    FFitted = true;
    return FPlaced;
}

std::optional<QRect> TFrameFit::FrameChanged(const QMargins &frame, const QRect &client)
{
    if (!FFitted || !Possible(frame) || frame == FFrame)
        return std::nullopt;
    // The first frame the window manager puts around the window counts wherever the window
    // then is: some window managers shift the window while framing it. Later changes of the
    // frame only follow a window that is still where it was put.
    if (!FFrame.isNull() && client != FPlaced)
        return std::nullopt;
    return Fit(FWorkArea, frame);
}
