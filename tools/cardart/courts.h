// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// Jack, queen and king: a framed double-headed half figure.
namespace Courts {

void DrawCourt(QImage &card, int rank, int suit);

} // namespace Courts
