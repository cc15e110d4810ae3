// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cardart/courts.h"
#include "cards/cardnumbering.h"
#include "tools/cardart/cardcanvas.h"
#include "tools/cardart/faces.h"
#include "tools/cardart/glyphs.h"
#include "tools/cardart/palette.h"
#include "tools/cardart/pixelsprite.h"

#include <QPainter>
#include <QPolygon>

#include <cmath>
#include <utility>

namespace Courts {

namespace {

// Draws the framed picture of a court card. DrawCourt paints one upright figure on a blank card of
// its own: first robe and attribute with a QPainter, then head, hands and suit sign as sprites on
// top. It then fills the frame on the real card pixel by pixel, taking the figure as it is above a
// slanting line and turned by 180 degrees below it. Head, DrawBody and DrawAttribute share fixed
// card coordinates, so moving one of them means checking the others.
const QRect Frame(13, 8, 45, 80);
// The upper figure is drawn here and shown above a diagonal through the card's centre;
// below it the same figure appears turned by 180 degrees.
const QRect FigureArea(14, 9, 43, 52);
// Negative, so the dividing line climbs to the right: it crosses x = 14 at y = 54.85 and x = 56 at
// y = 40.15.
constexpr double SplitSlope = -0.35;
// Last row of FigureArea. The dividing line never gets this low, so the cut-off lower edge of the
// robe stays out of sight.
constexpr int FigureBottom = 60;
// The head sprites are 17 pixels wide, so they cover columns 27 to 43 and are centred on column
// 35, the middle of the card.
constexpr int HeadLeft = 27;
constexpr int HeadTop = 10;

struct Colours {
    int robe;
    int lining;
    int trim;
};

// Picks the basic colours by rank, then varies them by suit. The queen swaps robe with trim
// instead of lining, because her lining is white and would give a white robe: the queen of clubs
// gets a blue robe with red trim, the queen of spades a red robe with blue trim.
Colours SchemeFor(int rank, int suit)
{
    Colours colours;
    switch (rank) {
    case 11: colours = {Palette::Blue, Palette::Red, Palette::Yellow}; break;
    case 12: colours = {Palette::Red, Palette::White, Palette::Blue}; break;
    default: colours = {Palette::Red, Palette::Blue, Palette::Yellow}; break;
    }
    // The two suits of a colour swap robe and lining, so that no two courts look alike.
    if (suit == Cards::Clubs || suit == Cards::Diamonds)
        std::swap(colours.robe, rank == Cards::Queen ? colours.trim : colours.lining);
    return colours;
}

// The sprites are built on the first call and live until the program ends, so the returned
// reference stays valid. They differ in height: jack 19 rows, queen 20, king 22 because of the
// beard. Any rank other than jack and queen gets the king.
const PixelSprite &Head(int rank)
{
    static const PixelSprite jack{
        "...........rr....",
        "..........rr.....",
        ".....bbbbbrbb....",
        "...bbbbbbbbbbbb..",
        "..bbbbbbbbbbbbbb.",
        ".kyyyyyyyyyyyyyk.",
        "..mkkkkkkkkkkkm..",
        "..mkwwwwwwwwwkm..",
        "..mkwkkwwwkkwkm..",
        "..mkwwwwwwwwwkm..",
        "..mkwwkwwwkwwkm..",
        "..mkwwwwkwwwwkm..",
        "..mkwwwwkwwwwkm..",
        "..mkwwwkkwwwwkm..",
        "..mmkwwwwwwwkmm..",
        "...mkwkwwwkwkm...",
        "....kwwkkkwwk....",
        ".....kwwwwwk.....",
        "......kkkkk......",
    };
    static const PixelSprite queen{
        "......y.y.y......",
        "......yyyyy......",
        ".....yryyyry.....",
        "....yyyyyyyyy....",
        "...yykkkkkkkyy...",
        "..yykwwwwwwwkyy..",
        "..yykwwwwwwwkyy..",
        "..yykwkkwkkwkyy..",
        "..yykwwwwwwwkyy..",
        "..yykwkwwwkwkyy..",
        "..yykwwwkwwwkyy..",
        "..yykwwwkwwwkyy..",
        "..yykwwkkwwwkyy..",
        "..yykwwwwwwwkyy..",
        "..yykwwrrrwwkyy..",
        "..yyykwwwwwkyyy..",
        ".yyyyykkkkkyyyyy.",
        ".yyyyy.....yyyyy.",
        "yyyyy.......yyyyy",
        "yyyy.........yyyy",
    };
    static const PixelSprite king{
        ".y......y......y.",
        ".yy....yyy....yy.",
        ".yyy..yyyyy..yyy.",
        ".yyyyyyyyyyyyyyy.",
        ".yrybyyyryyybyry.",
        ".yyyyyyyyyyyyyyy.",
        ".kkkkkkkkkkkkkkk.",
        ".ekwwwwwwwwwwwke.",
        ".ekwwwwwwwwwwwke.",
        ".ekwkkkwwwkkkwke.",
        ".ekwwkwwwwwkwwke.",
        ".ekwwwwwkwwwwwke.",
        ".ekwwwwwkwwwwwke.",
        ".ekwwwwkkwwwwwke.",
        ".ekweeeeeeeeewke.",
        ".ekeeewkkkweeeke.",
        ".eeeeeewwweeeeee.",
        "..eeeeeeeeeeeee..",
        "...eeeeeeeeeee...",
        "....eeeeeeeee....",
        ".....eeeeeee.....",
        "......eeeee......",
    };
    return rank == Cards::Jack ? jack : (rank == Cards::Queen ? queen : king);
}

QColor C(int index)
{
    return QColor(Palette::Rgb(index));
}

// Pen and brush stay set for whatever is drawn next. Code that draws plain lines or points
// afterwards has to set its own pen first, or they come out black.
void Outlined(QPainter &painter, int fill)
{
    painter.setPen(QPen(C(Palette::Black), 1));
    painter.setBrush(C(fill));
}

// Shoulders and robe from under the head down to the middle of the card.
void DrawBody(QPainter &painter, int rank, const Colours &colours)
{
    // The king's head reaches down to row 31, so his shoulders start two rows lower than those of
    // the others.
    const int shoulder = rank == Cards::King ? 31 : 29;
    QPolygon robe;
    // Symmetric about column 35 and as wide as FigureArea, from 14 to 56.
    robe << QPoint(14, FigureBottom) << QPoint(14, shoulder + 8) << QPoint(19, shoulder + 3) << QPoint(27, shoulder)
         << QPoint(43, shoulder) << QPoint(51, shoulder + 3) << QPoint(56, shoulder + 8) << QPoint(56, FigureBottom);
    Outlined(painter, colours.robe);
    painter.drawPolygon(robe);

    // Front panel with trim down both edges.
    QPolygon panel;
    panel << QPoint(30, shoulder + 1) << QPoint(40, shoulder + 1) << QPoint(43, FigureBottom) << QPoint(27, FigureBottom);
    Outlined(painter, colours.lining);
    painter.drawPolygon(panel);
    painter.setPen(QPen(C(colours.trim), 1));
    // Both lines run one pixel outside the panel, so its black outline remains visible beside the
    // trim.
    painter.drawLine(29, shoulder + 3, 26, FigureBottom);
    painter.drawLine(41, shoulder + 3, 44, FigureBottom);
    // Cuffs where the hands come out of the robe.
    Outlined(painter, colours.trim);
    // Row 42 is also the last row of the hand that DrawCourt places at row 38, so hand and cuff
    // join. The hand is drawn later and lies on top.
    painter.drawRect(QRect(15, 42, 9, 2));
    if (rank == Cards::King)
        painter.drawRect(QRect(44, 42, 8, 2));

    if (rank == Cards::King) {
        // Ermine collar over the shoulders.
        Outlined(painter, Palette::White);
        painter.drawRect(QRect(22, shoulder - 1, 26, 4));
        painter.setPen(QPen(C(Palette::Black), 1));
        // x alternates between even and odd at a step of 3, so the spots jump between two rows:
        // with shoulder at 31, x = 24 gives row 32 and x = 27 gives row 31.
        for (int x = 24; x < 48; x += 3)
            painter.drawPoint(x, shoulder + 1 - (x % 2));
        // Buttons down the panel.
        painter.setPen(QPen(C(Palette::Yellow), 1));
        // Ends before row 44 to stay clear of the dividing line, which passes column 35 at 47.5.
        for (int y = shoulder + 6; y < 44; y += 4)
            painter.drawPoint(35, y);
    } else if (rank == Cards::Queen) {
        // Square neckline and a golden necklace.
        Outlined(painter, Palette::White);
        painter.drawRect(QRect(30, shoulder - 1, 10, 5));
        painter.setPen(QPen(C(Palette::Yellow), 1));
        // Runs along the lower edge of the neckline and replaces its black outline with yellow.
        painter.drawLine(31, shoulder + 4, 39, shoulder + 4);
        painter.setPen(QPen(C(Palette::Red), 1));
        painter.drawPoint(35, shoulder + 5);
        // Lacing across the bodice.
        painter.setPen(QPen(C(colours.trim), 1));
        for (int y = shoulder + 8; y < 44; y += 3)
            painter.drawLine(32, y, 38, y);
    } else {
        // Pleated white collar and a striped tunic.
        painter.setPen(QPen(C(colours.trim), 1));
        for (int y = shoulder + 4; y < FigureBottom; y += 3)
            painter.drawLine(31, y, 39, y);
        QPolygon collar;
        collar << QPoint(24, shoulder - 1) << QPoint(46, shoulder - 1) << QPoint(42, shoulder + 3) << QPoint(28, shoulder + 3);
        Outlined(painter, Palette::White);
        painter.drawPolygon(collar);
        painter.setPen(QPen(C(Palette::Black), 1));
        for (int x = 29; x <= 41; x += 3)
            painter.drawLine(x, shoulder, x, shoulder + 2);
    }
}

void DrawHand(QImage &card, int x, int y)
{
    static const PixelSprite hand{".kkkk.", "kwwwwk", "kkkkwk", "kwwwwk", ".kkkk."};
    hand.Draw(card, x, y, Palette::Black);
}

void DrawAttribute(QPainter &painter, int rank)
{
    if (rank == Cards::King) {
        // Sword held upright on the right.
        Outlined(painter, Palette::Silver);
        QPolygon blade;
        blade << QPoint(48, 10) << QPoint(50, 13) << QPoint(50, 35) << QPoint(46, 35) << QPoint(46, 13);
        painter.drawPolygon(blade);
        painter.setPen(QPen(C(Palette::White), 1));
        painter.drawLine(47, 14, 47, 34);
        Outlined(painter, Palette::Yellow);
        painter.drawRect(QRect(42, 35, 12, 2));
        painter.drawRect(QRect(47, 38, 2, 9));
        // Sceptre in the other hand.
        painter.drawRect(QRect(20, 25, 2, 32));
        // Shaft and knob still use the yellow fill and black outline set for the sword's hilt.
        painter.drawEllipse(QRect(18, 20, 6, 6));
        painter.setPen(QPen(C(Palette::Red), 1));
        painter.drawPoint(21, 23);
    } else if (rank == Cards::Queen) {
        // A red flower on a long stem.
        painter.setPen(QPen(C(Palette::Green), 1));
        // The stem comes first so that leaves and blossom cover it. Its lower end at row 40
        // disappears in the hand, which takes up rows 38 to 42.
        painter.drawLine(20, 20, 21, 40);
        Outlined(painter, Palette::Lime);
        painter.drawEllipse(QRect(21, 27, 5, 3));
        painter.drawEllipse(QRect(15, 31, 5, 3));
        Outlined(painter, Palette::Red);
        painter.drawEllipse(QRect(15, 13, 10, 9));
        painter.setPen(QPen(C(Palette::Maroon), 1));
        // Angles are in sixteenths of a degree, so this is a full circle. An arc is not filled,
        // which keeps the red of the blossom.
        painter.drawArc(QRect(17, 15, 6, 5), 0, 360 * 16);
        Outlined(painter, Palette::Yellow);
        painter.drawRect(QRect(19, 16, 2, 2));
    } else {
        // Halberd on the left.
        Outlined(painter, Palette::Olive);
        painter.drawRect(QRect(19, 12, 2, 46));
        Outlined(painter, Palette::Silver);
        QPolygon axe;
        axe << QPoint(21, 14) << QPoint(26, 11) << QPoint(27, 13) << QPoint(27, 22) << QPoint(26, 24) << QPoint(21, 21);
        painter.drawPolygon(axe);
        QPolygon spike;
        spike << QPoint(19, 14) << QPoint(15, 17) << QPoint(19, 19);
        painter.drawPolygon(spike);
        QPolygon point;
        // The tip at row 7 lies above the clip area, which starts at row 9, so the point is cut
        // off by the frame.
        point << QPoint(18, 12) << QPoint(20, 7) << QPoint(22, 12);
        painter.drawPolygon(point);
    }
}

} // namespace

// Overwrites everything inside the frame, so anything drawn there earlier is lost; corner indices
// belong outside it or after this call. The card must be 71 x 96 pixels.
void DrawCourt(QImage &card, int rank, int suit)
{
    const Colours colours = SchemeFor(rank, suit);
    QImage figure = CardCanvas::Blank(Palette::White);
    {
        // The block ends the painter before the sprites are drawn into the same image directly.
        QPainter painter(&figure);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setClipRect(FigureArea);
        DrawBody(painter, rank, colours);
        DrawAttribute(painter, rank);
    }
    Head(rank).Draw(figure, HeadLeft, HeadTop, Palette::Black);
    // Every figure grips its attribute with the hand on the left, the king his sword too.
    DrawHand(figure, rank == Cards::Queen ? 18 : 17, 38);
    if (rank == Cards::King)
        DrawHand(figure, 45, 38);
    // The suit sign on the side the figure leaves free.
    const int signLeft = rank == Cards::King ? 16 : 48;
    Glyphs::SmallSuit(suit).Draw(figure, signLeft, 11, Faces::SuitColour(suit));

    const double centreX = (CardCanvas::Width - 1) / 2.0;
    const double centreY = (CardCanvas::Height - 1) / 2.0;
    // The frame spans columns 13 to 57 and rows 8 to 87. As 13 + 57 = 70 and 8 + 87 = 95, a half
    // turn maps it onto itself, and every pixel looked up in the figure lies inside it too.
    for (int x = Frame.left() + 1; x < Frame.right(); ++x) {
        const double split = centreY + SplitSlope * (x - centreX);
        for (int y = Frame.top() + 1; y < Frame.bottom(); ++y) {
            QRgb pixel;
            // Must come before the comparison with split, since this row is also above it. The
            // third case paints the same line as seen from the turned figure, so that both halves
            // match exactly. At x = 14 split is 54.85: row 54 is black here, and row 55 is black
            // there because its partner is row 40 at x = 56, where split is 40.15.
            if (y == int(std::floor(split)))
                pixel = Palette::Rgb(Palette::Black);
            else if (y < split)
                pixel = figure.pixel(x, y);
            else if (CardCanvas::Height - 1 - y == int(std::floor(centreY + SplitSlope * (CardCanvas::Width - 1 - x - centreX))))
                pixel = Palette::Rgb(Palette::Black);
            else
                pixel = figure.pixel(CardCanvas::Width - 1 - x, CardCanvas::Height - 1 - y);
            card.setPixel(x, y, pixel);
        }
    }
    // The loops leave out the border pixels, so the frame is drawn separately.
    CardCanvas::FrameRect(card, Frame, Palette::Black);
}

} // namespace Courts
