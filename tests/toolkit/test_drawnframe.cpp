// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/desktop/drawnframe.h"

#include <QTest>

Q_DECLARE_METATYPE(QMargins)
Q_DECLARE_METATYPE(std::optional<QRect>)
Q_DECLARE_METATYPE(std::optional<QMargins>)

class TestDrawnFrame : public QObject
{
    Q_OBJECT

private slots:
    void DrawnFrame_data();
    void DrawnFrame();
};

namespace {

// What Windows 10 reports, in the screen's pixels, for a window that Qt's frame put on a work
// area of 1920 x 1040 (a taskbar 40 pixels high below it): resize borders of 7 pixels at 100 %
// and 10 at 150 % that are not drawn, beside and below a visible border of one pixel.
struct TReport {
    QRect Window;
    QRect Client;
    QRect Drawn;
};

const TReport At100{QRect(0, 0, 1920, 1040), QRect(8, 31, 1904, 1001), QRect(7, 0, 1906, 1033)};
// On a second screen, right of the first, that is scaled to 150 %.
const TReport At150{QRect(1920, 0, 2880, 1560), QRect(1931, 45, 2858, 1504), QRect(1930, 0, 2860, 1550)};

} // namespace

// A frame or none, as a failure names it.
char *toString(const std::optional<QMargins> &frame)
{
    if (!frame)
        return qstrdup("none");
    return qstrdup(QStringLiteral("%1, %2, %3, %4").arg(frame->left()).arg(frame->top()).arg(frame->right()).arg(frame->bottom()).toLatin1().constData());
}

void TestDrawnFrame::DrawnFrame_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("client");
    QTest::addColumn<std::optional<QRect>>("drawn");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<std::optional<QMargins>>("frame");

    QTest::newRow("100 %: the borders drawn, the invisible ones left out")
        << At100.Window << At100.Client << std::optional(At100.Drawn) << 1.0 << std::optional(QMargins(1, 31, 1, 1));
    QTest::newRow("150 %: in Qt's pixels") << At150.Window << At150.Client << std::optional(At150.Drawn) << 1.5 << std::optional(QMargins(1, 30, 1, 1));
    // 2 / 1.5 and 46 / 1.5: each side to the nearest pixel, as Qt rounds its own frame.
    QTest::newRow("150 %: each side rounded to the nearest")
        << At150.Window << QRect(1932, 46, 2856, 1502) << std::optional(At150.Drawn) << 1.5 << std::optional(QMargins(1, 31, 1, 1));
    QTest::newRow("the window's rectangle as the bounds, as Wine gives them: the whole frame")
        << At100.Window << At100.Client << std::optional(At100.Window) << 1.0 << std::optional(QMargins(8, 31, 8, 8));
    QTest::newRow("100 %: no extended bounds") << At100.Window << At100.Client << std::optional<QRect>() << 1.0 << std::optional<QMargins>();
    QTest::newRow("150 %: no extended bounds") << At150.Window << At150.Client << std::optional<QRect>() << 1.5 << std::optional<QMargins>();
    // A process unaware of the monitor's DPI gets its window's rectangle scaled to 100 % and
    // the extended bounds in the screen's own pixels.
    QTest::newRow("150 %: bounds in other pixels than the window's")
        << QRect(0, 0, 1920, 1040) << QRect(8, 31, 1904, 1001) << std::optional(QRect(10, 0, 2860, 1550)) << 1.0 << std::optional<QMargins>();
    // One side beyond the window, or inside the client area, is enough.
    const QList<std::pair<const char *, QMargins>> sides = {
        {"left", QMargins(1, 0, 0, 0)}, {"top", QMargins(0, 1, 0, 0)}, {"right", QMargins(0, 0, 1, 0)}, {"bottom", QMargins(0, 0, 0, 1)}};
    for (const auto &[side, by] : sides) {
        QTest::addRow("the %s side beyond the window", side)
            << At100.Window << At100.Client << std::optional(At100.Window.marginsAdded(by)) << 1.0 << std::optional<QMargins>();
        QTest::addRow("the %s side inside the client area", side)
            << At100.Window << At100.Client << std::optional(At100.Client.marginsAdded(QMargins(1, 1, 1, 1) - 2 * by)) << 1.0 << std::optional<QMargins>();
    }
}

void TestDrawnFrame::DrawnFrame()
{
    QFETCH(QRect, window);
    QFETCH(QRect, client);
    QFETCH(std::optional<QRect>, drawn);
    QFETCH(qreal, ratio);
    QFETCH(std::optional<QMargins>, frame);

    QCOMPARE(::DrawnFrame(window, client, drawn, ratio), frame);
}

QTEST_APPLESS_MAIN(TestDrawnFrame)
#include "test_drawnframe.moc"
