// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace Jokers {

// The laughing jester: black, grey and white, or red and white.
QImage Joker(bool red);

} // namespace Jokers
