// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cardart/faces.h"
#include "cards/cardnumbering.h"
#include "tools/cardart/cardcanvas.h"
#include "tools/cardart/courts.h"
#include "tools/cardart/glyphs.h"
#include "tools/cardart/jokers.h"
#include "tools/cardart/palette.h"

#include <QPainter>

#include <cmath>
#include <utility>
#include <vector>

namespace Faces {

namespace {

// Pip positions: column 0..2 and height 0..1 down the pip area; pips below the middle turn over.
using PipLayout = std::vector<std::pair<int, double>>;

// Indexed directly by rank, so only 0 to 10 are allowed. The table is built once and returned by
// reference. Face draws aces separately and does not use the entry for rank 1.
const PipLayout &Layout(int rank)
{
    static const PipLayout layouts[11] = {
        {},
        {{1, 0.5}},
        {{1, 0.0}, {1, 1.0}},
        {{1, 0.0}, {1, 0.5}, {1, 1.0}},
        {{0, 0.0}, {2, 0.0}, {0, 1.0}, {2, 1.0}},
        {{0, 0.0}, {2, 0.0}, {1, 0.5}, {0, 1.0}, {2, 1.0}},
        {{0, 0.0}, {2, 0.0}, {0, 0.5}, {2, 0.5}, {0, 1.0}, {2, 1.0}},
        {{0, 0.0}, {2, 0.0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {0, 1.0}, {2, 1.0}},
        {{0, 0.0}, {2, 0.0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {1, 0.75}, {0, 1.0}, {2, 1.0}},
        {{0, 0.0}, {2, 0.0}, {0, 1.0 / 3}, {2, 1.0 / 3}, {1, 0.5}, {0, 2.0 / 3}, {2, 2.0 / 3}, {0, 1.0}, {2, 1.0}},
        {{0, 0.0}, {2, 0.0}, {1, 1.0 / 6}, {0, 1.0 / 3}, {2, 1.0 / 3}, {0, 2.0 / 3}, {2, 2.0 / 3}, {1, 5.0 / 6}, {0, 1.0}, {2, 1.0}},
    };
    return layouts[rank];
}

// Left edges of three cells 11 pixels wide. The middle one covers columns 30 to 40 around the
// card's centre column 35, and the outer two mirror each other: 16 to 26 and 44 to 54.
constexpr int PipColumnLeft[3] = {16, 30, 44};
constexpr int PipTop = 8;
// Distance between the highest and the lowest cell top. Together with PipTop and PipCell it fills
// the card evenly: 8 + 68 + 12 + 8 = 96.
constexpr int PipSpan = 68;
constexpr int PipCell = 12;

void DrawPips(QImage &card, int rank, int suit)
{
    const PixelSprite &pip = Glyphs::Pip(suit);
    const int ink = SuitColour(suit);
    for (const auto &[column, height] : Layout(rank)) {
        // A pip exactly in the middle stays upright.
        const bool upsideDown = height > 0.5;
        // Lower pips are placed as the mirror of their upper twin so the card stays symmetric.
        const double fromTop = upsideDown ? 1.0 - height : height;
        // For height 2/3 the upper twin is at 1/3: 8 + round(22.67) = 31, and mirroring gives 96 -
        // 31 - 12 = 53. Rounding only the upper position keeps a pair from drifting apart.
        int top = PipTop + int(std::lround(fromTop * PipSpan));
        const int offset = (PipCell - pip.Height()) / 2;
        if (upsideDown)
            top = CardCanvas::Height - top - PipCell;
        pip.Draw(card, PipColumnLeft[column] + (11 - pip.Width()) / 2, top + offset, ink, upsideDown);
    }
}

void DrawAce(QImage &card, int suit)
{
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    // Both rectangles are centred on (35.5, 48), the middle of the 71 x 96 card; the diamond is
    // narrower and taller.
    const QRectF rect = suit == Cards::Diamonds ? QRectF(25.5, 33.5, 20, 29) : QRectF(22.5, 34.5, 26, 27);
    painter.setBrush(QColor(Palette::Rgb(SuitColour(suit))));
    painter.drawPath(SuitPath(suit, rect));
}

QPainterPath Scaled(const QPainterPath &unit, const QRectF &rect)
{
    QTransform transform;
    // Qt applies the transformation added last first, so points are scaled and then moved. In a
    // rectangle at (25.5, 33.5) of 20 x 29, the unit point (0.5, 0) becomes (35.5, 33.5).
    transform.translate(rect.left(), rect.top());
    transform.scale(rect.width(), rect.height());
    return transform.map(unit);
}

// The spade without its stem, so that the ornamented stem can be drawn on its own.
QPainterPath SpadeBody(const QRectF &rect)
{
    QPainterPath unit;
    unit.moveTo(0.5, 0);
    unit.cubicTo(0.45, 0.18, 0.0, 0.4, 0.0, 0.68);
    unit.cubicTo(0.0, 0.9, 0.2, 1.0, 0.32, 0.96);
    // Both lobes meet at (0.5, 0.8), which leaves a notch at the bottom where the stem shows.
    unit.cubicTo(0.42, 0.93, 0.47, 0.86, 0.5, 0.8);
    unit.cubicTo(0.53, 0.86, 0.58, 0.93, 0.68, 0.96);
    unit.cubicTo(0.8, 1.0, 1.0, 0.9, 1.0, 0.68);
    unit.cubicTo(1.0, 0.4, 0.55, 0.18, 0.5, 0);
    return Scaled(unit, rect);
}

void DrawAceOfSpades(QImage &card)
{
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Sets pen and brush for all shapes that follow until the next change. Switching the pen off
    // keeps filled shapes from growing by an outline.
    const auto fill = [&](int colour) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(Palette::Rgb(colour)));
    };
    const auto outline = [&](int colour) {
        painter.setPen(QPen(QColor(Palette::Rgb(Palette::Black)), 1));
        painter.setBrush(QColor(Palette::Rgb(colour)));
    };

    // A flared stem in fuchsia with an aqua core.
    QPolygonF stem;
    // Painted before the body, whose lobes then cover the sides of its upper end.
    stem << QPointF(32, 52) << QPointF(38, 52) << QPointF(38, 64) << QPointF(44, 74) << QPointF(26, 74) << QPointF(32, 64);
    outline(Palette::Fuchsia);
    painter.drawPolygon(stem);
    fill(Palette::Aqua);
    painter.drawRect(QRect(34, 56, 2, 12));
    painter.drawRect(QRect(31, 71, 8, 1));

    // Four spades are painted over each other, each smaller than the last, so that only rings of
    // the lower ones remain visible. Going from large to small is essential, as a larger one would
    // hide those before it.
    const QRectF body(11.5, 11.5, 48, 50);
    fill(Palette::Black);
    painter.drawPath(SpadeBody(body));
    fill(Palette::Fuchsia);
    painter.drawPath(SpadeBody(body.adjusted(1.5, 2.5, -1.5, -1.5)));
    fill(Palette::Black);
    painter.drawPath(SpadeBody(body.adjusted(4, 6, -4, -3.5)));
    fill(Palette::Aqua);
    painter.drawPath(SpadeBody(body.adjusted(5, 7.5, -5, -4.5)));

    // Filigree: a small spade in the middle, scrolls to either side, a drop below.
    fill(Palette::Fuchsia);
    painter.drawPath(SuitPath(3, QRectF(29.5, 22.5, 12, 15)));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(Palette::Rgb(Palette::Fuchsia)), 2));
    // Starts at 30 degrees and turns 270 anticlockwise, which leaves the gap on the right, towards
    // the middle. The second arc, from -120 to 150 degrees, is its mirror image about x = 35.5.
    painter.drawArc(QRectF(20, 38, 11, 11), 30 * 16, 270 * 16);
    painter.drawArc(QRectF(40, 38, 11, 11), -120 * 16, 270 * 16);
    fill(Palette::Purple);
    painter.drawRect(QRect(25, 43, 2, 2));
    painter.drawRect(QRect(44, 43, 2, 2));
    fill(Palette::Fuchsia);
    painter.drawEllipse(QRectF(33, 44, 5, 7));
    fill(Palette::Purple);
    painter.drawRect(QRect(35, 46, 1, 3));
}

} // namespace

