// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/cardstore.h"
#include "cards/tplayingcard.h"
#include "tests/fixtures/testpictures.h"

#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// qRgb gives an opaque value, as pixel() does on a Format_RGB32 image, so the two can be compared
// without masking alpha.
const QRgb TableGreen = qRgb(0, 128, 0);

// A green table with one card on it, shown on the headless screen.
struct Table {
    Table()
    {
        Surface.resize(200, 260);
        QPalette palette = Surface.palette();
        palette.setColor(QPalette::Window, QColor(TableGreen));
        Surface.setPalette(palette);
        Surface.setAutoFillBackground(true);
        Card = new TPlayingCard(&Surface);
        // CardOnTable repeats this corner, 13 and 17, in its rectangle and pixel checks; change
        // them together.
        Card->SetLeft(13);
        Card->SetTop(17);
    }

    // QImage's comparison also compares formats, so the grab is brought to the RGB32 of the
    // expected images.
    QImage Grab() { return Surface.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QWidget Surface;
    TPlayingCard *Card;
};

// Counts its paints.
class CountingCard : public TPlayingCard
{
public:
    using TPlayingCard::TPlayingCard;

    int Paints = 0;

protected:
    void Paint() override
    {
        ++Paints;
        TPlayingCard::Paint();
    }
};

} // namespace

class TestTPlayingCardPaint : public TLoadedPicturesTest
{
    Q_OBJECT

private slots:
    void CardOnTable_data();
    void CardOnTable();
    void EmptyStorePaintsNothing();
    void WriteLeadsToALaterPaint();
};

void TestTPlayingCardPaint::CardOnTable_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("show");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("selected");

    // 71 x 96 is the size of the test pictures, so 120 x 185 makes the drawing scale them.
    for (const QSize size : {QSize(71, 96), QSize(120, 185)}) {
        const QByteArray at = QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
        for (const bool selected : {false, true}) {
            const char *how = selected ? "selected" : "plain";
            QTest::addRow("face 30, %s, %s", at.constData(), how) << size << QStringLiteral("soFace") << 30 << selected;
            QTest::addRow("tool 2, %s, %s", at.constData(), how) << size << QStringLiteral("soTool") << 2 << selected;
            QTest::addRow("back 5, %s, %s", at.constData(), how) << size << QStringLiteral("soBack") << 5 << selected;
        }
    }
}

void TestTPlayingCardPaint::CardOnTable()
{
    QFETCH(QSize, size);
    QFETCH(QString, show);
    QFETCH(int, index);
    QFETCH(bool, selected);

    Table table;
    table.Card->SetWidth(size.width());
    table.Card->SetHeight(size.height());
    table.Card->setProperty("Show", show);
    // All three indices are set whatever is shown, and they differ, so a card that used the wrong
    // one would draw another picture. They must match the indices in the data rows.
    table.Card->SetFaceIndex(30);
    table.Card->SetToolIndex(2);
    table.Card->SetBackIndex(5);
    table.Card->SetSelected(selected);
    table.Surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table.Surface));

    // What the drawing routine gives on a readable green surface.
    QImage expected(table.Surface.size(), QImage::Format_RGB32);
    expected.fill(TableGreen);
    TCanvas canvas(&expected);
    // Right and Bottom lie one past the last pixel: at 71 x 96 the rectangle ends at 84, 113 and
    // its last pixel is 83, 112.
    const TRect rect = Rect(13, 17, 13 + size.width(), 17 + size.height());
    if (show == QLatin1String("soFace"))
        DrawFace(index, canvas, rect, selected);
    else if (show == QLatin1String("soTool"))
        DrawTool(index, canvas, rect, selected);
    else
        DrawBack(index, canvas, rect, selected);

    const QImage grabbed = table.Grab();
    // These three checks don't depend on the drawing routines. Without them the image comparison
    // would also pass if the card and the routine both drew nothing, or both filled the corners.
    QCOMPARE(grabbed.pixel(13, 17), TableGreen);
    QCOMPARE(grabbed.pixel(rect.Right - 1, rect.Bottom - 1), TableGreen);
    QVERIFY(grabbed.pixel(13 + size.width() / 2, 17 + size.height() / 2) != TableGreen);
    QCOMPARE(grabbed, expected);
}

void TestTPlayingCardPaint::EmptyStorePaintsNothing()
{
    Table table;
    table.Surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table.Surface));
    // The pictures go after the window is exposed; the grab then renders the card again with none
    // to draw, and bare table must remain.
    FreeCardBitmaps();

    QImage green(table.Surface.size(), QImage::Format_RGB32);
    green.fill(TableGreen);
    QCOMPARE(table.Grab(), green);
}

void TestTPlayingCardPaint::WriteLeadsToALaterPaint()
{
    Table table;
    auto *card = new CountingCard(&table.Surface);
    table.Surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table.Surface));
    // The paint caused by showing the window has to be over before the count is reset, or it could
    // pass for the one caused by the write.
    QTRY_VERIFY(card->Paints > 0);

    card->Paints = 0;
    card->SetFaceIndex(30);
    // No events are processed between the write and this check, so a count above zero would mean
    // that the setter painted directly. The wait below runs the event loop and lets the pending
    // paint arrive.
    QCOMPARE(card->Paints, 0);
    QTRY_VERIFY(card->Paints > 0);
}

QTEST_MAIN(TestTPlayingCardPaint)
#include "test_tplayingcardpaint.moc"
