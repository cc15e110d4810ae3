// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/desktop/twindowframe.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTest>

#include <memory>

// Checks that a frame watch turns a burst of native events into one deferred call. The test sends
// a row's events through the dispatcher's native filters, where the watch picks out those named
// "frame", and then lets the event loop run. Between the two steps a row may destroy the watch or
// its context, after which no call may come. A last event shows whether the watch still reacts.
class TestTWindowFrame : public QObject
{
    Q_OBJECT

private slots:
    void CallsOnceABurst_data();
    void CallsOnceABurst();
};

namespace {

// A watch whose window system sends events named "frame" when the frame may change.
class TTestFrame : public TWindowFrame
{
public:
    TTestFrame(QObject *context, std::function<void()> changed)
        : TWindowFrame(context, std::move(changed))
    {
    }

    // No extents are needed, as the test is only about when the call comes.
    std::optional<QMargins> Extents() const override
    {
        return std::nullopt;
    }

protected:
    bool MayChangeFrame(const QByteArray &eventType, const void *) const override
    {
        return eventType == "frame";
    }
};

enum class TThen {
    Nothing,
    WatchGoes,
    ContextGoes
};

} // namespace

void TestTWindowFrame::CallsOnceABurst_data()
{
    QTest::addColumn<QByteArrayList>("events");
    QTest::addColumn<TThen>("then");
    QTest::addColumn<int>("calls");

    QTest::newRow("one") << QByteArrayList{"frame"} << TThen::Nothing << 1;
    QTest::newRow("a burst") << QByteArrayList{"frame", "other", "frame", "frame"} << TThen::Nothing << 1;
    QTest::newRow("none of the frame") << QByteArrayList{"other", "other"} << TThen::Nothing << 0;
    QTest::newRow("the watch gone before the call") << QByteArrayList{"frame"} << TThen::WatchGoes << 0;
    QTest::newRow("the context gone before the call") << QByteArrayList{"frame"} << TThen::ContextGoes << 0;
}

void TestTWindowFrame::CallsOnceABurst()
{
    QFETCH(QByteArrayList, events);
    QFETCH(TThen, then);
    QFETCH(int, calls);

    auto context = std::make_unique<QObject>();
    int called = 0;
    auto watch = std::make_unique<TTestFrame>(context.get(), [&called] { ++called; });
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    for (const QByteArray &event : events) {
        qintptr result = 0;
        // The event goes on to Qt.
        QVERIFY(!dispatcher->filterNativeEvent(event, nullptr, &result));
    }
    // The call must wait for the event loop; that gap is what lets a row destroy the watch or the
    // context first.
    QCOMPARE(called, 0);
    if (then == TThen::WatchGoes)
        watch.reset();
    else if (then == TThen::ContextGoes)
        context.reset();
    QCoreApplication::processEvents();
    QCOMPARE(called, calls);

    // After the call the next event calls again, while the watch and its context live; a
    // watch that has gone no longer filters.
    qintptr result = 0;
    dispatcher->filterNativeEvent("frame", nullptr, &result);
    QCoreApplication::processEvents();
    // "a burst" ends at 1 + 1 = 2 and "none of the frame" at 0 + 1 = 1; with the watch or the
    // context gone the count stays 0.
    QCOMPARE(called, calls + (watch && context ? 1 : 0));
}

QTEST_GUILESS_MAIN(TestTWindowFrame)
#include "test_twindowframe.moc"
