// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/handscore.h"

#include "cards/cardnumbering.h"

#include <array>

using namespace Cards;

namespace {

using TRankCounts = std::array<quint8, King + 1>; // index 0 unused

// Exactly once, not at least once: a pair in one of the ranks spoils the run. The ranks must lie
// within 0..13, as they index counts directly.
bool EachOnce(const TRankCounts &counts, std::initializer_list<int> ranks)
{
    for (int rank : ranks)
        if (counts[rank] != 1)
            return false;
    return true;
}

} // namespace

quint8 ScoreRanks(std::span<const int> Values)
{
    // Values outside 1..13, such as a joker's 0, are left out and score nothing.
    TRankCounts counts{};
    for (int value : Values)
        if (value >= Ace && value <= King)
            ++counts[value];

    quint8 points = 0;
    for (int rank = Ace; rank <= King; ++rank) {
        // Groups add up: three aces and two kings give 50 + 20 = 70.
        switch (counts[rank]) {
        case 2: points += 20; break;
        case 3: points += 50; break;
        case 4: points += 100; break;
        default: break; // five or more of a rank score nothing
        }
    }
    if (EachOnce(counts, {Ace, King, Queen, Jack, 10}))
        points += 200;
    if (EachOnce(counts, {King, Queen, Jack, 10, 9}))
        points += 170;
    if (EachOnce(counts, {Queen, Jack, 10, 9, 8}))
        points += 140;
    return points;
}
