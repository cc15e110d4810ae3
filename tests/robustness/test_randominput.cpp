// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/cardstore.h"
#include "cards/tplayingcard.h"
#include "table/torvak.h"
#include "tests/fixtures/ttablefixture.h"
#include "toolkit/controls/timage.h"
#include "toolkit/program/tapplication.h"

#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <random>

namespace {

// Error boxes the application would have shown: an exception escaped a handler or a paint.
QStringList ShownErrors;

constexpr int ShortDeckSize = 28;

} // namespace

// Thousands of random presses, releases, clicks, double-clicks and drags on the table, some of
// them sent from inside the reveal pauses, with the game's invariants checked after each.
class TestRandomInput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void GameSurvivesRandomInput_data();
    void GameSurvivesRandomInput();

private:
    void SendRandomEvent(const QString &origin);
    QPoint RandomPointOn(QWidget *control);
    QWidget *RandomTarget();
    void Check(const QString &after);
    void Fail(const QString &message);
    bool WindowAnswers();

    std::unique_ptr<TTableFixture> FTable;
    std::mt19937 FRandom;
    int FEvents = 0;
    int FNesting = 0;
    int FNestedEvents = 0;
    bool FNestedPending = false;
    bool FChecking = false;
    int FSeenReseeds = 0;
    QSet<int> FOutOfDeck;
    QSet<int> FReplaced;
    QList<int> FLastFaces;
    QString FFailure;
};

void TestRandomInput::init()
{
    ShownErrors.clear();
    FTable = std::make_unique<TTableFixture>();
    // Wide enough for the stake pictures at Left 920, whatever the headless screen measures.
    FTable->Form().resize(1200, 800);
    FEvents = 0;
    FNesting = 0;
    FNestedEvents = 0;
    FNestedPending = false;
    FSeenReseeds = 0;
    FOutOfDeck.clear();
    FReplaced.clear();
    FLastFaces.clear();
    FFailure.clear();
    // Events from inside a pause, nested in the handler that pauses, a few levels deep. They
    // are posted, so that each comes out of the pause's own dispatch, as the mouse's would.
    FTable->Clock().OnTick = [this] {
        if (FChecking || FNestedPending || FNesting == 0 || FNesting > 2 || !FFailure.isEmpty())
            return;
        if (std::uniform_int_distribution<int>(0, 5)(FRandom) != 0)
            return;
        FNestedPending = true;
        QMetaObject::invokeMethod(
            this, [this] {
                FNestedPending = false;
                if (FChecking || !FFailure.isEmpty())
                    return;
                ++FNestedEvents;
                SendRandomEvent(QStringLiteral("nested at depth %1").arg(FNesting));
            },
            Qt::QueuedConnection);
    };
}

void TestRandomInput::cleanup()
{
    FTable->Clock().OnTick = nullptr;
    FTable.reset();
}

QWidget *TestRandomInput::RandomTarget()
{
    TForm1 &form = FTable->Form();
    // Now and then a point that may be bare table.
    if (std::uniform_int_distribution<int>(0, 9)(FRandom) == 0)
        return form.ClientWidget();
    const int index = std::uniform_int_distribution<int>(0, form.ComponentCount() - 1)(FRandom);
    return qobject_cast<QWidget *>(form.Components(index));
}

QPoint TestRandomInput::RandomPointOn(QWidget *control)
{
    QWidget *client = FTable->Form().ClientWidget();
    const QRect area = control == client ? client->rect() : control->geometry();
    return QPoint(std::uniform_int_distribution<int>(area.left(), area.right())(FRandom),
                  std::uniform_int_distribution<int>(area.top(), area.bottom())(FRandom));
}

