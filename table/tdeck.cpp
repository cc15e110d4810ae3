// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/tdeck.h"

#include "table/trandomsource.h"

#include <bit>

// Keeps the undealt cards as bits and deals from them. Draw tries random numbers against Contains
// and passes the hit to Exclude, so no card comes twice until it is put back. Numbers outside
// 0..63 are turned away first, since shifting a 32-bit word by 32 or more is undefined.
bool TDeck::Contains(int Card) const
{
    if (Card < 0 || Card > 63)
        return false;
    return Card < 32 ? (FLow >> Card) & 1u : (FHigh >> (Card - 32)) & 1u;
}

void TDeck::Include(int Card)
{
    if (Card < 0 || Card > 63)
        return;
    if (Card < 32)
        FLow |= 1u << Card;
    else
        FHigh |= 1u << (Card - 32);
}

void TDeck::Exclude(int Card)
{
    if (Card < 0 || Card > 63)
        return;
    if (Card < 32)
        FLow &= ~(1u << Card);
    else
        FHigh &= ~(1u << (Card - 32));
}

int TDeck::Count() const
{
    return std::popcount(FLow) + std::popcount(FHigh);
}

int TDeck::Draw(TRandomSource &Random)
{
    // Without a member among 1..52 the drawing below would never end.
    constexpr quint32 LowCards = 0xFFFFFFFEu;  // 1..31
    constexpr quint32 HighCards = 0x001FFFFFu; // 32..52
    // Members 0 and 53..63 can't be drawn: a set of only those gives 0, though Count isn't 0.
    if ((FLow & LowCards) == 0 && (FHigh & HighCards) == 0)
        return 0;
    int card;
    do
        card = Random.Random(52) + 1;
    while (!Contains(card));
    Exclude(card);
    return card;
}
