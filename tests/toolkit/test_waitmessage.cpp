// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/base/waitmessage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#ifdef Q_OS_WIN
#include "toolkit/base/windowsapi.h"
#else
#include <ctime>
#endif

namespace {

// The processor time this thread has used so far, in milliseconds.
qint64 ThreadProcessorMs()
{
#ifdef Q_OS_WIN
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        return -1;
    const auto ms = [](const FILETIME &t) { return qint64((quint64(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 10000); };
    return ms(kernel) + ms(user);
#else
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0)
        return -1;
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
#endif
}

} // namespace

class TestWaitMessage : public QObject
{
    Q_OBJECT

private slots:
    void DispatchesWhatIsPending();
    void WakesForTheNextEvent();
    void WakesAtTheTimeout();
    void SleepsThroughAQuietPause();
    void QuitDoesNotCutItShort();
};

void TestWaitMessage::DispatchesWhatIsPending()
{
    int fired = 0;
    QTimer::singleShot(0, this, [&] { ++fired; });
    QTimer::singleShot(0, this, [&] { ++fired; });
    WaitMessage(0);
    QCOMPARE(fired, 2);
}

void TestWaitMessage::WakesForTheNextEvent()
{
    // Nothing is pending when the wait starts; the event it wakes for comes later.
    bool fired = false;
    QTimer::singleShot(20, this, [&] { fired = true; });
    QElapsedTimer took;
    took.start();
    WaitMessage(24 * 60 * 60 * 1000);
    QVERIFY(fired);
    // Woken by the event, long before the timeout; the bounds allow for a busy machine.
    QVERIFY2(took.elapsed() >= 15 && took.elapsed() < 10000, qPrintable(QString::number(took.elapsed())));
}

void TestWaitMessage::WakesAtTheTimeout()
{
    // Nothing else is due: the timeout ends the wait, neither much earlier nor much later.
    QElapsedTimer took;
    took.start();
    WaitMessage(50);
    QVERIFY2(took.elapsed() >= 45 && took.elapsed() < 10000, qPrintable(QString::number(took.elapsed())));
}

void TestWaitMessage::SleepsThroughAQuietPause()
{
    // A pause as the table makes one, waiting again until its time is up, with nothing else
    // due: each wait sleeps to the deadline, so the pause takes a turn or two and next to no
    // processor time. A wait that returns without sleeping turns dozens of times or more; one
    // that spins inside itself to its deadline turns once but keeps a core busy throughout.
    const qint64 processorBefore = ThreadProcessorMs();
    QVERIFY(processorBefore >= 0);
    QElapsedTimer took;
    took.start();
    int turns = 0;
    while (took.elapsed() <= 300 && turns < 10000) {
        WaitMessage(int(301 - took.elapsed()));
        ++turns;
    }
    const qint64 wall = took.elapsed();
    const qint64 processor = ThreadProcessorMs() - processorBefore;
    QVERIFY2(processor * 8 < wall, qPrintable(QStringLiteral("%1 ms of processor time in a pause of %2 ms").arg(processor).arg(wall)));
    QVERIFY2(turns <= 3, qPrintable(QString::number(turns)));
}

void TestWaitMessage::QuitDoesNotCutItShort()
{
    bool fired = false;
    int waits = 0;
    QTimer::singleShot(0, this, [&] {
        QCoreApplication::exit(0);
        QTimer::singleShot(30, this, [&] { fired = true; });
        while (!fired && waits < 100) {
            WaitMessage(24 * 60 * 60 * 1000);
            ++waits;
        }
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    // The quit may wake it once; a wait that the quit ended for good would spin until the cap.
    QVERIFY(fired);
    QVERIFY2(waits <= 2, qPrintable(QString::number(waits)));
}

QTEST_MAIN(TestWaitMessage)
#include "test_waitmessage.moc"
