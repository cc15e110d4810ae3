// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/tgraphiccontrol.h"

#include <QTest>

// Sends mouse events through a window's surface and counts how often the control's click handler
// runs. Clicks_data() supplies the press and release points, and Clicks() builds a fresh window
// and control for each row, so no count carries over. A click is expected only when both press and
// release fall inside the control.
class TestTGraphicControl : public QObject
{
    Q_OBJECT

private slots:
    void Clicks_data();
    void Clicks();
};

void TestTGraphicControl::Clicks_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("clicks");

    // The control covers 50..89 of the window both ways.
    const QPoint inside(60, 70);
    const QPoint outside(150, 70);
    QTest::newRow("press and release inside") << inside << QPoint(85, 55) << false << 1;
    QTest::newRow("release outside") << inside << outside << false << 0;
    // The first pixel beyond the right edge: 50 + 40 = 90.
    QTest::newRow("release just past the edge") << inside << QPoint(90, 70) << false << 0;
    QTest::newRow("press outside, release inside") << outside << inside << false << 0;
    QTest::newRow("double-click") << inside << inside << true << 1;
}

void TestTGraphicControl::Clicks()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(bool, doubleClick);
    QFETCH(int, clicks);

    QWidget window;
    window.resize(200, 200);
    auto *control = new TGraphicControl(&window);
    control->SetBounds(50, 50, 40, 40);
    int clicked = 0;
    control->SetOnClick([&clicked](QObject *) { ++clicked; });
    window.show();
    // windowHandle() returns null until the native window exists, so the window has to be shown
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Through the window, as the platform delivers them: the press decides who gets the release.
    QWindow *surface = window.windowHandle();
    // A double-click happens wholly at the press point; the row's release is not used.
    if (doubleClick) {
        QTest::mouseDClick(surface, Qt::LeftButton, {}, press);
    } else {
        QTest::mousePress(surface, Qt::LeftButton, {}, press);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, release);
    }
    QCOMPARE(clicked, clicks);
}

QTEST_MAIN(TestTGraphicControl)
#include "test_tgraphiccontrol.moc"
