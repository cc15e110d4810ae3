#pragma once

#include <QObject>

#include <functional>

// A tick counter for Pause that moves only while events are dispatched: each pass of the
// event dispatch advances it by Step milliseconds and then calls OnTick, so a test sees
// the window as it is during a pause and can act in the middle of one.
class TFakeClock : public QObject
{
    Q_OBJECT

public:
    explicit TFakeClock(quint32 Start = 0, quint32 Step = 25);

    quint32 Now() const { return FNow; }
    // Dispatch passes so far.
    int Ticks() const { return FTicks; }

    // Stops the clock, and with it the dispatch passes it causes.
    void Stop() { FRunning = false; }

    std::function<void()> OnTick;

private:
    void PostTick();

    quint32 FNow;
    quint32 FStep;
    int FTicks = 0;
    bool FRunning = true;
};
