// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/cardstore.h"
#include "cards/tplayingcard.h"
#include "table/torvak.h"
#include "table/torvakprogram.h"
#include "tests/fixtures/tfactoryinplace.h"
#include "toolkit/base/exception.h"
#include "toolkit/program/tapplication.h"

#include <QTest>

// Runs the program with a window that can't be built: the fault is shown in the error box,
// the half-built window goes before the card pictures, and the program ends with 1.
class TestStartupFailure : public QObject
{
    Q_OBJECT

private slots:
    void BrokenLayoutIsReported();
};

void TestStartupFailure::BrokenLayoutIsReported()
{
    QStringList shown;
    int created = 0;
    int destroyedWithoutPictures = 0;
    int destroyed = 0;

    const TFactoryInPlace factory(QStringLiteral("TPlayingCard"), [&](QWidget *parent) -> QWidget * {
        Application->SetExceptionBox([&shown](const QString &caption, const QString &text) { shown << caption << text; });
        if (++created == 3)
            throw Exception(QStringLiteral("Face index out of range"));
        auto *card = new TPlayingCard(parent);
        QObject::connect(card, &QObject::destroyed, [&] {
            ++destroyed;
            destroyedWithoutPictures += !CardBitmapsLoaded();
        });
        return card;
    });

    char name[] = "torvak_P";
    char *argv[] = {name, nullptr};
    QCOMPARE(TorvakProgram(1, argv), 1);

    // The third card stands on line 48 of the description.
    QCOMPARE(shown, (QStringList{"torvak_p", "TFORM1, line 48: Face index out of range."}));
    QCOMPARE(destroyed, 2);
    QCOMPARE(destroyedWithoutPictures, 0);
    QVERIFY(!CardBitmapsLoaded());
    QVERIFY(Form1 == nullptr);
}

int main(int argc, char *argv[])
{
    TestStartupFailure test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_startupfailure.moc"
