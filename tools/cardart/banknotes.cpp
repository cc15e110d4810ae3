// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cardart/banknotes.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace Banknotes {

namespace {

// Paints the stake notes with QPainter and returns each as a finished image. Note100 and Note200
// differ in size, tints, value and bridge form, and hand all of that to Note, which builds the
// picture from back to front: gradient, wavy lines, map, bridge, frames, lettering. EuropeMap just
// returns a path, so the caller's pen and brush decide how it looks, while DrawBridge paints by
// itself and restores the painter. Map and bridge scale with the note, whereas the line spacing,
// frame margins and font sizes are fixed in pixels.
struct Tints {
    QColor paper;
    QColor light;
    QColor ink;
    QColor deep;
};

// A rough outline of Europe, in a unit square from Portugal to the Urals.
QPainterPath EuropeMap(const QRectF &rect)
{
    static const double mainland[][2] = {
        {0.02, 0.8},
        {0.03, 0.62},
        {0.14, 0.6},
        {0.17, 0.5},
        {0.12, 0.45},
        {0.2, 0.42},
        {0.26, 0.36},
        {0.32, 0.3},
        {0.35, 0.26},
        {0.36, 0.15},
        {0.4, 0.18},
        {0.42, 0.26},
        {0.48, 0.27},
        {0.58, 0.25},
        {0.63, 0.19},
        {0.68, 0.14},
        {0.74, 0.06},
        {0.85, 0.02},
        {0.98, 0.04},
        {0.98, 0.6},
        {0.86, 0.62},
        {0.8, 0.58},
        {0.74, 0.63},
        {0.72, 0.71},
        {0.67, 0.75},
        {0.65, 0.88},
        {0.6, 0.8},
        {0.55, 0.7},
        {0.5, 0.6},
        {0.46, 0.61},
        {0.5, 0.72},
        {0.56, 0.81},
        {0.53, 0.83},
        {0.53, 0.93},
        {0.49, 0.87},
        {0.42, 0.72},
        {0.38, 0.64},
        {0.32, 0.66},
        {0.27, 0.7},
        {0.23, 0.74},
        {0.17, 0.86},
        {0.1, 0.91},
        {0.04, 0.87},
    };
    // One point has y = -0.02, so the coast rises slightly above the given rectangle: by about 1.3
    // pixels for a map 63 pixels high. Leave that much room above the map.
    static const double scandinavia[][2] = {
        {0.37, 0.13},
        {0.42, 0.05},
        {0.5, 0.0},
        {0.6, -0.02},
        {0.7, 0.0},
        {0.72, 0.05},
        {0.66, 0.1},
        {0.6, 0.06},
        {0.56, 0.1},
        {0.53, 0.15},
        {0.5, 0.22},
        {0.46, 0.19},
        {0.41, 0.15},
    };
    static const double britain[][2] = {
        {0.19, 0.12},
        {0.23, 0.1},
        {0.25, 0.18},
        {0.28, 0.28},
        {0.29, 0.34},
        {0.2, 0.37},
        {0.23, 0.3},
        {0.19, 0.22},
    };
    static const double ireland[][2] = {{0.1, 0.24}, {0.16, 0.22}, {0.16, 0.31}, {0.1, 0.33}};
    // Generic because each outline is an array of its own length and therefore of its own type.
    // The point count has to match the array, hence std::size at the calls.
    const auto polygon = [&](const auto &points, int count) {
        QPolygonF shape;
        for (int i = 0; i < count; ++i)
            shape << QPointF(rect.left() + points[i][0] * rect.width(), rect.top() + points[i][1] * rect.height());
        return shape;
    };
    QPainterPath map;
    map.addPolygon(polygon(mainland, int(std::size(mainland))));
    // addPolygon leaves the outline open. Closing it draws the edge from the last point back to
    // the first, which the pen would otherwise leave out.
    map.closeSubpath();
    map.addPolygon(polygon(scandinavia, int(std::size(scandinavia))));
    map.closeSubpath();
    map.addPolygon(polygon(britain, int(std::size(britain))));
    map.closeSubpath();
    map.addPolygon(polygon(ireland, int(std::size(ireland))));
    map.closeSubpath();
    return map;
}

// Builds the whole bridge as one closed path: along the deck from left to right, down the right
// side, then back along the bottom from right to left, cutting one opening per span. The upper 35
// percent of rect stays free but for the railing, and the water lies up to 9 pixels below rect, so
// the caller must leave space there.
void DrawBridge(QPainter &painter, const QRectF &rect, const Tints &tints, bool arches)
{
    painter.save();
    const double deckY = rect.top() + rect.height() * 0.35;
    painter.setPen(QPen(tints.deep, 1.5));
    painter.setBrush(tints.light);
    QPainterPath body;
    body.moveTo(rect.left(), deckY);
    body.lineTo(rect.right(), deckY);
    body.lineTo(rect.right(), rect.bottom());
    const int spans = arches ? 3 : 4;
    const double span = rect.width() / spans;
    for (int i = spans - 1; i >= 0; --i) {
        const double left = rect.left() + i * span;
        // Each opening keeps this margin on both sides, so the wall between two neighbours is
        // twice as thick. With a span of 37.6 pixels the margin is 4.5 and the wall 9.
        const double pier = span * 0.12;
        body.lineTo(left + span - pier, rect.bottom());
        // The arc runs from the right end of the ellipse over its top to the left end, which fits
        // the right-to-left path. The ellipse is 1.04 of the rect height tall (0.65 * 1.6), so its
        // middle lies 0.64 below the deck, just above the bottom at 0.65, and a nearly complete
        // half ellipse shows.
        if (arches)
            body.arcTo(QRectF(left + pier, deckY + rect.height() * 0.12, span - 2 * pier, (rect.bottom() - deckY) * 1.6), 0, 180);
        else
            body.lineTo(left + span - pier, deckY + rect.height() * 0.2),
                body.lineTo(left + pier, deckY + rect.height() * 0.2);
        body.lineTo(left + pier, rect.bottom());
    }
    body.lineTo(rect.left(), rect.bottom());
    body.closeSubpath();
    painter.drawPath(body);
    // Railing.
    painter.setPen(QPen(tints.deep, 1));
    painter.drawLine(QPointF(rect.left(), deckY - 4), QPointF(rect.right(), deckY - 4));
    for (double x = rect.left(); x <= rect.right(); x += 4)
        painter.drawLine(QPointF(x, deckY - 4), QPointF(x, deckY));
    // Water.
    painter.setPen(QPen(tints.ink, 1));
    for (int i = 0; i < 3; ++i) {
        const double y = rect.bottom() + 3 + i * 3;
        // Each row starts 3 pixels further right so that the dashes are staggered. The limit of 4
        // lets a 5-pixel dash pass the right end by less than one pixel.
        for (double x = rect.left() + i * 3; x < rect.right() - 4; x += 10)
            painter.drawLine(QPointF(x, y), QPointF(x + 5, y));
    }
    // Note goes on with the same painter, so its pen and brush must come back unchanged.
    painter.restore();
}

// Later layers cover earlier ones, so the order matters: the opaque bridge hides the part of the
// map that reaches down behind it, and the frames and lettering stay on top.
QImage Note(const QSize &size, const Tints &tints, const QString &value, bool arches)
{
    QImage note(size, QImage::Format_RGB32);
    note.fill(tints.paper);
    QPainter painter(&note);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QRectF whole(0, 0, size.width(), size.height());

    QLinearGradient wash(whole.topLeft(), whole.bottomRight());
    wash.setColorAt(0, tints.paper);
    wash.setColorAt(0.6, tints.light);
    wash.setColorAt(1, tints.paper);
    painter.fillRect(whole, wash);

    // Fine guilloche lines across the paper.
    painter.setPen(QPen(QColor(tints.ink.red(), tints.ink.green(), tints.ink.blue(), 60), 0.7));
    for (int k = 0; k < 14; ++k) {
        QPainterPath wave;
        for (int x = 0; x <= size.width(); x += 2) {
            // Lines are 7 pixels apart and swing by 3, so neighbours never touch. Adding k shifts
            // the phase of each line against the one before. The last one, k = 13, swings around y
            // = 99, which suits notes about 100 pixels high; a taller note needs more lines.
            const double y = 8 + k * 7 + 3 * std::sin(x / 9.0 + k);
            if (x == 0)
                wave.moveTo(x, y);
            else
                wave.lineTo(x, y);
        }
        painter.drawPath(wave);
    }

    // Map of Europe, pale, on the right.
    painter.setPen(QPen(tints.ink, 0.8));
    painter.setBrush(QColor(tints.ink.red(), tints.ink.green(), tints.ink.blue(), 90));
    painter.drawPath(EuropeMap(QRectF(size.width() * 0.46, 10, size.width() * 0.5, size.height() * 0.62)));

    // Bridge across the lower middle.
    DrawBridge(painter, QRectF(size.width() * 0.06, size.height() * 0.5, size.width() * 0.62, size.height() * 0.3), tints, arches);

    // Frame.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(tints.deep, 2));
    painter.drawRect(whole.adjusted(2, 2, -2, -2));
    painter.setPen(QPen(tints.ink, 0.8));
    painter.drawRect(whole.adjusted(5, 5, -5, -5));

    // Value: large at top left, small at bottom right.
    QFont big("DejaVu Sans", 1, QFont::Bold);
    big.setPixelSize(30);
    QPainterPath large;
    // As a path the digits can have an outline and a fill of different colours, which drawText
    // does not offer. The point is the left end of the baseline, not the top corner.
    large.addText(QPointF(10, 36), big, value);
    painter.setPen(QPen(tints.deep, 1.2));
    painter.setBrush(tints.light.lighter(115));
    painter.drawPath(large);
    QFont small("DejaVu Sans", 1, QFont::Bold);
    small.setPixelSize(14);
    painter.setPen(tints.deep);
    painter.setFont(small);
    painter.drawText(QRectF(0, 0, size.width() - 10, size.height() - 8), Qt::AlignRight | Qt::AlignBottom, value);
    QFont word("DejaVu Sans", 1, QFont::Bold);
    word.setPixelSize(9);
    painter.setFont(word);
    painter.drawText(QPointF(12, 48), QStringLiteral("EURO"));
    return note;
}

} // namespace

QImage Note100()
{
    return Note(QSize(182, 102),
                {QColor(214, 236, 206), QColor(160, 206, 150), QColor(40, 120, 60), QColor(20, 80, 40)},
                QStringLiteral("100"), true);
}

QImage Note200()
{
    return Note(QSize(188, 101),
                {QColor(240, 226, 190), QColor(214, 180, 110), QColor(150, 100, 40), QColor(100, 62, 20)},
                QStringLiteral("200"), false);
}

} // namespace Banknotes
