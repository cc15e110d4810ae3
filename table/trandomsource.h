#pragma once

#include <QtGlobal>

// The program's random numbers: one 32-bit state stepped by a linear congruence, so that a
// deal depends on nothing but the seed it starts from.
class TRandomSource
{
public:
    explicit TRandomSource(quint32 Seed = 0) : FSeed(Seed) {}

    quint32 Seed() const { return FSeed; }
    void SetSeed(quint32 Seed) { FSeed = Seed; }

    // A number in 0..Range - 1; Range must be positive.
    int Random(int Range);

    // What a reseed from the clock sets the state to: UTC milliseconds since midnight.
    static quint32 ClockSeed();

private:
    quint32 FSeed;
};
