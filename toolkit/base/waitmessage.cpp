// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/base/waitmessage.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#ifdef Q_OS_WIN
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

void WaitMessage(int TimeoutMs)
{
#ifdef Q_OS_WIN
    // Qt's Windows dispatcher ends its wait for more events at messages of its own too, so
    // the sleep is the system's: until a message is in the queue, seen or not, or the time is
    // up. Events Qt posts come with a message of their own, or with its timer for them.
    MsgWaitForMultipleObjectsEx(0, nullptr, DWORD(qMax(TimeoutMs, 0)), QS_ALLINPUT, MWMO_ALERTABLE | MWMO_INPUTAVAILABLE);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
#else
    // The timer's event is what ends the wait when nothing else happens.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(qMax(TimeoutMs, 0));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
#endif
}
