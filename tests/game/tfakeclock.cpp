#include "tfakeclock.h"

TFakeClock::TFakeClock(quint32 Start, quint32 Step)
    : FNow(Start)
    , FStep(Step)
{
    // A zero timer is due at every dispatch, so a pause never sleeps on real time.
    FTimer.setInterval(0);
    connect(&FTimer, &QTimer::timeout, this, [this] {
        FNow += FStep;
        ++FTicks;
        if (OnTick)
            OnTick();
    });
    FTimer.start();
}
