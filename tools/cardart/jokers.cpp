#include "jokers.h"
#include "cardcanvas.h"
#include "glyphs.h"
#include "palette.h"

#include <QPainter>
#include <QPainterPath>

namespace Jokers {

namespace {

QColor C(int index)
{
    return QColor(Palette::Rgb(index));
}

void DrawDiamondsBackground(QImage &card)
{
    // Harlequin diamonds, 10 wide and 14 high, in two greys.
    for (int y = 1; y < CardCanvas::Height - 1; ++y)
        for (int x = 1; x < CardCanvas::Width - 1; ++x) {
            const int dx = std::abs((x + 5) % 10 - 5) * 14;
            const int dy = std::abs((y + 7) % 14 - 7) * 10;
            const bool inner = dx + dy < 70;
            const bool shift = ((x + 5) / 10 + (y + 7) / 14) % 2 == 0;
            int colour = inner == shift ? Palette::Silver : Palette::White;
            if (dx + dy == 70 || dx + dy == 60)
                colour = Palette::Grey;
            CardCanvas::Set(card, x, y, colour);
        }
}

void DrawCapPoint(QPainter &painter, const QPolygonF &shape, int fill)
{
    painter.setBrush(C(fill));
    painter.drawPolygon(shape);
}

} // namespace

QImage Joker(bool red)
{
    const int dark = red ? Palette::Red : Palette::Black;
    const int middle = red ? Palette::Red : Palette::Grey;
    QImage card = CardCanvas::Blank(Palette::White);
    DrawDiamondsBackground(card);
    {
        QPainter painter(&card);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(C(Palette::Black), 1));

        // Collar: a ruff of points under the chin.
        for (int i = 0; i < 9; ++i) {
            const double x = 14 + i * 5.0;
            QPolygonF point;
            point << QPointF(x, 66) << QPointF(x + 7, 66) << QPointF(x + 3.5, 80 - std::abs(i - 4) * 1.5);
            DrawCapPoint(painter, point, i % 2 == 0 ? dark : Palette::White);
        }
        painter.setBrush(C(middle));
        painter.drawRect(QRect(20, 63, 30, 4));

        // Cap: three floppy points with bells.
        QPolygonF left, centre, right;
        left << QPointF(22, 40) << QPointF(12, 22) << QPointF(8, 36) << QPointF(12, 33) << QPointF(20, 44);
        centre << QPointF(24, 38) << QPointF(31, 10) << QPointF(38, 9) << QPointF(36, 15) << QPointF(46, 38);
        right << QPointF(48, 40) << QPointF(58, 22) << QPointF(62, 36) << QPointF(58, 33) << QPointF(50, 44);
        DrawCapPoint(painter, left, middle);
        DrawCapPoint(painter, right, dark);
        DrawCapPoint(painter, centre, red ? Palette::White : Palette::Black);
        painter.setBrush(C(red ? Palette::Red : Palette::White));
        painter.drawRect(QRect(20, 38, 30, 4));
        painter.setBrush(C(red ? Palette::White : Palette::Grey));
        for (const QPoint &bell : {QPoint(5, 34), QPoint(36, 5), QPoint(60, 34)})
            painter.drawEllipse(QRect(bell, QSize(5, 5)));

        // Face.
        painter.setBrush(C(Palette::White));
        painter.drawEllipse(QRect(21, 42, 28, 22));
        // Laughing eyes, shut tight.
        painter.drawArc(QRect(26, 48, 6, 5), 0, 180 * 16);
        painter.drawArc(QRect(38, 48, 6, 5), 0, 180 * 16);
        // Nose.
        painter.setBrush(C(red ? Palette::Red : Palette::Grey));
        painter.drawEllipse(QRect(33, 51, 4, 4));
        // Wide open mouth.
        painter.setBrush(C(Palette::Black));
        painter.drawChord(QRect(26, 51, 18, 11), 180 * 16, 180 * 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(C(Palette::Red));
        painter.drawRect(QRect(32, 59, 6, 2));
        painter.setBrush(C(Palette::White));
        painter.drawRect(QRect(29, 57, 12, 1));
    }
    const PixelSprite &mark = Glyphs::QuestionMark();
    CardCanvas::FillRect(card, QRect(2, 2, 10, 13), Palette::White);
    CardCanvas::FillRect(card, QRect(CardCanvas::Width - 12, CardCanvas::Height - 15, 10, 13), Palette::White);
    mark.Draw(card, 4, 4, dark);
    mark.Draw(card, CardCanvas::Width - 4 - mark.Width(), CardCanvas::Height - 4 - mark.Height(), dark, true);
    CardCanvas::Finish(card, Palette::White);
    return card;
}

} // namespace Jokers
