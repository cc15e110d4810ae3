// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/tplayingcard.h"
#include "table/tdeck.h"
#include "table/torvak.h"
#include "table/trandomsource.h"
#include "tests/fixtures/ttablefixture.h"
#include "toolkit/controls/tbutton.h"

#include <QTest>

namespace {

// Plays card exchanges on a real table window and checks which cards are marked, which faces
// change and what the deck and click counter hold afterwards. A test builds a TTableFixture,
// usually deals through Button1Click, marks cards by mouse clicks and exchanges them by clicking
// Button2. The form works on the globals Deck, RandomSource and ClickCount, so expected draws are
// made on copies taken between the deal and the exchange.
void ClickCard(const TTableFixture &table, int position)
{
    table.ClickAt(table.Card(position)->geometry().center());
}

void ClickButton(const TTableFixture &table, TButton *button)
{
    table.ClickAt(button->geometry().center());
}

// Lists positions in ascending order whatever the click order was, so expected lists must be
// ascending too.
QList<int> Marked(const TTableFixture &table)
{
    QList<int> marked;
    for (int p = 0; p <= 9; ++p)
        if (table.Card(p)->Selected())
            marked << p;
    return marked;
}

} // namespace

class TestExchange : public QObject
{
    Q_OBJECT

private slots:
    void CardClicks_data();
    void CardClicks();
    void ExchangeInPositionOrder();
    void ExchangedFaces_data();
    void ExchangedFaces();
    void ExchangeBeforeAnyGame();
    void MarkSurvivesNewGame();
};

void TestExchange::CardClicks_data()
{
    QTest::addColumn<QStringList>("clicks"); // position, "2" for a click, "d2" for a double-click
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<int>("clickCount");

    QTest::newRow("three on one card") << QStringList{"2", "2", "2"} << QList<int>{2} << 3;
    // A second click on a marked card leaves the mark on but still counts, so three clicks on card
    // 2 leave none for card 4.
    QTest::newRow("three on one card use up the allowance") << QStringList{"2", "2", "2", "4"} << QList<int>{2} << 3;
    QTest::newRow("a fourth card is ignored") << QStringList{"0", "1", "3", "4"} << QList<int>{0, 1, 3} << 3;
    QTest::newRow("a double-click counts once") << QStringList{"d1"} << QList<int>{1} << 1;
    QTest::newRow("player 2's cards take no clicks") << QStringList{"5", "9", "d7"} << QList<int>{} << 0;
}

void TestExchange::CardClicks()
{
    QFETCH(QStringList, clicks);
    QFETCH(QList<int>, marked);
    QFETCH(int, clickCount);

    TTableFixture table;
    table.Form().Button1Click(nullptr);
    for (const QString &click : clicks) {
        if (click.startsWith(QLatin1Char('d')))
            table.DoubleClickAt(table.Card(click.mid(1).toInt())->geometry().center());
        else
            ClickCard(table, click.toInt());
    }

    QCOMPARE(Marked(table), marked);
    QCOMPARE(int(ClickCount), clickCount);
}

void TestExchange::ExchangeInPositionOrder()
{
    TTableFixture table;
    table.Form().Button1Click(nullptr);
    const QList<int> dealt = table.Faces(0, 9);
    // The exchange goes on drawing from where the deal left off.
    TDeck deck = Deck;
    // Both are copies, so these trial draws leave the form's own deck and generator where the deal
    // put them.
    TRandomSource random = RandomSource;
    // Position 1 gets the first draw although card 3 is clicked first: replacements follow
    // position, not click order.
    const int forPosition1 = deck.Draw(random);
    const int forPosition3 = deck.Draw(random);

    ClickCard(table, 3);
    ClickCard(table, 1);
    ClickButton(table, table.Form().Button2);

    QList<int> expected = dealt;
    expected[1] = forPosition1;
    expected[3] = forPosition3;
    QCOMPARE(table.Faces(0, 9), expected);
    QVERIFY(!dealt.contains(forPosition1) && !dealt.contains(forPosition3));
    // Equal decks mean the exchange drew just two cards and put neither replaced card back.
    QCOMPARE(Deck, deck);
    QCOMPARE(Marked(table), QList<int>{});
    // Only two clicks were made, but the exchange sets the count to its limit of 3, which blocks
    // marking until the next deal.
    QCOMPARE(int(ClickCount), 3);
    QCOMPARE(table.Reseeds, 1);

    // Marking is over for this game, and a second exchange finds nothing to do.
    ClickCard(table, 0);
    ClickButton(table, table.Form().Button2);
    QCOMPARE(Marked(table), QList<int>{});
    QCOMPARE(table.Faces(0, 9), expected);
    QCOMPARE(Deck, deck);
}

void TestExchange::ExchangedFaces_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<QList<int>>("faces");

    // Worked out from the generator's rule: the draws go on after the deal's ten, the marked
    // positions take them from left to right.
    QTest::newRow("seed 12345, three marked") << 12345u << QList<int>{4, 1, 3} << QList<int>{21, 25, 49, 40, 35};
    // Position 0 takes the first card after the deal, 26, and position 2 the next, 8; 11, 9 and 23
    // are dealt cards that stay.
    QTest::newRow("seed 0, the ends") << 0u << QList<int>{2, 0} << QList<int>{26, 11, 8, 9, 23};
}

void TestExchange::ExchangedFaces()
{
    QFETCH(quint32, seed);
    QFETCH(QList<int>, marked);
    QFETCH(QList<int>, faces);

    TTableFixture table;
    // The seed must be in place before the deal, because the exchange only continues that
    // sequence.
    table.Seed = seed;
    table.Form().Button1Click(nullptr);
    for (int position : marked)
        ClickCard(table, position);
    ClickButton(table, table.Form().Button2);
    QCOMPARE(table.Faces(0, 4), faces);
}

void TestExchange::ExchangeBeforeAnyGame()
{
    // The deck is still empty: there is nothing to draw, and the exchange must still end.
    TTableFixture table;
    const QList<int> faces = table.Faces(0, 9);
    ClickCard(table, 0);
    QCOMPARE(Marked(table), QList<int>{0});

    ClickButton(table, table.Form().Button2);

    QCOMPARE(table.Faces(0, 9), faces);
    QCOMPARE(Marked(table), QList<int>{});
    QCOMPARE(int(ClickCount), 3);
    QVERIFY(Deck.IsEmpty());
}

void TestExchange::MarkSurvivesNewGame()
{
    TTableFixture table;
    table.Form().Button1Click(nullptr);
    ClickCard(table, 2);
    ClickCard(table, 2);

    // A new deal sets the count to 0 but keeps the mark on card 2, so three more clicks make four
    // marked cards.
    table.Form().Button1Click(nullptr);
    QCOMPARE(Marked(table), QList<int>{2});
    QCOMPARE(int(ClickCount), 0);

    ClickCard(table, 0);
    ClickCard(table, 1);
    ClickCard(table, 4);
    QCOMPARE(Marked(table), (QList<int>{0, 1, 2, 4}));
    QCOMPARE(int(ClickCount), 3);

    const QList<int> dealt = table.Faces(0, 9);
    ClickButton(table, table.Form().Button2);
    const QList<int> after = table.Faces(0, 9);
    for (int p : {0, 1, 2, 4})
        QVERIFY2(!dealt.contains(after[p]), qPrintable(QString::number(p)));
    QCOMPARE(after[3], dealt[3]);
    // The second deal starts again from all 28 cards; ten dealt and four exchanged leave 14.
    QCOMPARE(Deck.Count(), 28 - 10 - 4);
}

QTEST_MAIN(TestExchange)
#include "test_exchange.moc"
