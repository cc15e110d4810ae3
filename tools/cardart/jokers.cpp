// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cardart/jokers.h"
#include "tools/cardart/cardcanvas.h"
#include "tools/cardart/glyphs.h"
#include "tools/cardart/palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace Jokers {

namespace {

QColor C(int index)
{
    return QColor(Palette::Rgb(index));
}

// Fills all but the outermost ring of pixels, so it has to run before anything else is drawn on
// the card.
void DrawDiamondsBackground(QImage &card)
{
    // Harlequin diamonds, 10 wide and 14 high, in two greys.
    for (int y = 1; y < CardCanvas::Height - 1; ++y)
        for (int x = 1; x < CardCanvas::Width - 1; ++x) {
            // Distance to the nearest diamond centre, which lies at a multiple of 10 across and of
            // 14 down. Scaling by 14 and 10 brings both half axes, 5 and 7 pixels, to 70, so whole
            // numbers do for the test: 3 across and 2 down gives 42 + 20 = 62, inside.
            const int dx = std::abs((x + 5) % 10 - 5) * 14;
            const int dy = std::abs((y + 7) % 14 - 7) * 10;
            const bool inner = dx + dy < 70;
            // Numbers the 10 by 14 cells like a chessboard. In even cells the diamond is silver
            // and the corners white, in odd cells the other way round.
            const bool shift = ((x + 5) / 10 + (y + 7) / 14) % 2 == 0;
            int colour = inner == shift ? Palette::Silver : Palette::White;
            // With whole pixels the sum is 70 only at 5 across or 7 down, and 60 only at 6 down,
            // so the grey falls on the tips of the diamonds.
            if (dx + dy == 70 || dx + dy == 60)
                colour = Palette::Grey;
            CardCanvas::Set(card, x, y, colour);
        }
}

// The outline comes from the pen the caller has set. The brush stays changed afterwards.
void FillShape(QPainter &painter, const QPolygonF &shape, int fill)
{
    painter.setBrush(C(fill));
    painter.drawPolygon(shape);
}

} // namespace

