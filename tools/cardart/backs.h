// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The eleven card backs: a white margin, a black inner frame and the design inside it.
namespace Backs {

QImage Back(int index);
// Silver for the backs whose design was drawn on a grey ground.
int CornerColour(int index);

} // namespace Backs