void TestRandomInput::SendRandomEvent(const QString &origin)
{
    ++FNesting;
    ++FEvents;
    // Each deal starts from a seed of its own.
    FTable->Seed = FRandom();
    TForm1 &form = FTable->Form();
    QWidget *client = form.ClientWidget();
    QWidget *target = RandomTarget();
    QPoint point = RandomPointOn(target);
    // Through the window, as the mouse does: the topmost control there takes it, a drag stays
    // with the control it started on, the platform's timing makes a double-click.
    QWindow *window = form.windowHandle();
    const auto at = [&](QPoint clientPoint) { return client->mapTo(&form, clientPoint); };
    const int kind = std::uniform_int_distribution<int>(0, 99)(FRandom);
    QString what;
    try {
        if (kind < 45) {
            what = QStringLiteral("click");
            QTest::mouseClick(window, Qt::LeftButton, {}, at(point));
        } else if (kind < 55) {
            what = QStringLiteral("press");
            QTest::mousePress(window, Qt::LeftButton, {}, at(point));
        } else if (kind < 65) {
            what = QStringLiteral("release");
            QTest::mouseRelease(window, Qt::LeftButton, {}, at(point));
        } else if (kind < 80) {
            what = QStringLiteral("double-click");
            QTest::mouseClick(window, Qt::LeftButton, {}, at(point));
            QTest::mouseDClick(window, Qt::LeftButton, {}, at(point));
        } else if (kind < 85) {
            what = QStringLiteral("right click");
            QTest::mouseClick(window, Qt::RightButton, {}, at(point));
        } else {
            // A drag, from a shown picture where there is one.
            for (TImage *image : {form.Image1, form.Image2, form.Image3, form.Image4})
                if (image->Visible() && std::uniform_int_distribution<int>(0, 1)(FRandom) == 0)
                    point = RandomPointOn(image);
            what = QStringLiteral("drag");
            QTest::mousePress(window, Qt::LeftButton, {}, at(point));
            for (int step = 0; step < 4; ++step) {
                point = RandomPointOn(client);
                QTest::mouseMove(window, at(point));
            }
            QTest::mouseRelease(window, Qt::LeftButton, {}, at(point));
        }
    } catch (const std::exception &error) {
        Fail(QStringLiteral("%1 at %2,%3 (%4) threw: %5").arg(what).arg(point.x()).arg(point.y()).arg(origin, QString::fromLocal8Bit(error.what())));
    }
    --FNesting;
    QWidget *topmost = client->childAt(point);
    Check(QStringLiteral("event %1, %2 at %3,%4 on %5 (%6)")
              .arg(FEvents)
              .arg(what)
              .arg(point.x())
              .arg(point.y())
              .arg(topmost ? topmost->objectName() : QStringLiteral("the table"), origin));
}

void TestRandomInput::Fail(const QString &message)
{
    if (FFailure.isEmpty())
        FFailure = message;
}

