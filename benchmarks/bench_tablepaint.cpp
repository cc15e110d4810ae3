// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/cardstore.h"
#include "cards/tplayingcard.h"
#include "table/torvak.h"
#include "tests/fixtures/ttablewindow.h"

#include <QImage>
#include <QTest>

#include <array>
#include <memory>

// A whole paint of the table window with its ten cards face up, against the same window with
// its cards hidden.
class BenchTablePaint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void Paint_data();
    void Paint();

private:
    // Filled before the first row and emptied after the last, so all rows share one loaded store.
    std::unique_ptr<TCardBitmapsScope> FCardBitmaps;
};

void BenchTablePaint::initTestCase()
{
    FCardBitmaps = std::make_unique<TCardBitmapsScope>();
}

void BenchTablePaint::cleanupTestCase()
{
    FCardBitmaps.reset();
}

void BenchTablePaint::Paint_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("cards");

    // The row name doubles as the snapshot's file name, its space turned into a hyphen: "cards
    // 1024" is saved as cards-1024.png.
    QTest::newRow("cards 1024") << QSize(1024, 768) << true;
    QTest::newRow("empty 1024") << QSize(1024, 768) << false;
    QTest::newRow("cards 1920") << QSize(1920, 1080) << true;
    QTest::newRow("empty 1920") << QSize(1920, 1080) << false;
    QTest::newRow("cards 3840") << QSize(3840, 2160) << true;
    QTest::newRow("empty 3840") << QSize(3840, 2160) << false;
}

void BenchTablePaint::Paint()
{
    QFETCH(QSize, screen);
    QFETCH(bool, cards);

    // Local to the row, so the window and its cards are destroyed before cleanupTestCase frees the
    // pictures they draw from.
    const TTableWindow window(screen.width());
    TForm1 *form = &window.Form();
    form->resize(screen);

    // A dealt table: two rows of different faces.
    constexpr std::array<int, 10> faces{38, 40, 10, 26, 1, 47, 13, 27, 52, 21};
    // The first ten components must be the cards: if a cast fails, QVERIFY ends the row before
    // anything is measured.
    for (int position = 0; position < 10; ++position) {
        auto *card = qobject_cast<TPlayingCard *>(form->Components(position));
        QVERIFY(card);
        // The number packs rank and suit: 38 is 12 + 13 x 2, the queen of hearts.
        card->SetFaceIndex(faces[position]);
        card->SetShow(soFace);
        card->SetVisible(cards);
    }

    QImage surface(screen, QImage::Format_RGB32);
    // An unmeasured first paint: card pictures are read from the resources when first used, and
    // that cost would otherwise fall into the benchmark.
    form->render(&surface);
    if (qEnvironmentVariableIsSet("TORVAK_BENCH_SNAPSHOTS"))
        surface.save(QStringLiteral("%1/%2.png").arg(qEnvironmentVariable("TORVAK_BENCH_SNAPSHOTS"), QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));

    QBENCHMARK {
        form->render(&surface);
    }
}

QTEST_MAIN(BenchTablePaint)
#include "bench_tablepaint.moc"
