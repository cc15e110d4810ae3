/*
 * Checks TRandomSource against fixed numbers, both the draws it hands out and the state it keeps.
 * Sequence runs once for each row of Sequence_data, while StateStepsOncePerDraw reads the state
 * back through Seed.
 */
#include "trandomsource.h"

#include <QTest>

class TestTRandomSource : public QObject
{
    Q_OBJECT

private slots:
    void Sequence_data();
    void Sequence();
    void StateStepsOncePerDraw();
};

void TestTRandomSource::Sequence_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QList<int>>("draws");

    // Seed 0 steps to state 1, and 1 x 52 has a high word of 0; the next state, 134775814, gives
    // 1.
    QTest::newRow("state 0 at start") << 0u << QList<int>{0, 1, 44, 10, 14, 34, 16, 8, 19, 22};
    QTest::newRow("seed 12345678") << 12345678u << QList<int>{32, 27, 5, 47, 19, 15, 11, 18, 37, 45};
}

void TestTRandomSource::Sequence()
{
    QFETCH(quint32, seed);
    QFETCH(QList<int>, draws);

    TRandomSource random(seed);
    QList<int> got;
    for (int i = 0; i < draws.size(); ++i)
        got << random.Random(52);
    QCOMPARE(got, draws);
}

void TestTRandomSource::StateStepsOncePerDraw()
{
    TRandomSource random(12345678);
    for (int i = 0; i < 10; ++i)
        random.Random(52);
    QCOMPARE(random.Seed(), 3749782940u);

    // This seed steps to the largest state, whose high word of state x 52 is the top of the range.
    random.SetSeed(1298181734u);
    QCOMPARE(random.Random(52), 51);
    QCOMPARE(random.Seed(), 0xFFFFFFFFu);
}

QTEST_APPLESS_MAIN(TestTRandomSource)
#include "test_trandomsource.moc"