bool IsRed(int suit)
{
    return Cards::IsRedSuit(suit);
}

int SuitColour(int suit)
{
    return IsRed(suit) ? Palette::Red : Palette::Black;
}

// Draws rank and suit sign at the top left and again, upside down, at the bottom right. The second
// position is the first one turned about the card's centre: a glyph 5 wide at column 4 covers 4 to
// 8 and reappears at 71 - 4 - 5 = 62 to 66.
void DrawCornerIndex(QImage &card, int rank, int suit)
{
    const PixelSprite &glyph = Glyphs::RankIndex(rank);
    const PixelSprite &sign = Glyphs::SmallSuit(suit);
    const int ink = SuitColour(suit);
    const int column = 6; // centre of the index column
    // Keeps wide glyphs off the outline: one 11 pixels wide would be centred from column 1 and is
    // moved to 2.
    const int glyphLeft = std::max(2, column - (glyph.Width() - 1) / 2);
    const int signLeft = column - (sign.Width() - 1) / 2;
    // Centres the sign in a band of seven rows from row 14, so a sign 5 high starts at row 15.
    const int signTop = 14 + (7 - sign.Height()) / 2;
    glyph.Draw(card, glyphLeft, 4, ink);
    sign.Draw(card, signLeft, signTop, ink);
    glyph.Draw(card, CardCanvas::Width - glyphLeft - glyph.Width(), CardCanvas::Height - 4 - glyph.Height(), ink, true);
    sign.Draw(card, CardCanvas::Width - signLeft - sign.Width(), CardCanvas::Height - signTop - sign.Height(), ink, true);
}

