// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/tplayingcard.h"
#include "table/torvak.h"
#include "table/torvakprogram.h"
#include "tests/fixtures/tfactoryinplace.h"
#include "tests/fixtures/tfakeclock.h"
#include "toolkit/controls/tbutton.h"

#include <QTest>
#include <QTimer>

#include <memory>

// Runs the program itself: "neues Spiel" as soon as the message loop runs, and a close of
// the window while the reveal is in its second pause.
class TestCloseDuringReveal : public QObject
{
    Q_OBJECT

private slots:
    void RevealRunsToItsEndThenTheProgramEnds();
};

namespace {

QString Shows()
{
    QString shows;
    for (int p = 0; p <= 9; ++p)
        shows += static_cast<TPlayingCard *>(Form1->Components(p))->Show() == soFace ? 'F' : 'B';
    return shows;
}

} // namespace

void TestCloseDuringReveal::RevealRunsToItsEndThenTheProgramEnds()
{
    struct {
        std::unique_ptr<TFakeClock> Clock;
        quint32 Started = 0;
        quint32 Returned = 0;
        bool Closed = false;
        bool ClosedBeforeReturn = false;
        QString ShowsOnReturn;
    } probe;

    const TFactoryInPlace factory(QStringLiteral("TPlayingCard"), [&probe](QWidget *parent) -> QWidget * {
        if (!probe.Clock) {
            // Form1 is set while the window is being built; the message loop isn't running yet.
            probe.Clock = std::make_unique<TFakeClock>();
            Form1->TickCounter = [&probe] { return probe.Clock->Now(); };
            probe.Clock->OnTick = [&probe] {
                if (probe.Closed || Shows() != QStringLiteral("FFBBBBBBBB"))
                    return;
                probe.Closed = true;
                QTimer::singleShot(0, [] { Form1->close(); });
            };
            QTimer::singleShot(0, Form1, [&probe] {
                probe.Started = probe.Clock->Now();
                Form1->Button1->click();
                probe.Returned = probe.Clock->Now();
                probe.ClosedBeforeReturn = !Form1->isVisible();
                probe.ShowsOnReturn = Shows();
            });
        }
        return new TPlayingCard(parent);
    });

    char name[] = "torvak_P";
    char *argv[] = {name, nullptr};
    QCOMPARE(TorvakProgram(1, argv), 0);

    QVERIFY(probe.Closed);
    QVERIFY(probe.ClosedBeforeReturn);
    QCOMPARE(probe.ShowsOnReturn, QStringLiteral("FFFFFBBBBB"));
    // Every pause made to its end after the close: five of more than 300 each.
    QVERIFY2(probe.Returned - probe.Started > 5 * 300, qPrintable(QString::number(probe.Returned - probe.Started)));
}

int main(int argc, char *argv[])
{
    TestCloseDuringReveal test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_closeduringreveal.moc"