void TestRandomInput::Check(const QString &after)
{
    if (!FFailure.isEmpty())
        return;
    const auto fail = [&](const QString &what) { Fail(what + QStringLiteral(" after ") + after); };
    if (!ShownErrors.isEmpty())
        return fail(QStringLiteral("error box \"%1\"").arg(ShownErrors.first()));
    if (ClickCount > 3)
        return fail(QStringLiteral("ClickCount %1").arg(ClickCount));

    QList<int> faces;
    for (int p = 0; p <= 9; ++p) {
        const TPlayingCard *card = FTable->Card(p);
        const int face = card->FaceIndex();
        faces << face;
        const QString state = QStringLiteral("card %1: FaceIndex %2 ToolIndex %3 BackIndex %4 Value %5 Suit %6")
                                  .arg(p)
                                  .arg(face)
                                  .arg(card->ToolIndex())
                                  .arg(card->BackIndex())
                                  .arg(card->Value())
                                  .arg(card->Suit());
        if (face < 0 || face >= FaceCount() || card->ToolIndex() < 0 || card->ToolIndex() >= ToolCount()
            || card->BackIndex() < 0 || card->BackIndex() >= BackCount() || card->Value() < 0 || card->Value() > 13
            || card->Suit() < 0 || card->Suit() > 3)
            return fail(state);
        if (Cards::IsPackCard(face) && (card->Value() != Cards::RankOf(face) || card->Suit() != Cards::SuitOf(face)))
            return fail(state);
    }

    TForm1 &form = FTable->Form();
    for (TImage *image : {form.Image1, form.Image2, form.Image3, form.Image4})
        if (image->Left() != (image->Visible() ? 920 : 800))
            return fail(QStringLiteral("%1 at Left %2, visible %3").arg(image->objectName()).arg(image->Left()).arg(image->Visible()));

    // Before the first new game the cards are the stored ones and the deck is empty.
    if (FTable->Reseeds == 0)
        return;
    const TDeck shortDeck = TDeck::ShortDeck();
    if (FTable->Reseeds != FSeenReseeds) {
        // A new game: whatever is out of the deck now was dealt or drawn in it.
        FSeenReseeds = FTable->Reseeds;
        FOutOfDeck.clear();
        FReplaced.clear();
        for (int face = 1; face <= 52; ++face)
            if (shortDeck.Contains(face) && !Deck.Contains(face))
                FOutOfDeck.insert(face);
        FLastFaces = faces;
    }
    for (const int face : std::as_const(FLastFaces))
        if (!faces.contains(face))
            FReplaced.insert(face);
    FLastFaces = faces;
    for (int p = 0; p <= 9; ++p) {
        const int face = faces[p];
        if (!shortDeck.Contains(face))
            return fail(QStringLiteral("card %1 is %2, not in the short deck").arg(p).arg(face));
        if (Deck.Contains(face))
            return fail(QStringLiteral("card %1 is %2, still in Deck").arg(p).arg(face));
        if (faces.indexOf(face) != p)
            return fail(QStringLiteral("card %1 is %2, dealt twice").arg(p).arg(face));
        if (FReplaced.contains(face))
            return fail(QStringLiteral("card %1 is %2, replaced earlier in this game").arg(p).arg(face));
        FOutOfDeck.insert(face);
    }
    // What left the deck in this game stays out of it, and nothing leaves it unseen.
    for (const int face : std::as_const(FOutOfDeck))
        if (Deck.Contains(face))
            return fail(QStringLiteral("%1 was dealt in this game and is back in Deck").arg(face));
    if (Deck.Count() + FOutOfDeck.size() != ShortDeckSize)
        return fail(QStringLiteral("Deck holds %1 with %2 out of it in this game").arg(Deck.Count()).arg(FOutOfDeck.size()));
}

bool TestRandomInput::WindowAnswers()
{
    FChecking = true;
    bool answered = false;
    QTimer::singleShot(0, FTable->Form().ClientWidget(), [&answered] { answered = true; });
    for (int pass = 0; pass < 100 && !answered; ++pass)
        QCoreApplication::processEvents();
    FChecking = false;
    return answered && FTable->Form().isVisible();
}

void TestRandomInput::GameSurvivesRandomInput_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("events");

    QTest::newRow("seed 1") << 1u << 3000;
    QTest::newRow("seed 2024") << 2024u << 3000;
    QTest::newRow("seed 77777") << 77777u << 3000;
}

void TestRandomInput::GameSurvivesRandomInput()
{
    QFETCH(quint32, seed);
    QFETCH(int, events);

    FRandom.seed(seed);
    while (FEvents < events) {
        SendRandomEvent(QStringLiteral("top level"));
        if (!FFailure.isEmpty())
            QFAIL(qPrintable(FFailure));
        if (FEvents % 100 == 0)
            QVERIFY2(WindowAnswers(), qPrintable(QStringLiteral("no answer after event %1").arg(FEvents)));
    }
    QVERIFY(WindowAnswers());
    // The run did reach the reveals and the deals it is meant to shake.
    QVERIFY(FNestedEvents > 0);
    QVERIFY(FTable->Reseeds > 0);
    qInfo("%d events, %d of them inside pauses, %d deals", FEvents, FNestedEvents, FTable->Reseeds);
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    application.SetExceptionBox([](const QString &, const QString &text) { ShownErrors << text; });
    TestRandomInput test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_randominput.moc"
