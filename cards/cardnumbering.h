// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// How the game numbers its cards; the number is a card control's FaceIndex. 1..52 are the
// cards of a pack, rank + 13 x suit; 0 and 53 the two jokers, whose rank is 0.
namespace Cards {

enum TSuit : int {
    Clubs = 0,
    Diamonds = 1,
    Hearts = 2,
    Spades = 3
};

inline constexpr int JokerRank = 0;
inline constexpr int Ace = 1;
inline constexpr int Jack = 11;
inline constexpr int Queen = 12;
inline constexpr int King = 13;

inline constexpr int BlackJoker = 0;
inline constexpr int RedJoker = 53;

// How many pictures of each kind the store holds.
inline constexpr int FacePictureCount = 54;
inline constexpr int ToolPictureCount = 5;
inline constexpr int BackPictureCount = 11;

constexpr int FaceOf(int rank, int suit)
{
    return rank + 13 * suit;
}

constexpr bool IsPackCard(int face)
{
    return face >= FaceOf(Ace, Clubs) && face <= FaceOf(King, Spades);
}

// Of a pack card only.
constexpr int RankOf(int face)
{
    return (face - 1) % 13 + 1;
}

constexpr int SuitOf(int face)
{
    return (face - 1) / 13;
}

constexpr bool IsRedSuit(int suit)
{
    return suit == Diamonds || suit == Hearts;
}

// The short deck the game deals from, ace and eight to king of each suit, as a set of card
// numbers: bit n for card n.
constexpr std::uint64_t ShortDeckSet()
{
    std::uint64_t set = 0;
    for (int suit = Clubs; suit <= Spades; ++suit) {
        set |= std::uint64_t{1} << FaceOf(Ace, suit);
        for (int rank = 8; rank <= King; ++rank)
            set |= std::uint64_t{1} << FaceOf(rank, suit);
    }
    return set;
}

// The set as the deck holds it, in two words: cards 0..31 and 32..63.
inline constexpr std::uint32_t ShortDeckLow = static_cast<std::uint32_t>(ShortDeckSet());
inline constexpr std::uint32_t ShortDeckHigh = static_cast<std::uint32_t>(ShortDeckSet() >> 32);

} // namespace Cards
