// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keys that click player 1's cards (1 to 5, from the left) and the stake captions (Q, W for
// player 1's 100 and 200 euros, A, S for player 2's), in the order of the captions on the
// table. The table binds them and the rules window names them, both from here.
inline constexpr const char *CardKeys[5] = {"1", "2", "3", "4", "5"};
inline constexpr const char *StakeKeys[4] = {"Q", "W", "A", "S"};
