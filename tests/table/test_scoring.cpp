// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/tplayingcard.h"
#include "table/torvak.h"
#include "tests/fixtures/ttablefixture.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/tlabel.h"

#include <QTest>

// Faces: value + 13 x suit, suits clubs, diamonds, hearts, spades; 0 and 53 the jokers.
class TestScoring : public QObject
{
    Q_OBJECT

private slots:
    void StartingCards();
    void RowsAsTheyLie_data();
    void RowsAsTheyLie();
    void ScoreHandRange_data();
    void ScoreHandRange();
};

void TestScoring::StartingCards()
{
    // Player 1: a king and four aces; player 2: five aces, which score nothing. All face down.
    TTableFixture table;
    // Scoring works without a deal, on the cards the window starts with.
    table.ClickAt(table.Form().Button4->geometry().center());

    QCOMPARE(table.Form().Label1->Caption(), QStringLiteral("Punkte = 100"));
    QCOMPARE(table.Form().Label2->Caption(), QStringLiteral("Punkte = 0"));
    // Scoring reads the faces without turning the cards over.
    QCOMPARE(table.Shows(), QStringLiteral("BBBBB BBBBB"));
}

void TestScoring::RowsAsTheyLie_data()
{
    QTest::addColumn<QList<int>>("faces"); // positions 0..9
    QTest::addColumn<QString>("player1");
    QTest::addColumn<QString>("player2");

    // By the numbering, 26 is the king of diamonds, 38 the queen of hearts, 50 the jack of spades
    // and 10 the ten of clubs, so with the ace of clubs player 1 has the top run.
    QTest::newRow("ace to ten, king to nine, mixed suits")
        << QList<int>{1, 26, 38, 50, 10, 13, 25, 37, 49, 9} << "Punkte = 200"
        << "Punkte = 170";
    QTest::newRow("queen to eight, full house")
        << QList<int>{12, 24, 36, 48, 8, 13, 26, 39, 51, 12} << "Punkte = 140"
        << "Punkte = 70";
    // Player 1's five cards are all clubs, which earns nothing by itself.
    QTest::newRow("one suit without a run, two pairs")
        << QList<int>{1, 8, 9, 10, 11, 1, 14, 13, 26, 8} << "Punkte = 0"
        << "Punkte = 40";
    // By the formula alone 53 would come out as an ace; paired with the ace at position 9 it would
    // raise player 2 from 50 to 70.
    QTest::newRow("jokers count nowhere")
        << QList<int>{0, 1, 14, 27, 40, 53, 13, 26, 39, 1} << "Punkte = 100"
        << "Punkte = 50";
}

void TestScoring::RowsAsTheyLie()
{
    QFETCH(QList<int>, faces);
    QFETCH(QString, player1);
    QFETCH(QString, player2);

    TTableFixture table;
    // Setting the faces directly bypasses the deck, so hands can hold jokers and the same card
    // twice.
    for (int p = 0; p <= 9; ++p)
        table.Card(p)->SetFaceIndex(faces[p]);
    table.Form().Button4Click(nullptr);
    QCOMPARE(table.Form().Label1->Caption(), player1);
    QCOMPARE(table.Form().Label2->Caption(), player2);

    // Scoring changes nothing: again, the same texts.
    table.Form().Button4Click(nullptr);
    QCOMPARE(table.Form().Label1->Caption(), player1);
    QCOMPARE(table.Faces(0, 9), faces);
}

void TestScoring::ScoreHandRange_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("points");

    // The window's starting cards: king of diamonds, then nine aces of clubs.
    QTest::newRow("0 to 4") << 0 << 4 << 100;
    QTest::newRow("5 to 9, five aces") << 5 << 9 << 0;
    QTest::newRow("one position") << 3 << 3 << 0;
    // Both ends count: positions 0, 1 and 2 hold a king and two aces.
    QTest::newRow("0 to 2, a pair") << 0 << 2 << 20;
    // An empty range scores 0 rather than being turned round.
    QTest::newRow("last below first") << 4 << 0 << 0;
}

void TestScoring::ScoreHandRange()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, points);

    TTableFixture table;
    // Starts at a value no row expects, so a result of 0 proves that ScoreHand overwrites the
    // variable and doesn't add to it or leave it alone.
    quint8 Points = 99;
    table.Form().ScoreHand(quint8(first), quint8(last), Points);
    QCOMPARE(int(Points), points);
}

QTEST_MAIN(TestScoring)
#include "test_scoring.moc"
