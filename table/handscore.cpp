#include "handscore.h"

#include <array>

namespace {

bool EachOnce(const std::array<quint8, 14> &counts, std::initializer_list<int> ranks)
{
    for (int rank : ranks)
        if (counts[rank] != 1)
            return false;
    return true;
}

} // namespace

quint8 ScoreRanks(std::span<const int> Values)
{
    std::array<quint8, 14> counts{}; // index 0 unused
    for (int value : Values)
        if (value >= 1 && value <= 13)
            ++counts[value];

    quint8 points = 0;
    for (int rank = 1; rank <= 13; ++rank) {
        switch (counts[rank]) {
        case 2: points += 20; break;
        case 3: points += 50; break;
        case 4: points += 100; break;
        default: break; // five or more of a rank score nothing
        }
    }
    if (EachOnce(counts, {1, 13, 12, 11, 10}))
        points += 200;
    if (EachOnce(counts, {13, 12, 11, 10, 9}))
        points += 170;
    if (EachOnce(counts, {12, 11, 10, 9, 8}))
        points += 140;
    return points;
}
