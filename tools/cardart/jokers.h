#pragma once

#include <QImage>

namespace Jokers {

// The laughing jester: black, grey and white, or red and white.
QImage Joker(bool red);

} // namespace Jokers
