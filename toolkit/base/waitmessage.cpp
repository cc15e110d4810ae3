// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/base/waitmessage.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

void WaitMessage(int TimeoutMs)
{
    // The timer's event is what ends the wait when nothing else happens.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(qMax(TimeoutMs, 0));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
