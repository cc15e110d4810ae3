#include "courts.h"
#include "cardcanvas.h"
#include "faces.h"
#include "glyphs.h"
#include "palette.h"
#include "pixelsprite.h"

#include <QPainter>
#include <QPolygon>

namespace Courts {

namespace {

const QRect Frame(13, 8, 45, 80);
// The upper figure; the lower one is the same turned about the centre.
const QRect UpperHalf(14, 9, 43, 39);

struct Colours
{
    int robe;
    int lining;
    int trim;
};

Colours SchemeFor(int suit)
{
    switch (suit) {
    case Glyphs::Clubs: return {Palette::Blue, Palette::Red, Palette::Yellow};
    case Glyphs::Diamonds: return {Palette::Red, Palette::Blue, Palette::Yellow};
    case Glyphs::Hearts: return {Palette::Red, Palette::Yellow, Palette::Blue};
    default: return {Palette::Navy, Palette::Red, Palette::Yellow};
    }
}

const PixelSprite &Head(int rank)
{
    static const PixelSprite jack{
        "...........r...",
        "..........rr...",
        "....bbbbbrr....",
        "...bbbbbbbbb...",
        "..bbbbbbbbbbb..",
        ".kyyyyyyyyyyyk.",
        "..kmkkkkkkkmk..",
        "..kmwwwwwwwmk..",
        "..kmkkwwwkkmk..",
        "..kmwkwwwkwmk..",
        "..kmwwwkwwwmk..",
        "..kmwwwkwwwmk..",
        "...kwwkkwwwk...",
        "...kwwwwwwwk...",
        "...kwwkkkwwk...",
        "....kwwwwwk....",
        ".....kkkkk.....",
    };
    static const PixelSprite queen{
        "....y..y..y....",
        "....yyyyyyy....",
        "....yrywyry....",
        "...yyyyyyyyy...",
        "..yykkkkkkkyy..",
        "..ykwwwwwwwky..",
        ".yykwkkwkkwkyy.",
        ".yykwwwwwwwkyy.",
        ".yykwkwwwkwkyy.",
        ".yykwwwkwwwkyy.",
        ".yykwwwkwwwkyy.",
        ".yykwwwwwwwkyy.",
        ".yykwwrrrwwkyy.",
        ".yyykwwwwwkyyy.",
        ".yyyykkkkkyyyy.",
        ".yyyyy...yyyyy.",
        "..yyy.....yyy..",
    };
    static const PixelSprite king{
        "..y....y....y..",
        "..yy..yyy..yy..",
        "..yyyyyryyyyy..",
        "..yrwyyyyywry..",
        "..yyyyyyyyyyy..",
        "..kkkkkkkkkkk..",
        "..kwwwwwwwwwk..",
        ".kwkkkwwwkkkwk.",
        ".kwwkwwwwwkwwk.",
        "..kwwwwkwwwwk..",
        "..kwwwwkwwwwk..",
        "..kwwwkkkwwwk..",
        "..keekkkkkeek..",
        "..keeewwweeek..",
        "..keeekkkeeek..",
        "...keeeeeeek...",
        "....keeeeek....",
        ".....keeek.....",
        "......kkk......",
    };
    return rank == 11 ? jack : (rank == 12 ? queen : king);
}

QColor C(int index)
{
    return QColor(Palette::Rgb(index));
}

void DrawRobe(QPainter &painter, int rank, const Colours &scheme, int neckY)
{
    painter.setPen(QPen(C(Palette::Black), 1));
    // Shoulders and body down to the middle of the card.
    QPolygon body;
    body << QPoint(15, 47) << QPoint(16, neckY + 6) << QPoint(22, neckY + 2) << QPoint(30, neckY)
         << QPoint(40, neckY) << QPoint(48, neckY + 2) << QPoint(54, neckY + 6) << QPoint(55, 47);
    painter.setBrush(C(scheme.robe));
    painter.drawPolygon(body);
    // A front panel in the lining colour with a trim border.
    QPolygon panel;
    panel << QPoint(30, neckY + 1) << QPoint(40, neckY + 1) << QPoint(43, 47) << QPoint(27, 47);
    painter.setBrush(C(scheme.lining));
    painter.drawPolygon(panel);
    painter.setPen(QPen(C(scheme.trim), 1));
    for (int y = neckY + 4; y <= 46; y += 4)
        painter.drawLine(QPoint(31, y), QPoint(39, y));

    painter.setPen(QPen(C(Palette::Black), 1));
    if (rank == 13) {
        // Ermine collar.
        painter.setBrush(C(Palette::White));
        painter.drawRect(QRect(21, neckY - 1, 28, 4));
        for (int x = 23; x < 48; x += 4)
            painter.drawPoint(x, neckY + 1);
    } else if (rank == 12) {
        // Low neckline and a string of pearls.
        painter.setBrush(C(Palette::White));
        painter.drawChord(QRect(28, neckY - 5, 14, 10), 180 * 16, 180 * 16);
        painter.setPen(QPen(C(Palette::Yellow), 1));
        for (int x = 30; x <= 40; x += 2)
            painter.drawPoint(x, neckY + 2 + (x == 30 || x == 40 ? -1 : 0));
    } else {
        // Pleated collar.
        painter.setBrush(C(Palette::White));
        QPolygon collar;
        collar << QPoint(25, neckY) << QPoint(45, neckY) << QPoint(41, neckY + 4) << QPoint(29, neckY + 4);
        painter.drawPolygon(collar);
        for (int x = 29; x <= 41; x += 3)
            painter.drawLine(QPoint(x, neckY + 1), QPoint(x, neckY + 3));
    }
}

void DrawAttribute(QPainter &painter, int rank)
{
    painter.setPen(QPen(C(Palette::Black), 1));
    if (rank == 13) {
        // Sword held upright beside the head.
        painter.setBrush(C(Palette::Silver));
        painter.drawRect(QRect(49, 11, 3, 26));
        painter.setBrush(C(Palette::Yellow));
        painter.drawRect(QRect(46, 36, 9, 2));
        painter.drawRect(QRect(49, 39, 3, 6));
        painter.setBrush(C(Palette::White));
        painter.drawRect(QRect(46, 42, 9, 4));
    } else if (rank == 12) {
        // A flower on a long stem.
        painter.setPen(QPen(C(Palette::Green), 1));
        painter.drawLine(QPoint(21, 18), QPoint(23, 44));
        painter.setPen(QPen(C(Palette::Black), 1));
        painter.setBrush(C(Palette::Red));
        painter.drawEllipse(QRect(17, 12, 8, 7));
        painter.setBrush(C(Palette::Yellow));
        painter.drawRect(QRect(20, 14, 2, 2));
        painter.setBrush(C(Palette::Green));
        painter.drawEllipse(QRect(23, 26, 4, 3));
        painter.setBrush(C(Palette::White));
        painter.drawRect(QRect(20, 41, 6, 5));
    } else {
        // Halberd.
        painter.setBrush(C(Palette::Olive));
        painter.drawRect(QRect(19, 16, 2, 30));
        painter.setBrush(C(Palette::Silver));
        QPolygon blade;
        blade << QPoint(20, 10) << QPoint(23, 15) << QPoint(26, 15) << QPoint(26, 21) << QPoint(21, 20);
        painter.drawPolygon(blade);
        painter.setBrush(C(Palette::White));
        painter.drawRect(QRect(17, 41, 6, 5));
    }
}

} // namespace

void DrawCourt(QImage &card, int rank, int suit)
{
    const Colours scheme = SchemeFor(suit);
    const PixelSprite &head = Head(rank);
    const int headTop = 10;
    const int neckY = headTop + head.Height();
    {
        QPainter painter(&card);
        painter.setRenderHint(QPainter::Antialiasing, false);
        DrawRobe(painter, rank, scheme, neckY);
        DrawAttribute(painter, rank);
    }
    head.Draw(card, 28, headTop, Palette::Black);
    Glyphs::SmallSuit(suit).Draw(card, 15, 10, Faces::SuitColour(suit));
    CardCanvas::MirrorHalf(card, UpperHalf);
    CardCanvas::FrameRect(card, Frame, Palette::Black);
    // The line between the two figures.
    for (int x = Frame.left(); x <= Frame.right(); ++x)
        CardCanvas::Set(card, x, 47, Faces::SuitColour(suit));
}

} // namespace Courts
