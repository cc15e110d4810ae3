// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/base/muldiv.h"

#include <QTest>

// Checks that MulDiv gives a * b / c rounded to the nearest integer, halves away from zero, and -1
// for a zero divisor or a result too large for int.
class TestMulDiv : public QObject
{
    Q_OBJECT

private slots:
    void Rounds_data();
    void Rounds();
};

void TestMulDiv::Rounds_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("expected");

    QTest::newRow("exact") << 40 << 1280 << 1024 << 50;
    QTest::newRow("half up") << 40 << 13 << 16 << 33;
    QTest::newRow("below half") << 265 << 1280 << 1024 << 331;
    QTest::newRow("above half") << 408 << 800 << 1024 << 319;
    // -792 / 96 is -8.25, which goes to -8.
    QTest::newRow("negative to nearest") << -11 << 72 << 96 << -8;
    // -1.5 goes away from zero, to -2.
    QTest::newRow("negative half exactly") << -3 << 1 << 2 << -2;
    QTest::newRow("negative divisor") << 3 << 1 << -2 << -2;
    // The product, 6000000000, doesn't fit 32 bits, but the quotient does.
    QTest::newRow("64-bit intermediate") << 2000000000 << 3 << 4 << 1500000000;
    QTest::newRow("zero divisor") << 5 << 5 << 0 << -1;
    QTest::newRow("overflow") << 2000000000 << 2 << 1 << -1;
}

void TestMulDiv::Rounds()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, expected);
    QCOMPARE(MulDiv(a, b, c), expected);
}

QTEST_APPLESS_MAIN(TestMulDiv)
#include "test_muldiv.moc"
