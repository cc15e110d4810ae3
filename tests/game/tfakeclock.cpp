#include "tests/game/tfakeclock.h"

TFakeClock::TFakeClock(quint32 Start, quint32 Step)
    : FNow(Start)
    , FStep(Step)
{
    PostTick();
}

void TFakeClock::PostTick()
{
    // A posted call is due at every dispatch, so a pause never sleeps on real time; one
    // posted while the dispatch runs waits for the next.
    QMetaObject::invokeMethod(this, [this] {
        if (!FRunning)
            return;
        // Posted before OnTick runs, so a pause nested in OnTick still sees the clock move.
        PostTick();
        FNow += FStep;
        ++FTicks;
        if (OnTick)
            OnTick();
    }, Qt::QueuedConnection);
}
