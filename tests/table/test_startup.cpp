// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/cardstore.h"
#include "cards/tplayingcard.h"
#include "table/torvak.h"
#include "table/torvakprogram.h"
#include "tests/fixtures/tfactoryinplace.h"

#include <QTest>
#include <QTimer>

// Runs the program itself, closing its window as soon as the message loop runs.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void CardPicturesOutliveTheWindow();
};

void TestStartup::CardPicturesOutliveTheWindow()
{
    // The counters of failures must stay 0; Created and Destroyed show that the checks ran at all.
    struct {
        int Created = 0;
        int CreatedWithoutPictures = 0;
        int CreatedWithoutForm1 = 0;
        int Destroyed = 0;
        int DestroyedWithoutPictures = 0;
    } probe;

    // Stands in for the creation of each card, so the probe can look at the program's state at
    // that moment.
    const TFactoryInPlace factory(QStringLiteral("TPlayingCard"), [&probe](QWidget *parent) -> QWidget * {
        ++probe.Created;
        probe.CreatedWithoutPictures += !CardBitmapsLoaded();
        probe.CreatedWithoutForm1 += Form1 == nullptr;
        auto *card = new TPlayingCard(parent);
        QObject::connect(card, &QObject::destroyed, [&probe] {
            ++probe.Destroyed;
            probe.DestroyedWithoutPictures += !CardBitmapsLoaded();
        });
        // Queued once, with the first card; it fires only when the message loop runs, and by then
        // Form1 is complete.
        if (probe.Created == 1)
            QTimer::singleShot(0, [] { Form1->close(); });
        return card;
    });

    char name[] = "torvak_P";
    char *argv[] = {name, nullptr};
    QCOMPARE(TorvakProgram(1, argv), 0);

    QCOMPARE(probe.Created, 10);
    QCOMPARE(probe.CreatedWithoutPictures, 0);
    // The window is reachable through Form1 while it is being built.
    QCOMPARE(probe.CreatedWithoutForm1, 0);
    QCOMPARE(probe.Destroyed, 10);
    QCOMPARE(probe.DestroyedWithoutPictures, 0);
    // The pictures are released before TorvakProgram returns, but after the last card.
    QVERIFY(!CardBitmapsLoaded());
    QVERIFY(Form1 == nullptr);
}

// QTEST_MAIN would create an application object before the program starts, and Qt allows only one
// at a time.
int main(int argc, char *argv[])
{
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_startup.moc"
