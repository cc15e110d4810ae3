// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/desktop/twindowframe.h"

#include <QMargins>
#include <QPointer>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>

// What Windows says about a window's frame: the frame as drawn, which the desktop window
// manager tells (DrawnFrame has the rule when it is taken). It is known once the window is
// shown, and it changes with the screen's DPI, the theme and the system's window metrics.
class TWin32WindowFrame : public TWindowFrame
{
public:
    // Nothing when the program doesn't run on Windows' own platform.
    static std::unique_ptr<TWin32WindowFrame> Watch(QObject *context, QWindow *window, std::function<void()> changed);

    // In Qt's pixels; nothing while the window isn't shown, and where DrawnFrame gives none.
    std::optional<QMargins> Extents() const override;

protected:
    // The window shown, its frame recalculated, or the DPI, the theme or the metrics changed.
    bool MayChangeFrame(const QByteArray &eventType, const void *message) const override;

private:
    TWin32WindowFrame(QObject *context, QWindow *window, std::function<void()> changed);

    QPointer<QWindow> FWindow;
    WId FHandle;
};
