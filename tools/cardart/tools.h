// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The five tool pictures (blank, ring, cross, plain and dotted green).
namespace Tools {

QImage Tool(int index);

} // namespace Tools
