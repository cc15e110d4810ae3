// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/desktop/twindowframe.h"

#include <QMargins>
#include <QPointer>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>

// What Windows says about a window's frame: the frame as drawn. Qt takes it to be the
// window's rectangle less the resize borders that Windows 10 and later keep invisible, at
// their usual thickness; the desktop window manager tells what is drawn, and where the two
// differ (Wine draws those borders), the drawn frame is the one to lay on the work area. It
// is known once the window is shown, and it changes with the screen's DPI, the theme and the
// system's window metrics.
class TWin32WindowFrame : public TWindowFrame
{
public:
    // Nothing when the program doesn't run on Windows' own platform.
    static std::unique_ptr<TWin32WindowFrame> Watch(QObject *context, QWindow *window, std::function<void()> changed);

    // In Qt's pixels; nothing while the window isn't shown or the desktop window manager
    // doesn't tell.
    std::optional<QMargins> Extents() const override;

protected:
    // The window shown, its frame recalculated, or the DPI, the theme or the metrics changed.
    bool MayChangeFrame(const QByteArray &eventType, const void *message) const override;

private:
    TWin32WindowFrame(QObject *context, QWindow *window, std::function<void()> changed);

    QPointer<QWindow> FWindow;
    WId FHandle;
};
