// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cardart/backs.h"
#include "tools/cardart/cardcanvas.h"
#include "tools/cardart/faces.h"
#include "tools/cardart/palette.h"
#include "tools/cardart/pixelsprite.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace Backs {

namespace {

// Covers x 4 to 66 and y 4 to 91, both ends included, as QRect's right and bottom are the last
// pixels inside.
const QRect Design(4, 4, 63, 88);

// Crisp pixels, and nothing outside the inner frame.
void ConfineToDesign(QPainter &painter)
{
    // Without antialiasing, shapes keep to the pure palette colours instead of blended edge
    // pixels. Both settings belong to the painter, so each new one has to come through here.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(Design);
}

QColor C(int index)
{
    return QColor(Palette::Rgb(index));
}

int Mod(int value, int period)
{
    // The % operator keeps the sign of the dividend; adding the period brings the result into 0 to
    // period - 1. Mod(-1, 12) goes from -1 to 11.
    return ((value % period) + period) % period;
}

void Plot(QImage &card, int x, int y, int colour)
{
    // Pixels outside the design are dropped silently, so callers may run past its edge.
    if (Design.contains(x, y))
        CardCanvas::Set(card, x, y, colour);
}

// Two diagonal sets of strands passing over and under each other in turn.
void WovenLattice(QImage &card, int bright, int dark, int hole)
{
    constexpr int Period = 12;
    // Each strand is 4 pixels of a 12 step cycle, which leaves 8 for the hole between two strands.
    constexpr int Band = 4;
    for (int y = Design.top(); y <= Design.bottom(); ++y)
        for (int x = Design.left(); x <= Design.right(); ++x) {
            // u stays constant along one diagonal and v along the other, so each numbers the
            // strands of one set.
            const int u = x + y + 1;
            // The offset keeps v positive: x - y goes down to 4 - 91 = -87, giving 914. The
            // division by Period below rounds toward zero and would number strands wrongly across
            // a change of sign.
            const int v = x - y + 1001;
            const int a = Mod(u, Period);
            const int b = Mod(v, Period);
            const bool inA = a < Band;
            const bool inB = b < Band;
            int colour = hole;
            if (inA && inB) {
                // Where two strands cross, the one on top keeps its edges and cuts the other.
                const bool aOnTop = ((u / Period) + (v / Period)) % 2 == 0;
                // The parity of the two strand numbers alternates from crossing to crossing. At
                // (15, 8) u is 24 and v is 1008, strands 2 and 84, an even sum, so a is on top; at
                // (21, 14) u is 36, strands 3 and 84, and b is on top.
                const int t = aOnTop ? a : b;
                colour = t == 0 || t == Band - 1 ? dark : bright;
            } else if (inA || inB) {
                const int t = inA ? a : b;
                colour = t == 0 || t == Band - 1 ? dark : bright;
            } else {
                // The hole spans 4 to 11 in both directions and 8 is taken as its middle. A step
                // of one in both u and v is a single pixel step across or down, so the white marks
                // come out as an upright plus of five pixels.
                const int du = a - (Period + Band) / 2;
                const int dv = b - (Period + Band) / 2;
                if ((du == 0 && dv == 0) || (std::abs(du) == 1 && std::abs(dv) == 1))
                    colour = Palette::White;
            }
            Plot(card, x, y, colour);
        }
}

void DiamondLattice(QImage &card)
{
    for (int y = Design.top(); y <= Design.bottom(); ++y)
        for (int x = Design.left(); x <= Design.right(); ++x) {
            // Diamonds 12 wide and 16 high.
            const int dx = Mod(x - Design.left(), 12);
            const int dy = Mod(y - Design.top(), 16);
            // The weights 4 and 3 make both half axes come to 24: 6 * 4 across and 8 * 3 down. A
            // sum near 24 is therefore the diamond's edge, and a sum up to 4 is a five pixel plus
            // at its centre. For dx 3 and dy 4 it is 12 + 12 = 24, an edge pixel.
            const int ex = std::abs(dx - 6) * 4;
            const int ey = std::abs(dy - 8) * 3;
            int colour = Palette::Maroon;
            if (ex + ey >= 23 && ex + ey <= 25)
                colour = Palette::Red;
            else if (ex + ey <= 4)
                colour = Palette::Red;
            Plot(card, x, y, colour);
        }
}

void DrawFish(QPainter &painter, double x, double y, double length, bool facingLeft)
{
    // Saves the caller's clip along with the transform; the restore at the end brings back both.
    painter.save();
    painter.translate(x, y);
    if (facingLeft)
        painter.scale(-1, 1);
    const double h = length * 0.45;
    QPainterPath body;
    // The body runs from -0.5 to 0.3 of the length and the tail from 0.22 to 0.5, so they overlap.
    // Painting the body last hides the joint and the foot of the fin.
    body.addEllipse(QRectF(-length / 2, -h / 2, length * 0.8, h));
    QPainterPath tail;
    tail.moveTo(length * 0.22, 0);
    tail.lineTo(length * 0.5, -h / 2);
    tail.lineTo(length * 0.5, h / 2);
    tail.closeSubpath();
    QPolygonF fin;
    fin << QPointF(-length * 0.1, -h / 2 + 1) << QPointF(length * 0.05, -h / 2 - 3) << QPointF(length * 0.18, -h / 2 + 1);
    painter.setPen(QPen(C(Palette::Black), 1));
    painter.setBrush(C(Palette::Red));
    painter.drawPolygon(fin);
    painter.drawPath(tail);
    painter.drawPath(body);
    // This replaces the design clip rather than narrowing it, and switching clipping off below
    // removes it altogether. Until restore, nothing confines the drawing, so a fish must be placed
    // well inside the design.
    painter.setClipPath(body);
    painter.setPen(QPen(C(Palette::White), 2));
    // Stripes stand 5 apart whatever the size: a length of 26 gets four, from -7.8 to 7.2, and a
    // length of 22 gets three.
    for (double sx = -length * 0.3; sx < length * 0.3; sx += 5)
        painter.drawLine(QPointF(sx, -h), QPointF(sx, h));
    painter.setClipping(false);
    painter.setPen(QPen(C(Palette::Black), 1));
    painter.setBrush(Qt::NoBrush);
    // The stripes have painted over the inner side of the outline, so it is drawn once more
    // without a fill.
    painter.drawPath(body);
    // Eye and mouth near the head.
    painter.setPen(Qt::NoPen);
    painter.setBrush(C(Palette::White));
    painter.drawRect(QRectF(-length * 0.36 - 1, -h * 0.2 - 1, 3, 3));
    painter.setBrush(C(Palette::Black));
    painter.drawRect(QRectF(-length * 0.36, -h * 0.2, 1, 1));
    painter.drawRect(QRectF(-length * 0.5 + 1, h * 0.1, 2, 1));
    painter.restore();
}

void Fish(QImage &card)
{
    CardCanvas::FillRect(card, Design, Palette::Blue);
    QPainter painter(&card);
    ConfineToDesign(painter);
    // Seaweed swaying up from the bottom.
    for (int i = 0; i < 5; ++i) {
        // Stems stand at x 8, 21, 34, 47 and 60 with heights 30, 42, 54, 30 and 42. The phase i
        // below keeps neighbours from swaying in step.
        const double baseX = 8 + i * 13.0;
        const double height = 30 + (i % 3) * 12;
        painter.setPen(QPen(C(i % 2 ? Palette::Green : Palette::Lime), 2));
        QPainterPath weed;
        weed.moveTo(baseX, 92);
        for (double t = 0; t <= 1.0; t += 0.05)
            weed.lineTo(baseX + 3 * std::sin(t * 9 + i), 92 - t * height);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(weed);
    }
    DrawFish(painter, 25, 22, 26, false);
    DrawFish(painter, 45, 45, 26, true);
    DrawFish(painter, 24, 66, 22, false);
    painter.end();
    // Sprites are drawn on the image, not through the painter, so its clip does not hold them;
    // their positions have to keep them inside.
    const PixelSprite bubble{".#.", "#.#", ".#."};
    for (const QPoint &at : {QPoint(50, 14), QPoint(53, 8), QPoint(14, 46), QPoint(9, 38), QPoint(56, 56)})
        bubble.Draw(card, at.x(), at.y(), Palette::White);
}

void Beach(QImage &card)
{
    for (int y = Design.top(); y <= Design.bottom(); ++y)
        for (int x = Design.left(); x <= Design.right(); ++x) {
            // Sky down to y 55, with a white checkerboard haze above 18, then sea to 69 and sand
            // below.
            int colour;
            if (y < 56)
                colour = (y < 18 && (x + y) % 2 == 0) ? Palette::White : Palette::Aqua;
            else if (y < 70)
                colour = Palette::Blue;
            else
                colour = Palette::Yellow;
            Plot(card, x, y, colour);
        }
    QPainter painter(&card);
    ConfineToDesign(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(C(Palette::Yellow));
    painter.drawEllipse(QRectF(44, 9, 14, 14));
    // Waves.
    painter.setPen(QPen(C(Palette::White), 1));
    // Taking the start from y shifts alternate rows: y 59, 63 and 67 begin at x 9, 13 and 9. The
    // sand specks below do the same, beginning at 5 and 8 in turn.
    for (int y = 59; y < 70; y += 4)
        for (int x = 6 + (y % 8); x < 66; x += 9)
            painter.drawLine(x, y, x + 3, y);
    painter.setPen(QPen(C(Palette::Navy), 1));
    painter.drawLine(4, 56, 66, 56);
    // Sand specks.
    painter.setPen(QPen(C(Palette::Olive), 1));
    for (int y = 72; y < 92; y += 3)
        for (int x = 5 + (y % 6); x < 66; x += 7)
            painter.drawPoint(x, y);
    // Palm trunk.
    QPainterPath trunk;
    trunk.moveTo(22, 86);
    trunk.cubicTo(24, 70, 26, 50, 36, 30);
    painter.setPen(QPen(C(Palette::Maroon), 4, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(trunk);
    painter.setPen(QPen(C(Palette::Olive), 1));
    for (double t = 0.08; t < 1.0; t += 0.1) {
        // Marks are spaced by distance along the trunk, so they stay even where it bends.
        const QPointF p = trunk.pointAtPercent(t);
        painter.drawLine(p + QPointF(-2, 0), p + QPointF(1, -1));
    }
    // Fronds.
    painter.setPen(QPen(C(Palette::Green), 3, Qt::SolidLine, Qt::RoundCap));
    const QPointF crown(36, 30);
    const QPointF tips[] = {{14, 34}, {20, 20}, {36, 14}, {52, 18}, {60, 34}, {48, 40}};
    for (const QPointF &tip : tips) {
        QPainterPath frond;
        frond.moveTo(crown);
        // The control point is the middle of crown and tip raised by 8, which arches the frond.
        // For the tip (14, 34) the middle is (25, 32) and the control point (25, 24).
        frond.quadTo((crown + tip) / 2 + QPointF(0, -8), tip);
        painter.drawPath(frond);
    }
    // The highlights arch one pixel higher than the fronds. They get a loop of their own so that
    // no green frond is painted over an earlier highlight.
    painter.setPen(QPen(C(Palette::Lime), 1));
    for (const QPointF &tip : tips) {
        QPainterPath frond;
        frond.moveTo(crown);
        frond.quadTo((crown + tip) / 2 + QPointF(0, -9), tip);
        painter.drawPath(frond);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(C(Palette::Maroon));
    painter.drawEllipse(QRectF(33, 31, 3, 3));
    painter.drawEllipse(QRectF(37, 31, 3, 3));
}

void Castle(QImage &card)
{
    for (int y = Design.top(); y <= Design.bottom(); ++y)
        for (int x = Design.left(); x <= Design.right(); ++x) {
            int colour = Palette::Blue;
            // Between y 20 and 33 a checkerboard of navy and blue blends the dark upper sky into
            // the lower one.
            if (y < 20 || (y < 34 && (x + y) % 2 == 0))
                colour = Palette::Navy;
            Plot(card, x, y, colour);
        }
    QPainter painter(&card);
    ConfineToDesign(painter);
    // Moon.
    painter.setPen(Qt::NoPen);
    painter.setBrush(C(Palette::White));
    painter.drawEllipse(QRectF(42, 8, 16, 16));
    painter.setBrush(C(Palette::Yellow));
    painter.drawEllipse(QRectF(43, 9, 14, 14));
    painter.setBrush(C(Palette::White));
    painter.drawEllipse(QRectF(45, 12, 3, 3));
    // Clouds.
    painter.setBrush(C(Palette::Silver));
    painter.drawEllipse(QRectF(8, 14, 16, 6));
    painter.drawEllipse(QRectF(14, 11, 10, 6));
    painter.setBrush(C(Palette::Grey));
    painter.drawEllipse(QRectF(47, 28, 16, 5));
    painter.drawEllipse(QRectF(51, 25, 8, 5));
    // Hill.
    painter.setBrush(C(Palette::Black));
    QPainterPath hill;
    // The hill starts and ends beyond the design on purpose of its shape; the clip trims its sides
    // and foot.
    hill.moveTo(0, 92);
    hill.cubicTo(10, 60, 50, 55, 70, 70);
    hill.lineTo(70, 92);
    hill.closeSubpath();
    painter.drawPath(hill);
    // Castle: curtain wall, two towers and a keep, each with battlements.
    painter.setBrush(C(Palette::Grey));
    // The order matters: the wide wall comes first and the narrower towers and keep are painted
    // over it.
    const QRect parts[] = {QRect(20, 46, 24, 18), QRect(15, 38, 8, 26), QRect(41, 36, 8, 28), QRect(28, 30, 8, 22)};
    for (const QRect &part : parts) {
        painter.drawRect(part);
        // Battlements are 2 wide with gaps of 1, and one is drawn only if it fits whole. The part
        // from x 15 to 22 gets them at 15, 18 and 21, ending flush with its right edge.
        for (int x = part.left(); x + 1 <= part.right(); x += 3)
            painter.drawRect(QRect(x, part.top() - 2, 2, 2));
    }
    painter.setBrush(C(Palette::Silver));
    for (const QRect &part : parts)
        painter.drawRect(QRect(part.left(), part.top(), 1, part.height()));
    painter.setBrush(C(Palette::Black));
    painter.drawRect(QRect(29, 56, 6, 8));
    painter.drawRect(QRect(30, 55, 4, 1));
    painter.setBrush(C(Palette::Yellow));
    painter.drawRect(QRect(18, 44, 2, 3));
    painter.drawRect(QRect(44, 42, 2, 3));
    painter.drawRect(QRect(31, 36, 2, 3));
    painter.drawRect(QRect(24, 51, 1, 2));
    painter.drawRect(QRect(39, 51, 1, 2));
    // The path winding down.
    painter.setPen(QPen(C(Palette::Grey), 2));
    painter.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(32, 64);
    path.cubicTo(48, 70, 16, 76, 30, 82);
    path.cubicTo(40, 86, 44, 88, 48, 92);
    painter.drawPath(path);
    // Bats.
    const PixelSprite bat{"#...#.#...#", "##..###..##", "###.###.###", ".#########.", "..##...##.."};
    for (const QPoint &at : {QPoint(7, 24), QPoint(24, 18), QPoint(50, 30), QPoint(30, 8)})
        bat.Draw(card, at.x(), at.y(), Palette::Black);
}

void Balls(QImage &card)
{
    CardCanvas::FillRect(card, Design, Palette::Yellow);
    const PixelSprite ball{
        "..kkkk..",
        ".kswwsek",
        "kswwssek",
        "ksssseek",
        "ksseeeek",
        "keeeeeek",
        ".keeeek.",
        "..kkkk..",
    };
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 6; ++col) {
            // Odd rows are shifted by half a step, 5 pixels, to stagger the balls.
            const int x = Design.left() + 2 + col * 10 + (row % 2) * 5;
            // The last row starts at y 85 and its eighth line falls on 92, one below the design;
            // Back draws the inner frame over that line.
            const int y = Design.top() + 1 + row * 10;
            // Only balls that fit whole across the width are drawn. In the sixth column an even
            // row starts at 56 and fits, while an odd row starts at 61 and would end at 68, past
            // 66, so odd rows hold five.
            if (x + 8 <= Design.right() + 1)
                ball.Draw(card, x, y, Palette::Black);
        }
}

void Rails(QImage &card)
{
    CardCanvas::FillRect(card, Design, Palette::Navy);
    for (int y = Design.top(); y <= Design.bottom(); ++y) {
        // Each rail is four pixels wide, shaded from grey through silver to white and back to
        // grey, covering x 17 to 20 and 50 to 53.
        for (int x : {17, 50}) {
            Plot(card, x, y, Palette::Grey);
            Plot(card, x + 1, y, Palette::Silver);
            Plot(card, x + 2, y, Palette::White);
            Plot(card, x + 3, y, Palette::Grey);
        }
    }
    QPainter painter(&card);
    ConfineToDesign(painter);
    for (int y = 6; y < 92; y += 7) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(C(Palette::Purple));
        QPainterPath shape;
        shape.moveTo(22, y);
        // A quadratic curve reaches half way to its control point, so the band sags 5 in the
        // middle, not 10. The lower edge repeats it 3 further down, and the 7 step between bands
        // leaves 4 of the ground showing. The lowest bands run past the design and are clipped.
        shape.quadTo(35, y + 10, 48, y);
        shape.lineTo(48, y + 3);
        shape.quadTo(35, y + 13, 22, y + 3);
        shape.closeSubpath();
        painter.drawPath(shape);
        painter.setPen(QPen(C(Palette::Fuchsia), 1));
        painter.setBrush(Qt::NoBrush);
        QPainterPath rim;
        rim.moveTo(23, y);
        rim.quadTo(35, y + 9, 47, y);
        painter.drawPath(rim);
    }
}

// One ace of the fan, standing on the pivot and leaning by angle degrees.
void DrawAceInFan(QPainter &painter, const QPointF &pivot, double angle, int suit)
{
    painter.save();
    // Moving to the pivot before rotating makes the ace turn about the grip. Its lower edge stays
    // 9 above that point, and a positive angle leans it to the right.
    painter.translate(pivot);
    painter.rotate(angle);
    painter.setPen(QPen(C(Palette::Black), 1));
    painter.setBrush(C(Palette::White));
    painter.drawRect(QRectF(-11, -40, 22, 31));
    const int ink = Faces::IsRed(suit) ? Palette::Red : Palette::Black;
    painter.setPen(QPen(C(ink), 1));
    // Three strokes form the letter A in the corner, in the same ink as the suit.
    painter.drawLine(QPointF(-9, -32), QPointF(-7, -38));
    painter.drawLine(QPointF(-7, -38), QPointF(-5, -32));
    painter.drawLine(QPointF(-8, -34), QPointF(-6, -34));
    painter.setPen(Qt::NoPen);
    painter.setBrush(C(ink));
    painter.drawPath(Faces::SuitPath(suit, QRectF(-5, -31, 10, 11)));
    painter.restore();
}

void HandWithAces(QImage &card)
{
    CardCanvas::FillRect(card, Design, Palette::Yellow);
    QPainter painter(&card);
    ConfineToDesign(painter);
    // All three aces share this pivot. They are drawn from left to right, so each later one
    // overlaps the one before.
    const QPointF grip(37, 64);
    DrawAceInFan(painter, grip, -30, 3);
    DrawAceInFan(painter, grip, 0, 2);
    DrawAceInFan(painter, grip, 30, 0);
    // A striped sleeve reaching in from the lower left.
    painter.save();
    // The turn of -50 degrees points the sleeve up and to the right. Its cuff, centred near x 24.5
    // along the sleeve, lands at about (29, 69), under the palm drawn later, which hides the
    // joint; the far end leaves the design and is clipped.
    painter.translate(13, 88);
    painter.rotate(-50);
    painter.setPen(QPen(C(Palette::Black), 1));
    painter.setBrush(C(Palette::Red));
    painter.drawRect(QRectF(-14, -9, 38, 18));
    painter.setPen(QPen(C(Palette::White), 2));
    for (int x = -12; x < 24; x += 5)
        painter.drawLine(QPointF(x, -8), QPointF(x, 8));
    painter.setPen(QPen(C(Palette::Black), 1));
    painter.setBrush(C(Palette::White));
    painter.drawRect(QRectF(22, -10, 5, 20));
    painter.restore();
    // The hand: palm under the fan, fingers behind it, thumb pressing on the front.
    painter.setPen(QPen(C(Palette::Black), 1));
    painter.setBrush(C(Palette::White));
    // Fingers are 5 high at steps of 4, so neighbours share an outline. The palm comes afterwards
    // and covers their left ends, from x 39 to about 43.
    for (int finger = 0; finger < 3; ++finger)
        painter.drawRoundedRect(QRectF(39, 60 + finger * 4, 8, 5), 2, 2);
    painter.drawEllipse(QRectF(26, 59, 17, 15));
    painter.save();
    painter.translate(40, 61);
    painter.rotate(-35);
    painter.drawRoundedRect(QRectF(-3, -10, 6, 12), 3, 3);
    painter.restore();
}

void DrawAcorn(QPainter &painter, const QPointF &at)
{
    painter.setPen(QPen(C(Palette::Black), 1));
    painter.setBrush(C(Palette::Yellow));
    painter.drawEllipse(QRectF(at.x() - 3.5, at.y() - 1, 7, 9));
    painter.setBrush(C(Palette::Red));
    // Chord angles count in sixteenths of a degree, so 180 * 16 is the upper half of the ellipse:
    // a cap with a flat lower edge, painted over the top of the nut.
    painter.drawChord(QRectF(at.x() - 4.5, at.y() - 3, 9, 7), 0, 180 * 16);
    painter.setPen(QPen(C(Palette::Maroon), 1));
    painter.drawPoint(QPointF(at.x() - 1, at.y() - 1));
    painter.drawPoint(QPointF(at.x() + 2, at.y() - 1));
    painter.setPen(QPen(C(Palette::Olive), 1));
    painter.drawLine(QPointF(at.x(), at.y() - 3), QPointF(at.x(), at.y() - 5));
}

void DrawLeaf(QPainter &painter, const QPointF &at, double angle)
{
    painter.save();
    painter.translate(at);
    painter.rotate(angle);
    QPainterPath leaf;
    // The base sits at the origin and the tip 16 above it, so the angle swings the leaf about the
    // point where it joins the stem.
    leaf.moveTo(0, 0);
    leaf.cubicTo(-6, -4, -5, -12, 0, -16);
    leaf.cubicTo(5, -12, 6, -4, 0, 0);
    painter.setPen(QPen(C(Palette::Black), 1));
    painter.setBrush(C(Palette::Green));
    painter.drawPath(leaf);
    painter.setPen(QPen(C(Palette::Lime), 1));
    painter.drawLine(QPointF(0, -2), QPointF(0, -13));
    painter.drawLine(QPointF(0, -7), QPointF(-2, -9));
    painter.drawLine(QPointF(0, -7), QPointF(2, -9));
    painter.restore();
}

void Acorns(QImage &card, int ground)
{
    CardCanvas::FillRect(card, Design, ground);
    QPainter painter(&card);
    ConfineToDesign(painter);
    for (int i = 0; i < 2; ++i) {
        const double baseX = 20 + i * 30;
        // The offset 3.1 is close to half a sine cycle, so the two stems sway in opposite
        // directions, each within 8 of its base at x 20 or 50. Leaves and acorns use the same
        // function and so stay attached to the curve.
        const auto stemX = [&](double y) { return baseX + 8 * std::sin(y / 10.0 + i * 3.1); };
        QPainterPath stem;
        // The stem runs from y 0 to 96, beyond the design at both ends, so the clip cuts it
        // cleanly at the edges.
        stem.moveTo(stemX(0), 0);
        for (double y = 2; y <= 96; y += 2)
            stem.lineTo(stemX(y), y);
        painter.setPen(QPen(C(Palette::Olive), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(stem);
        for (int k = 0; k < 7; ++k) {
            const double y = 6 + k * 13 + i * 6;
            const double x = stemX(y);
            // Sides alternate along a stem, and adding i makes the second stem start on the other
            // side. Of the seven places, k 1 and 4 carry acorns, 6 to the side of the stem, and
            // the rest carry leaves.
            const double side = (k + i) % 2 ? 1 : -1;
            if (k % 3 == 1)
                DrawAcorn(painter, QPointF(x + side * 6, y + 2));
            else
                DrawLeaf(painter, QPointF(x, y), side * 55);
        }
    }
}

} // namespace

int CornerColour(int index)
{
    // These numbers are the case labels in Back, so reordering the backs means changing them here
    // too. Any other index gives white.
    return index == 3 || index == 4 || index == 5 || index == 8 ? Palette::Silver : Palette::White;
}

QImage Back(int index)
{
    QImage card = CardCanvas::Blank(Palette::White);
    // Every index outside 0 to 9, negative ones included, falls to the default, so a card is
    // returned for any argument.
    switch (index) {
    case 0: WovenLattice(card, Palette::Red, Palette::Maroon, Palette::Maroon); break;
    case 1: WovenLattice(card, Palette::Blue, Palette::Navy, Palette::Navy); break;
    case 2: DiamondLattice(card); break;
    case 3: Fish(card); break;
    case 4: Beach(card); break;
    case 5: Castle(card); break;
    case 6: Balls(card); break;
    case 7: Rails(card); break;
    case 8: HandWithAces(card); break;
    case 9: Acorns(card, Palette::Black); break;
    default: Acorns(card, Palette::Blue); break;
    }
    // Margin and inner frame go on last, over anything that ran past the design.
    for (int y = 1; y < CardCanvas::Height - 1; ++y)
        for (int x = 1; x < CardCanvas::Width - 1; ++x)
            if (!Design.adjusted(-1, -1, 1, 1).contains(x, y))
                CardCanvas::Set(card, x, y, Palette::White);
    // The frame is one pixel larger than Design on each side, at x 3 and 67 and y 3 and 92. The
    // loop above leaves it out, so this call is what covers anything drawn there.
    CardCanvas::FrameRect(card, Design.adjusted(-1, -1, 1, 1), Palette::Black);
    CardCanvas::Finish(card, CornerColour(index));
    return card;
}

} // namespace Backs
