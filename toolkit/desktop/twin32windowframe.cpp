// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/desktop/twin32windowframe.h"

#include "toolkit/desktop/drawnframe.h"

#include <QByteArray>
#include <QGuiApplication>

#include "toolkit/base/windowsapi.h"

#include <dwmapi.h>

namespace {

// Reads a shown window's frame from Win32 and picks out the messages after which it may differ.
// Extents gathers the window, client and drawn rectangles in screen pixels and leaves the margins
// to DrawnFrame. MayChangeFrame just sorts messages; the base class then calls back from the event
// loop, when Extents can read the new state.
QRect Rect(const RECT &rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

} // namespace

std::unique_ptr<TWin32WindowFrame> TWin32WindowFrame::Watch(QObject *context, QWindow *window, std::function<void()> changed)
{
    // Elsewhere (the offscreen platform, say) a window's id is no window handle.
    if (!window || QGuiApplication::platformName() != QLatin1String("windows"))
        return nullptr;
    return std::unique_ptr<TWin32WindowFrame>(new TWin32WindowFrame(context, window, std::move(changed)));
}

TWin32WindowFrame::TWin32WindowFrame(QObject *context, QWindow *window, std::function<void()> changed)
    : TWindowFrame(context, std::move(changed))
    , FWindow(window)
    , FHandle(window->winId())
{
}

std::optional<QMargins> TWin32WindowFrame::Extents() const
{
    const auto hwnd = reinterpret_cast<HWND>(FHandle);
    // FWindow turns null once Qt destroys the window, so it is tested before the handle is used
    // and the ratio read.
    if (!FWindow || !IsWindowVisible(hwnd))
        return std::nullopt;
    RECT whole;
    RECT client;
    if (!GetWindowRect(hwnd, &whole) || !GetClientRect(hwnd, &client))
        return std::nullopt;
    // GetClientRect counts from the client area's own corner, so both corners are moved to screen
    // coordinates to be comparable with the whole window.
    POINT topLeft{client.left, client.top};
    POINT bottomRight{client.right, client.bottom};
    if (!ClientToScreen(hwnd, &topLeft) || !ClientToScreen(hwnd, &bottomRight))
        return std::nullopt;
    std::optional<QRect> drawn;
    RECT bounds;
    if (SUCCEEDED(DwmGetWindowAttribute(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &bounds, sizeof(bounds))))
        drawn = Rect(bounds);
    // All in the screen's pixels, as Qt makes its windows aware of each monitor's DPI; Qt
    // places windows in pixels scaled by the ratio.
    return DrawnFrame(Rect(whole), Rect(RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}), drawn, FWindow->devicePixelRatio());
}

bool TWin32WindowFrame::MayChangeFrame(const QByteArray &eventType, const void *message) const
{
    if (eventType != "windows_generic_MSG")
        return false;
    const auto *msg = static_cast<const MSG *>(message);
    // The filter sees messages for the program's other windows too.
    if (msg->hwnd != reinterpret_cast<HWND>(FHandle))
        return false;
    switch (msg->message) {
    case WM_WINDOWPOSCHANGED: {
        // Shown, or its frame recalculated.
        const auto *position = reinterpret_cast<const WINDOWPOS *>(msg->lParam);
        // A plain move or resize carries neither flag and gives false, so dragging the window
        // doesn't trigger a new reading.
        return position && (position->flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED));
    }
    case WM_DPICHANGED:
    case WM_THEMECHANGED:
    case WM_DWMCOMPOSITIONCHANGED:
    case WM_SETTINGCHANGE:
        return true;
    default:
        return false;
    }
}
