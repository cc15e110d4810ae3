// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/desktop/twindowframe.h"

#include "toolkit/base/errorreport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QTimer>

TWindowFrame::TWindowFrame(QObject *context, std::function<void()> changed)
    : FContext(context)
    , FChanged(std::move(changed))
{
    // Qt's filter takes itself off again when it goes.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool TWindowFrame::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // Qt handles the event after this filter; the frame is read once it has.
    if (!FPending && MayChangeFrame(eventType, message)) {
        FPending = true;
        QTimer::singleShot(0, &FReceiver, [this] {
            FPending = false;
            if (FContext)
                Guarded(FChanged);
        });
    }
    return false;
}
