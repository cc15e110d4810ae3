// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/cardart/pixelsprite.h"

// Hand-drawn pixel glyphs: crisp at 4 bits per pixel where font smoothing would smear.
namespace Glyphs {

// The corner index of a rank 1..13 (A, 2..10, J, Q, K); "10" is one glyph.
const PixelSprite &RankIndex(int rank);
// The small suit sign under the corner index.
const PixelSprite &SmallSuit(int suit);
// The pip of the number cards.
const PixelSprite &Pip(int suit);
const PixelSprite &QuestionMark();

} // namespace Glyphs
