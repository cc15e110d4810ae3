// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/tbutton.h"

#include <QTest>

// Checks that a TButton with a hint, once hints are switched on, has that text as its Qt tooltip,
// and that the tooltip's duration is 2500 milliseconds.
class TestTButton : public QObject
{
    Q_OBJECT

private slots:
    void HintHidesAfterTwoAndAHalfSeconds();
};

void TestTButton::HintHidesAfterTwoAndAHalfSeconds()
{
    // Qt hides a widget's tooltip after its tooltip duration.
    QWidget window;
    TButton button(&window);
    button.SetHint(QStringLiteral("neues Spiel"));
    button.SetShowHint(true);
    QCOMPARE(button.toolTip(), QStringLiteral("neues Spiel"));
    QCOMPARE(button.toolTipDuration(), 2500);
}

QTEST_MAIN(TestTButton)
#include "test_tbutton.moc"
