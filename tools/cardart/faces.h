#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRectF>

// The 54 face pictures: index 13 * suit + rank, 0 and 53 the jokers.
namespace Faces {

QImage Face(int index);

bool IsRed(int suit);
int SuitColour(int suit);
// Rank index and small suit sign, top left and upside down bottom right.
void DrawCornerIndex(QImage &card, int rank, int suit);
// A suit shape filling rect, for pictures larger than the pips.
QPainterPath SuitPath(int suit, const QRectF &rect);

} // namespace Faces
