// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

class QDateTime;

// The program's random numbers: one 32-bit state stepped by a linear congruence, so that a
// deal depends on nothing but the seed it starts from.
class TRandomSource
{
public:
    explicit TRandomSource(quint32 Seed = 0)
        : FSeed(Seed)
    {}

    quint32 Seed() const { return FSeed; }
    void SetSeed(quint32 Seed) { FSeed = Seed; }

    // A number in 0..Range - 1; Range must be positive.
    int Random(int Range);

    // What a reseed at the moment Now sets the state to: UTC milliseconds since midnight,
    // whatever time zone Now is given in.
    static quint32 SeedAt(const QDateTime &Now);
    // The same for the present moment.
    static quint32 ClockSeed();

private:
    quint32 FSeed;
};