// Describes each suit in a unit square with y pointing down and stretches it to rect, so the
// proportions follow the rectangle. Any value other than spades, hearts and diamonds gives the
// club.
QPainterPath SuitPath(int suit, const QRectF &rect)
{
    QPainterPath unit;
    switch (suit) {
    case Cards::Spades:
        unit.moveTo(0.5, 0);
        unit.cubicTo(0.45, 0.15, 0.0, 0.33, 0.0, 0.56);
        unit.cubicTo(0.0, 0.74, 0.18, 0.82, 0.32, 0.78);
        unit.cubicTo(0.4, 0.76, 0.45, 0.71, 0.47, 0.67);
        unit.cubicTo(0.46, 0.8, 0.4, 0.92, 0.28, 1.0);
        unit.lineTo(0.72, 1.0);
        unit.cubicTo(0.6, 0.92, 0.54, 0.8, 0.53, 0.67);
        unit.cubicTo(0.55, 0.71, 0.6, 0.76, 0.68, 0.78);
        unit.cubicTo(0.82, 0.82, 1.0, 0.74, 1.0, 0.56);
        unit.cubicTo(1.0, 0.33, 0.55, 0.15, 0.5, 0);
        break;
    case Cards::Hearts:
        unit.moveTo(0.5, 1.0);
        unit.cubicTo(0.45, 0.85, 0.0, 0.62, 0.0, 0.3);
        unit.cubicTo(0.0, 0.05, 0.2, 0.0, 0.27, 0.0);
        unit.cubicTo(0.4, 0.0, 0.48, 0.1, 0.5, 0.2);
        unit.cubicTo(0.52, 0.1, 0.6, 0.0, 0.73, 0.0);
        unit.cubicTo(0.8, 0.0, 1.0, 0.05, 1.0, 0.3);
        unit.cubicTo(1.0, 0.62, 0.55, 0.85, 0.5, 1.0);
        break;
    case Cards::Diamonds:
        unit.moveTo(0.5, 0.0);
        // The straight side would have its middle at (0.75, 0.25). The control point (0.7, 0.28)
        // lies closer to the centre, so the sides curve inwards.
        unit.quadTo(0.7, 0.28, 1.0, 0.5);
        unit.quadTo(0.7, 0.72, 0.5, 1.0);
        unit.quadTo(0.3, 0.72, 0.0, 0.5);
        unit.quadTo(0.3, 0.28, 0.5, 0.0);
        break;
    default: {
        QPainterPath stem;
        stem.moveTo(0.46, 0.4);
        stem.lineTo(0.54, 0.4);
        stem.cubicTo(0.54, 0.75, 0.6, 0.9, 0.72, 1.0);
        stem.lineTo(0.28, 1.0);
        stem.cubicTo(0.4, 0.9, 0.46, 0.75, 0.46, 0.4);
        QPainterPath lobes;
        lobes.addEllipse(QRectF(0.28, 0.0, 0.44, 0.4));
        lobes.addEllipse(QRectF(0.0, 0.33, 0.44, 0.4));
        lobes.addEllipse(QRectF(0.56, 0.33, 0.44, 0.4));
        // Counts areas covered by more than one lobe as filled, where the default odd-even rule
        // would leave holes.
        lobes.setFillRule(Qt::WindingFill);
        unit = lobes.united(stem);
        break;
    }
    }
    return Scaled(unit, rect);
}

// Jokers are sorted out first, as they come complete from Jokers::Joker and have no suit or rank
// to look up here. For the other cards the picture comes first, then the corner indices, and the
// outline last because it must cover whatever reaches the edge.
QImage Face(int index)
{
    if (index == Cards::BlackJoker)
        return Jokers::Joker(false);
    if (index == Cards::RedJoker)
        return Jokers::Joker(true);
    const int suit = Cards::SuitOf(index);
    const int rank = Cards::RankOf(index);
    QImage card = CardCanvas::Blank(Palette::White);
    // Has to be tested before the general ace, which would otherwise take this card as well.
    if (rank == Cards::Ace && suit == Cards::Spades)
        DrawAceOfSpades(card);
    else if (rank == Cards::Ace)
        DrawAce(card, suit);
    else if (rank <= 10)
        DrawPips(card, rank, suit);
    else
        Courts::DrawCourt(card, rank, suit);
    DrawCornerIndex(card, rank, suit);
    CardCanvas::Finish(card, Palette::White);
    return card;
}

} // namespace Faces