QImage Joker(bool red)
{
    // The red joker uses one red for both shades, the other one black and grey.
    const int dark = red ? Palette::Red : Palette::Black;
    const int middle = red ? Palette::Red : Palette::Grey;
    QImage card = CardCanvas::Blank(Palette::White);
    DrawDiamondsBackground(card);
    {
        // The painter has a block of its own so that it has ended before the corner marks are set
        // straight into the card's pixels.
        QPainter painter(&card);
        // Smoothed edges would bring in blended colours outside the 16 of the palette.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(C(Palette::Black), 1));

        // Collar: a ruff of points under the chin.
        for (int i = 0; i < 9; ++i) {
            // The points are 7 wide but only 5 apart, so each overlaps the one before. The tips
            // follow a shallow arc, from y = 80 in the middle (i = 4) to 74 at both ends.
            const double x = 14 + i * 5.0;
            QPolygonF point;
            point << QPointF(x, 66) << QPointF(x + 7, 66) << QPointF(x + 3.5, 80 - std::abs(i - 4) * 1.5);
            FillShape(painter, point, i % 2 == 0 ? dark : Palette::White);
        }
        painter.setBrush(C(middle));
        // Drawn after the points to cover their upper edge at y = 66.
        painter.drawRect(QRect(20, 63, 30, 4));

        // Cap: three floppy points, the outer two drooping, each with a bell at its tip.
        QPainterPath left;
        // Runs along the upper edge to the tip at x = 5, then back along the lower edge to the
        // brow.
        left.moveTo(23, 41);
        left.cubicTo(21, 30, 14, 17, 5, 21);
        left.lineTo(5, 32);
        left.cubicTo(9, 26, 15, 27, 28, 39);
        left.closeSubpath();
        // The right point droops as the left does, mirrored about the card's middle.
        const QPainterPath right = QTransform(-1, 0, 0, 1, CardCanvas::Width - 1, 0).map(left);
        QPainterPath centre;
        centre.moveTo(24, 40);
        centre.cubicTo(25, 24, 30, 10, 45, 7);
        centre.lineTo(46, 11);
        centre.cubicTo(40, 16, 42, 28, 46, 40);
        centre.closeSubpath();
        painter.setBrush(C(middle));
        painter.drawPath(left);
        painter.setBrush(C(dark));
        painter.drawPath(right);
        // The middle point comes last and lies over the roots of the outer two.
        painter.setBrush(C(red ? Palette::White : Palette::Black));
        painter.drawPath(centre);
        // Band of diamonds over the brow.
        painter.setBrush(C(Palette::White));
        // Covers the lower ends of all three points, which stop between y = 39 and 41.
        painter.drawRect(QRect(20, 37, 30, 5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(C(dark));
        // Five diamonds, 4 wide and 6 apart, starting at x = 22 to 46. They are drawn without a
        // pen, as an outline would swallow shapes this small.
        for (int x = 22; x < 49; x += 6) {
            QPolygon diamond;
            diamond << QPoint(x + 2, 38) << QPoint(x + 4, 40) << QPoint(x + 2, 42) << QPoint(x, 40);
            painter.drawPolygon(diamond);
        }
        painter.setPen(QPen(C(Palette::Black), 1));
        painter.setBrush(C(red ? Palette::White : Palette::Silver));
        // The bells come after the cap so that they sit over its tips.
        for (const QPoint &bell : {QPoint(2, 31), QPoint(44, 4), QPoint(63, 31)})
            painter.drawEllipse(QRect(bell, QSize(5, 5)));

        // Face.
        painter.setBrush(C(Palette::White));
        // The face follows the collar and the band, so the chin overlaps the ruff.
        painter.drawEllipse(QRect(20, 42, 30, 23));
        // Raised brows and eyes shut tight with laughter.
        painter.drawArc(QRect(25, 45, 7, 4), 20 * 16, 140 * 16);
        painter.drawArc(QRect(38, 45, 7, 4), 20 * 16, 140 * 16);
        // Angles are in sixteenths of a degree, counter-clockwise from three o'clock. 0 to 180
        // gives the upper half of the ellipse, a lid curved upwards; the brows take 20 to 160 of
        // theirs.
        painter.drawArc(QRect(25, 49, 7, 5), 0, 180 * 16);
        painter.drawArc(QRect(38, 49, 7, 5), 0, 180 * 16);
        // Round nose and cheeks.
        painter.setBrush(C(red ? Palette::Red : Palette::Grey));
        painter.drawEllipse(QRect(33, 51, 4, 4));
        painter.setPen(Qt::NoPen);
        painter.setBrush(C(red ? Palette::Red : Palette::Silver));
        painter.drawEllipse(QRect(22, 54, 4, 3));
        painter.drawEllipse(QRect(44, 54, 4, 3));
        // Wide open laughing mouth with teeth and tongue.
        painter.setPen(QPen(C(Palette::Black), 1));
        painter.setBrush(C(Palette::Black));
        // Starting at 180 degrees and turning 180 more gives the lower half, closed by a straight
        // upper lip near y = 57. The teeth at 58 and the tongue at 60 lie inside it.
        painter.drawChord(QRect(26, 52, 18, 11), 180 * 16, 180 * 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(C(Palette::White));
        painter.drawRect(QRect(28, 58, 14, 1));
        painter.setBrush(C(Palette::Red));
        painter.drawRect(QRect(32, 60, 6, 2));
    }
    const PixelSprite &mark = Glyphs::QuestionMark();
    // Clears the pattern behind both corner marks, which have transparent pixels that would let it
    // show through.
    CardCanvas::FillRect(card, QRect(2, 2, 10, 13), Palette::White);
    CardCanvas::FillRect(card, QRect(CardCanvas::Width - 12, CardCanvas::Height - 15, 10, 13), Palette::White);
    mark.Draw(card, 4, 4, dark);
    // Draw takes the top-left corner even when the sprite is turned, so its size is subtracted to
    // keep the same margin of 4 as in the opposite corner.
    mark.Draw(card, CardCanvas::Width - 4 - mark.Width(), CardCanvas::Height - 4 - mark.Height(), dark, true);
    CardCanvas::Finish(card, Palette::White);
    return card;
}

} // namespace Jokers
