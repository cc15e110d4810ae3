// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/trandomsource.h"

#include <QDateTime>
#include <QTest>

#include <ctime>

// Pins down the random number source: the draws that follow from a seed, the state left behind,
// and the seed taken from a time. Sequence and StateStepsOncePerDraw use fixed seeds, so a change
// in the arithmetic shows at once. SeedAt switches the process to another time zone and back.
class TestTRandomSource : public QObject
{
    Q_OBJECT

private slots:
    void Sequence_data();
    void Sequence();
    void StateStepsOncePerDraw();
    void SeedAt_data();
    void SeedAt();
};

void TestTRandomSource::Sequence_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QList<int>>("draws");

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
    // One step too many or too few in the ten draws would leave another state.
    QCOMPARE(random.Seed(), 3749782940u);

    // This seed steps to the largest state, whose high word of state x 52 is the top of the range.
    random.SetSeed(1298181734u);
    // 52 x (2^32 - 1) is 52 x 2^32 - 52, whose high word is 51, so 52 itself is never drawn.
    QCOMPARE(random.Random(52), 51);
    QCOMPARE(random.Seed(), 0xFFFFFFFFu);
}

void TestTRandomSource::SeedAt_data()
{
    QTest::addColumn<QString>("utc");
    QTest::addColumn<quint32>("seed");

    // 9.5 hours are 34200000 milliseconds, plus 123.
    QTest::newRow("morning") << "2026-12-15T09:30:00.123Z" << 34200123u;
    QTest::newRow("UTC midnight") << "2026-12-15T00:00:00.000Z" << 0u;
    QTest::newRow("last millisecond of the UTC day") << "2026-12-14T23:59:59.999Z" << 86399999u;
    QTest::newRow("local midnight") << "2026-06-01T18:30:00.000Z" << 66600000u;
}

void TestTRandomSource::SeedAt()
{
    QFETCH(QString, utc);
    QFETCH(quint32, seed);

    // The clock reads local time, five and a half hours ahead of UTC; the seed must not care.
    const QByteArray zone = qgetenv("TZ");
    // POSIX counts the offset westwards, so the minus sign means ahead of UTC.
    qputenv("TZ", "IST-5:30");
    tzset();
    const QDateTime now = QDateTime::fromString(utc, Qt::ISODateWithMs).toLocalTime();
    const quint32 local = quint32(now.time().msecsSinceStartOfDay());
    const quint32 got = TRandomSource::SeedAt(now);
    // Null means TZ was unset, which differs from set but empty.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    // Restored before the checks, because a failing one returns at once.
    tzset();

    QCOMPARE_NE(local, seed);
    QCOMPARE(got, seed);
}

QTEST_APPLESS_MAIN(TestTRandomSource)
#include "test_trandomsource.moc"
