// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cards/cardnumbering.h"

#include <QtGlobal>

class TRandomSource;

// The card numbers still to be dealt: a set of 64 members held in two 32-bit words,
// bit n of the low word for card n, bit n - 32 of the high word for card n (n = 32..63).
class TDeck
{
public:
    constexpr TDeck() = default;
    constexpr TDeck(quint32 Low, quint32 High)
        : FLow(Low)
        , FHigh(High)
    {}

    // Ace and eight to king of each suit: 28 cards.
    static constexpr TDeck ShortDeck() { return TDeck(Cards::ShortDeckLow, Cards::ShortDeckHigh); }

    quint32 Low() const { return FLow; }
    quint32 High() const { return FHigh; }

    // A number outside 0..63 is never a member.
    bool Contains(int Card) const;
    void Include(int Card);
    void Exclude(int Card);
    int Count() const;
    bool IsEmpty() const { return FLow == 0 && FHigh == 0; }

    // Takes a random member out and returns it; 0 when the set is empty, with no number drawn.
    // Draws numbers 1..52 until one is a member, so each member has the same chance.
    int Draw(TRandomSource &Random);

    friend bool operator==(const TDeck &, const TDeck &) = default;

private:
    quint32 FLow = 0;
    quint32 FHigh = 0;
};
