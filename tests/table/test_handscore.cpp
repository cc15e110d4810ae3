// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/handscore.h"

#include <QTest>

// Ranks: 1 ace, 8..10, 11 jack, 12 queen, 13 king; 0 a joker.
class TestHandScore : public QObject
{
    Q_OBJECT

private slots:
    void ScoreRanks_data();
    void ScoreRanks();
};

void TestHandScore::ScoreRanks_data()
{
    QTest::addColumn<QList<int>>("ranks");
    QTest::addColumn<int>("points");

    // The cards of a run may come in any order.
    QTest::newRow("ace to ten") << QList<int>{10, 1, 12, 13, 11} << 200;
    QTest::newRow("king to nine") << QList<int>{9, 13, 10, 12, 11} << 170;
    QTest::newRow("queen to eight") << QList<int>{12, 8, 11, 9, 10} << 140;
    QTest::newRow("four of a kind") << QList<int>{1, 13, 1, 1, 1} << 100;
    // Groups add up: three kings give 50 and two queens 20, together 70.
    QTest::newRow("full house") << QList<int>{13, 12, 13, 12, 13} << 70;
    QTest::newRow("three of a kind") << QList<int>{8, 8, 9, 8, 1} << 50;
    QTest::newRow("two pairs") << QList<int>{11, 10, 10, 1, 11} << 40;
    QTest::newRow("one pair") << QList<int>{9, 12, 1, 9, 8} << 20;
    QTest::newRow("ace, eight to jack: no lower run") << QList<int>{1, 8, 9, 10, 11} << 0;
    QTest::newRow("ace, king to nine") << QList<int>{1, 13, 12, 11, 9} << 0;
    // A group scores for exactly two, three or four cards, so a fifth ace takes the points away
    // instead of adding some.
    QTest::newRow("five of one rank") << QList<int>{1, 1, 1, 1, 1} << 0;
    QTest::newRow("joker counts nowhere") << QList<int>{0, 1, 1, 1, 13} << 50;
    QTest::newRow("joker breaks a run") << QList<int>{0, 13, 12, 11, 10} << 0;
    QTest::newRow("out of range values count nowhere") << QList<int>{14, -1, 255, 2, 2} << 20;
    QTest::newRow("no cards") << QList<int>{} << 0;
    // A run needs each of its ranks exactly once: a sixth card of the run spoils it.
    QTest::newRow("six cards, ace to ten and a pair") << QList<int>{1, 13, 12, 11, 10, 10} << 20;
    // Both runs find each of their ranks once, so 200 and 170 are both counted.
    QTest::newRow("six cards, king to nine and an ace") << QList<int>{1, 13, 12, 11, 10, 9} << 370;
    QTest::newRow("eight-bit sum wraps") << QList<int>{1, 1, 1, 1, 13, 13, 13, 13, 12, 12, 12, 12} << 300;
}

void TestHandScore::ScoreRanks()
{
    QFETCH(QList<int>, ranks);
    QFETCH(int, points);

    // The leading :: reaches the free function, which the test slot of the same name would
    // otherwise hide. The rows hold the full sum, while the score keeps only its low eight bits:
    // 370 is expected as 114, 300 as 44.
    QCOMPARE(int(::ScoreRanks(ranks)), points % 256);
}

QTEST_APPLESS_MAIN(TestHandScore)
#include "test_handscore.moc"
