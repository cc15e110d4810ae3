// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/desktop/twindowframe.h"

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>

// What an X11 window manager says about a window's frame, and the moment it says it: the
// frame extents are set, or the window is reparented into a frame, some time after the
// window was mapped, and not every window manager moves the window when it frames it.
class TX11WindowFrame : public TWindowFrame, public QAbstractNativeEventFilter
{
public:
    // Nothing when the program doesn't run on X11. changed is called from the event loop,
    // after the event that may have changed the frame has been handled, while context lives.
    static std::unique_ptr<TX11WindowFrame> Watch(QObject *context, WId window, std::function<void()> changed);
    ~TX11WindowFrame() override;

    // The frame as the window manager reports it (_NET_FRAME_EXTENTS), if it does.
    std::optional<QMargins> Extents() const override;

    // The frame the window manager will put around window, asked before the window is mapped
    // (_NET_REQUEST_FRAME_EXTENTS) of a window manager that says it answers; nothing from
    // one that doesn't, or doesn't answer at once.
    static std::optional<QMargins> Predict(WId window);

    // A window manager runs that follows the desktop conventions but reports no work area,
    // as an X server nested in a Wayland compositor has it.
    static bool WorkAreaMissing();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    TX11WindowFrame(QObject *context, WId window, std::function<void()> changed);

    QObject *FContext;
    WId FWindow;
    std::function<void()> FChanged;
    quint32 FExtentsAtom = 0;
    bool FPending = false;
};
