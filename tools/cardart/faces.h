// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRectF>

// The face pictures, by the game's card number.
namespace Faces {

QImage Face(int index);

bool IsRed(int suit);
int SuitColour(int suit);
// Rank index and small suit sign, top left and upside down bottom right.
void DrawCornerIndex(QImage &card, int rank, int suit);
// A suit shape filling rect, for pictures larger than the pips.
QPainterPath SuitPath(int suit, const QRectF &rect);

} // namespace Faces
