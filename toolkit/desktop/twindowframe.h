// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QByteArray;

// The window system's own word on a top-level window's frame, where it says more than Qt's
// frame margins do, and the moment the frame may have changed: each platform that has such a
// word watches a window with a kind of its own, which reads the frame and tells which of the
// window system's events may change it.
class TWindowFrame : public QAbstractNativeEventFilter
{
public:
    TWindowFrame(const TWindowFrame &) = delete;
    TWindowFrame &operator=(const TWindowFrame &) = delete;

    // The frame around the client area as the player sees it, if the window system tells it.
    virtual std::optional<QMargins> Extents() const = 0;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) final;

protected:
    // From now on changed is called from the event loop, after an event that may have changed
    // the frame has been handled, while context and the watch live. A burst of such events
    // calls it once.
    TWindowFrame(QObject *context, std::function<void()> changed);

    // The event, of Qt's native kind eventType, may change the watched window's frame.
    virtual bool MayChangeFrame(const QByteArray &eventType, const void *message) const = 0;

private:
    QPointer<QObject> FContext;
    std::function<void()> FChanged;
    // Receives the posted call, so that a watch that goes first takes its call with it.
    QObject FReceiver;
    bool FPending = false;
};
