// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/desktop/tframefit.h"

QRect TFrameFit::ClientFor(const QRect &workArea, const QMargins &frame)
{
    return workArea.marginsRemoved(frame);
}

QRect TFrameFit::Fit(const QRect &workArea, const QMargins &frame)
{
    FWorkArea = workArea;
    FFrame = frame;
    FPlaced = ClientFor(workArea, frame);
    FFitted = true;
    return FPlaced;
}

std::optional<QRect> TFrameFit::FrameChanged(const QMargins &frame, const QRect &client)
{
    if (!FFitted || frame == FFrame)
        return std::nullopt;
    // The first frame the window manager puts around the window counts wherever the window
    // then is: some window managers shift the window while framing it. Later changes of the
    // frame only follow a window that is still where it was put.
    if (!FFrame.isNull() && client != FPlaced)
        return std::nullopt;
    return Fit(FWorkArea, frame);
}
