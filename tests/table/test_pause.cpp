// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/torvak.h"
#include "tests/fixtures/ttablefixture.h"
#include "toolkit/base/tickcounter.h"

#include <QTest>

// Checks that the form's Pause keeps dispatching until strictly more than the given time has
// passed, and that it sleeps between looks at the counter. The form reads time through its
// replaceable TickCounter function, so one test feeds it a stepped fake clock and the other counts
// reads of the real one.
class TestPause : public QObject
{
    Q_OBJECT

private slots:
    void ReturnsOnlyPastItsTime_data();
    void ReturnsOnlyPastItsTime();
    void SleepsUntilItsTimeIsUp();
};

void TestPause::ReturnsOnlyPastItsTime_data()
{
    QTest::addColumn<quint32>("start");
    QTest::addColumn<quint32>("step");
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<int>("dispatches");

    // Twelve steps of 25 only reach 300; the thirteenth, at 325, is past it.
    QTest::newRow("300 in steps of 25") << 0u << 25u << 300 << 13;
    QTest::newRow("300 reached exactly is not past it") << 0u << 100u << 300 << 4;
    QTest::newRow("300 across the counter's wrap") << quint32(-200) << 25u << 300 << 13;
    QTest::newRow("0 still dispatches once") << 0u << 25u << 0 << 1;
}

void TestPause::ReturnsOnlyPastItsTime()
{
    QFETCH(quint32, start);
    QFETCH(quint32, step);
    QFETCH(int, milliseconds);
    QFETCH(int, dispatches);

    // Declared before the table, so it outlives the form whose TickCounter refers to it.
    TFakeClock clock(start, step);
    TTableFixture table;
    table.Clock().Stop();
    table.Form().TickCounter = [&clock] { return clock.Now(); };

    table.Form().Pause(milliseconds);

    QCOMPARE(clock.Ticks(), dispatches);
    // Unsigned subtraction gives the elapsed time across the wrap too: from 200 before it to 125
    // after it is 325.
    QVERIFY(quint32(clock.Now() - start) > quint32(milliseconds));
}

void TestPause::SleepsUntilItsTimeIsUp()
{
    // On the real counter and with nothing to dispatch, a pause that spun would read the
    // counter over and over; one that sleeps reads it about once per wake.
    int reads = 0;
    quint32 last = 0;
    TTableFixture table;
    table.Clock().Stop();
    table.Form().TickCounter = [&] {
        ++reads;
        return last = GetTickCount();
    };

    table.Form().Pause(100);

    QVERIFY2(reads < 20, qPrintable(QString::number(reads)));
    QVERIFY(reads >= 2);
}

QTEST_MAIN(TestPause)
#include "test_pause.moc"
