// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/desktop/tframefit.h"

#include <QTest>

Q_DECLARE_METATYPE(QMargins)

class TestTFrameFit : public QObject
{
    Q_OBJECT

private slots:
    void ClientFor();
    void FrameChanged_data();
    void FrameChanged();
    void WorkAreaChangeWinsOverUsersMove();
    void ImpossibleFrameIsNone();
};

namespace {
// A panel 30 pixels high at the bottom of a 1280 x 1024 screen.
const QRect WorkArea(0, 0, 1280, 994);
// Left, top, right, bottom: openbox's frame with its title bar.
const QMargins Openbox(1, 20, 1, 5);
const QMargins Thicker(4, 24, 4, 4);
// What Qt 6.11 read as openbox's frame once, while openbox was still framing the window.
const QMargins Impossible(0, 0, -1279, -993);
} // namespace

void TestTFrameFit::ClientFor()
{
    // The frame from -1, -20 to 1281, 999 that the work area alone gives, moved inside.
    QCOMPARE(TFrameFit::ClientFor(WorkArea, Openbox), QRect(1, 20, 1278, 969));
    QCOMPARE(TFrameFit::ClientFor(WorkArea, Openbox).marginsAdded(Openbox), WorkArea);
    QCOMPARE(TFrameFit::ClientFor(QRect(1024, 0, 1280, 1024), QMargins()), QRect(1024, 0, 1280, 1024));
}

void TestTFrameFit::FrameChanged_data()
{
    QTest::addColumn<QMargins>("fittedWith");
    QTest::addColumn<QPoint>("movedBy");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<bool>("refits");

    QTest::newRow("framed after being shown") << QMargins() << QPoint() << Openbox << true;
    QTest::newRow("framed and shifted by the window manager") << QMargins() << QPoint(1, 20) << Openbox << true;
    QTest::newRow("never framed") << QMargins() << QPoint() << QMargins() << false;
    QTest::newRow("an impossible frame read while being framed") << QMargins() << QPoint() << Impossible << false;
    QTest::newRow("an impossible frame read once framed") << Openbox << QPoint() << Impossible << false;
    // A window manager may draw a title bar and nothing else, or borders and no title bar.
    QTest::newRow("a title bar alone") << QMargins() << QPoint() << QMargins(0, 24, 0, 0) << true;
    QTest::newRow("borders alone") << QMargins() << QPoint() << QMargins(2, 0, 2, 2) << true;
    // One side below zero is enough to make a reading impossible.
    const QList<std::pair<const char *, QMargins>> oneSideBelowZero = {
        {"left", QMargins(-1, 20, 1, 5)}, {"top", QMargins(1, -20, 1, 5)}, {"right", QMargins(1, 20, -1, 5)}, {"bottom", QMargins(1, 20, 1, -5)}};
    for (const auto &[side, frame] : oneSideBelowZero)
        QTest::addRow("the %s side alone below zero", side) << QMargins() << QPoint() << frame << false;
    QTest::newRow("frame as fitted") << Openbox << QPoint() << Openbox << false;
    QTest::newRow("frame as fitted, moved by the user") << Openbox << QPoint(100, 100) << Openbox << false;
    QTest::newRow("new frame, still in place") << Openbox << QPoint() << Thicker << true;
    QTest::newRow("new frame, moved by the user") << Openbox << QPoint(100, 100) << Thicker << false;
}

void TestTFrameFit::FrameChanged()
{
    QFETCH(QMargins, fittedWith);
    QFETCH(QPoint, movedBy);
    QFETCH(QMargins, frame);
    QFETCH(bool, refits);

    TFrameFit fit;
    const QRect placed = fit.Fit(WorkArea, fittedWith);
    const std::optional<QRect> client = fit.FrameChanged(frame, placed.translated(movedBy));
    QCOMPARE(client.has_value(), refits);
    if (refits)
        QCOMPARE(client->marginsAdded(frame), WorkArea);
    // Once followed, the same frame asks for nothing more.
    QVERIFY(!fit.FrameChanged(frame, client.value_or(placed.translated(movedBy))));
}

void TestTFrameFit::WorkAreaChangeWinsOverUsersMove()
{
    TFrameFit fit;
    QVERIFY(!fit.FrameChanged(Openbox, QRect(0, 0, 10, 10))); // not shown yet
    fit.Fit(WorkArea, Openbox);
    QVERIFY(!fit.FrameChanged(Thicker, QRect(100, 100, 800, 600)));
    const QRect taller(0, 0, 1280, 964);
    QCOMPARE(fit.Fit(taller, Thicker).marginsAdded(Thicker), taller);
    // And the window, back in place, follows the frame again.
    QVERIFY(fit.FrameChanged(Openbox, TFrameFit::ClientFor(taller, Thicker)));
}

void TestTFrameFit::ImpossibleFrameIsNone()
{
    TFrameFit fit;
    QCOMPARE(fit.Fit(WorkArea, Impossible), WorkArea);
    // And the real frame, once it comes, is followed.
    QVERIFY(fit.FrameChanged(Openbox, WorkArea));
}

QTEST_APPLESS_MAIN(TestTFrameFit)
#include "test_tframefit.moc"
