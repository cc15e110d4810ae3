// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cardart/tools.h"
#include "tools/cardart/cardcanvas.h"
#include "tools/cardart/palette.h"

#include <QPainter>

namespace Tools {

// Index 0 stays white and the rest start green. Index 3 has no case of its own and keeps the plain
// green ground.
QImage Tool(int index)
{
    QImage card = CardCanvas::Blank(index == 0 ? Palette::White : Palette::Green);
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing, false);
    switch (index) {
    case 1:
        painter.setPen(QPen(QColor(Palette::Rgb(Palette::Lime)), 5));
        painter.setBrush(Qt::NoBrush);
        // The pen straddles the ellipse by 2.5 on each side, so the ring reaches from 11 to 59
        // across.
        painter.drawEllipse(QRectF(13.5, 26.5, 43, 43));
        break;
    case 2:
        // Flat caps end the strokes at the given points instead of running on by half the pen's
        // width.
        painter.setPen(QPen(QColor(Palette::Rgb(Palette::Red)), 6, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(14, 24), QPointF(57, 72));
        painter.drawLine(QPointF(57, 24), QPointF(14, 72));
        break;
    case 4:
        // Dots stand 3 pixels apart, with every other row moved by one: row 3 starts at x = 4, row
        // 6 at x = 3.
        for (int y = 3; y < CardCanvas::Height - 2; y += 3)
            for (int x = 3 + (y / 3) % 2 * 1; x < CardCanvas::Width - 2; x += 3)
                CardCanvas::Set(card, x, y, Palette::Black);
        break;
    default:
        break;
    }
    // Ends painting before Finish works on the card and the image is returned.
    painter.end();
    CardCanvas::Finish(card, Palette::White);
    return card;
}

} // namespace Tools
