// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/base/tickcounter.h"

#include <QElapsedTimer>

// The static initialiser starts the timer once, even when first calls race; the cast drops the
// high bits.
quint32 GetTickCount()
{
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return quint32(started.elapsed());
}
