// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <span>

// Points of a row of cards by their ranks (1 ace .. 13 king); any other value counts nowhere.
// Pairs 20, threes 50, fours 100, plus 200, 170 or 140 for the runs ace to ten, king to
// nine and queen to eight. Suits don't count. The sum wraps at 8 bits, as the caller's
// Points does; a row of five never comes near that.
quint8 ScoreRanks(std::span<const int> Values);
