// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cardart/contactsheet.h"

#include <QFont>
#include <QPainter>

namespace ContactSheet {

namespace {

// Arranges all pictures in a labelled grid, twelve to a row, and puts the chosen ones enlarged in
// a single row below. Build works out the sheet size first, then paints the grid, then looks up
// each enlarged name among the entries and has OnTable stretch and cut it.
constexpr int Columns = 12;
constexpr int Gap = 8;
constexpr int Label = 14;
constexpr int CardWidth = 71;
constexpr int CardHeight = 96;
constexpr int TableWidth = 120;
constexpr int TableHeight = 185;
const QColor Felt(0, 128, 0);

// Nearest-neighbour stretch through the mask, as the game draws a card on the table.
QImage OnTable(const QImage &picture, const QImage &mask, const QColor &background)
{
    const QImage card = picture.convertToFormat(QImage::Format_RGB32).scaled(TableWidth, TableHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Picture and mask go through the same nearest-neighbour scaling, so their pixels still match.
    // Smooth scaling would turn the mask's edges grey, and the test for exactly 0 would miss them.
    const QImage shape = mask.convertToFormat(QImage::Format_RGB32).scaled(TableWidth, TableHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QImage out = card;
    for (int y = 0; y < TableHeight; ++y)
        for (int x = 0; x < TableWidth; ++x)
            if (qRed(shape.pixel(x, y)) == 0)
                out.setPixel(x, y, background.rgb());
    return out;
}

} // namespace

QImage Build(const QList<Entry> &cards, const QStringList &enlarged, const QImage &mask)
{
    // Rounds up: 54 entries give (54 + 11) / 12 = 5 rows.
    const int rows = int((cards.size() + Columns - 1) / Columns);
    const int cellWidth = CardWidth + Gap;
    const int cellHeight = CardHeight + Label + Gap;
    const int width = Gap + Columns * cellWidth;
    const int largeColumns = int(enlarged.size());
    const int largeWidth = Gap + largeColumns * (TableWidth + Gap);
    // The enlarged row can be the wider one: eight cards need 8 + 8 * 128 = 1032 pixels against
    // 956 for the grid.
    const int sheetWidth = std::max(width, largeWidth);
    const int sheetHeight = Gap + rows * cellHeight + TableHeight + 2 * Gap;
    QImage sheet(sheetWidth, sheetHeight, QImage::Format_RGB32);
    sheet.fill(Felt);

    QPainter painter(&sheet);
    QFont font("DejaVu Sans");
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(Qt::white);
    for (int i = 0; i < cards.size(); ++i) {
        const int x = Gap + (i % Columns) * cellWidth;
        const int y = Gap + (i / Columns) * cellHeight;
        painter.drawImage(QPoint(x, y), cards[i].picture.convertToFormat(QImage::Format_RGB32));
        painter.drawText(QRect(x, y + CardHeight, CardWidth, Label), Qt::AlignCenter, cards[i].name);
    }
    const int top = Gap + rows * cellHeight + Gap;
    // A name without an entry leaves its place empty, and of several entries with the same name
    // the last one shows.
    for (int i = 0; i < enlarged.size(); ++i)
        for (const Entry &entry : cards)
            if (entry.name == enlarged[i])
                painter.drawImage(QPoint(Gap + i * (TableWidth + Gap), top), OnTable(entry.picture, mask, Felt));
    return sheet;
}

} // namespace ContactSheet
