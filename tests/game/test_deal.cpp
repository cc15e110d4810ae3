/*
 * Tests dealing and the card-by-card reveal by calling the form's button handlers on a table
 * fixture, then reading back the faces, which side of the cards shows, and the global Deck. The
 * reveal pauses between cards, and the fixture's clock calls OnTick during those pauses, which
 * lets a test log intermediate states or start another game in the middle of one. Deck outlives a
 * single test, so it is reset before each.
 */
#include "tbutton.h"
#include "tdeck.h"
#include "tlabel.h"
#include "torvak.h"
#include "tplayingcard.h"
#include "ttablefixture.h"

#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// Takes the deck by value, so the caller's copy keeps its cards.
TDeck WithoutCards(TDeck deck, const QList<int> &cards)
{
    for (int card : cards)
        deck.Exclude(card);
    return deck;
}

// The table as seen during dispatches: each change of the cards' Show, with the clock.
struct TShowLog {
    QStringList Shows;
    QList<quint32> Times;

    // Shows and Times grow together, so Times[i] is the first tick at which Shows[i] was seen.
    // Ticks without a change add nothing.
    void Record(const TTableFixture &table)
    {
        const QString shows = table.Shows();
        if (Shows.isEmpty() || Shows.back() != shows) {
            Shows << shows;
            Times << table.Clock().Now();
        }
    }

    // The hook keeps references to both the log and the table, so both must be alive whenever the
    // clock ticks.
    void Watch(TTableFixture &table)
    {
        table.Clock().OnTick = [this, &table] { Record(table); };
    }
};

} // namespace

class TestDeal : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void DealsTenDistinctCardsOfTheShortDeck();
    void SameSeedSameDeal();
    void CardOfOneGameComesAgainInTheNext();
    void NewGameTurnsPlayer1RowOneByOne();
    void ShowAllTurnsPlayer2RowOneByOne();
    void NewGameDuringReveal_data();
    void NewGameDuringReveal();
};

void TestDeal::init()
{
    Deck = TDeck();
}

void TestDeal::DealsTenDistinctCardsOfTheShortDeck()
{
    TTableFixture table;
    table.Form().Button1Click(nullptr);

    const QList<int> dealt = table.Faces(0, 9);
    for (int card : dealt)
        QVERIFY2(TDeck::ShortDeck().Contains(card), qPrintable(QString::number(card)));
    // Sorting a copy brings duplicates side by side for adjacent_find and leaves the dealt order
    // alone.
    QList<int> sorted = dealt;
    std::sort(sorted.begin(), sorted.end());
    QVERIFY(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
    QCOMPARE(Deck, WithoutCards(TDeck::ShortDeck(), dealt));
    QCOMPARE(Deck.Count(), 18);
    QCOMPARE(table.Reseeds, 1);
}

void TestDeal::SameSeedSameDeal()
{
    TTableFixture table;
    table.Seed = 40000000;
    table.Form().Button1Click(nullptr);
    const QList<int> first = table.Faces(0, 9);

    // A different seed in between shows that the seed decides the deal; returning to the first one
    // shows that nothing carries over from earlier games.
    table.Seed = 40000001;
    table.Form().Button1Click(nullptr);
    QVERIFY(table.Faces(0, 9) != first);

    table.Seed = 40000000;
    table.Form().Button1Click(nullptr);
    QCOMPARE(table.Faces(0, 9), first);
}

void TestDeal::CardOfOneGameComesAgainInTheNext()
{
    TTableFixture table;
    table.Seed = 1;
    table.Form().Button1Click(nullptr);
    const QList<int> first = table.Faces(0, 9);
    table.Seed = 2;
    table.Form().Button1Click(nullptr);

    const QList<int> second = table.Faces(0, 9);
    // Had the second game been dealt from the 18 cards left by the first, no card could repeat.
    // Two deals of ten from 28 need not overlap, so this check relies on seeds 1 and 2.
    QVERIFY(std::any_of(second.begin(), second.end(), [&](int card) { return first.contains(card); }));
    QCOMPARE(Deck, WithoutCards(TDeck::ShortDeck(), second));
}

void TestDeal::NewGameTurnsPlayer1RowOneByOne()
{
    TTableFixture table;
    TShowLog log;
    QList<int> facesAtFirstPause;
    table.Clock().OnTick = [&] {
        // Filled on the first tick only, when one card has been turned, and compared at the end
        // with the final faces.
        if (facesAtFirstPause.isEmpty())
            facesAtFirstPause = table.Faces(0, 9);
        log.Record(table);
    };
    const quint32 start = table.Clock().Now();

    table.Form().Button1Click(nullptr);

    // F is a card showing its face and B its back, with player 1's row before the space and player
    // 2's after it.
    QCOMPARE(log.Shows, (QStringList{"FBBBB BBBBB", "FFBBB BBBBB", "FFFBB BBBBB", "FFFFB BBBBB", "FFFFF BBBBB"}));
    for (int i = 1; i < log.Times.size(); ++i)
        QVERIFY2(log.Times[i] - log.Times[i - 1] > 300, qPrintable(QString::number(i)));
    // Five pauses, the one after the last card too.
    QVERIFY(table.Clock().Now() - start > 5 * 300);
    // All ten are dealt before anything is shown.
    QCOMPARE(facesAtFirstPause, table.Faces(0, 9));
    QCOMPARE(table.Form().Label1->Caption(), QString());
    QCOMPARE(table.Form().Label2->Caption(), QString());
}

void TestDeal::ShowAllTurnsPlayer2RowOneByOne()
{
    TTableFixture table;
    TShowLog log;
    log.Watch(table);

    // Before any game the bottom row holds the faces of the window's description.
    table.Form().Button3Click(nullptr);
    QCOMPARE(log.Shows, (QStringList{"BBBBB FBBBB", "BBBBB FFBBB", "BBBBB FFFBB", "BBBBB FFFFB", "BBBBB FFFFF"}));
    QCOMPARE(table.Faces(5, 9), (QList<int>{1, 1, 1, 1, 1}));

    // Again: nothing to turn, but every pause is made.
    const quint32 start = table.Clock().Now();
    table.Form().Button3Click(nullptr);
    // Record ignores an unchanged table, so the log stays at the five entries of the first press;
    // the clock alone shows that the pauses were made.
    QCOMPARE(log.Shows.size(), 5);
    QVERIFY(table.Clock().Now() - start > 5 * 300);
}

void TestDeal::NewGameDuringReveal_data()
{
    QTest::addColumn<bool>("showAll");
    QTest::addColumn<QString>("pressedWhen");
    QTest::addColumn<QString>("expected");

    // The nested game stands; the outer reveal goes on with the positions it has left.
    QTest::newRow("during a new game") << false << "FFBBB BBBBB" << "FFFFF BBBBB";
    // The new game turns player 2's row back over after two of its cards were shown. The outer
    // reveal then resumes at the third position, which gives BBFFF.
    QTest::newRow("during show all") << true << "FFFFF FFBBB" << "FFFFF BBFFF";
}

void TestDeal::NewGameDuringReveal()
{
    QFETCH(bool, showAll);
    QFETCH(QString, pressedWhen);
    QFETCH(QString, expected);

    TTableFixture table;
    table.Seed = 111;
    // This deal runs before the hook is installed, so its own reveal can't trigger the press.
    if (showAll)
        table.Form().Button1Click(nullptr);

    QList<int> nestedDeal;
    bool pressed = false;
    table.Clock().OnTick = [&] {
        // The nested game's reveal passes through FFBBB BBBBB as well; without the pressed flag it
        // would start yet another game.
        if (pressed || table.Shows() != pressedWhen)
            return;
        pressed = true;
        table.Seed = 222;
        // A click of its own, dispatched inside the outer pause.
        QTimer::singleShot(0, [&] {
            const QRect button = table.Form().Button1->geometry();
            table.ClickAt(button.center());
            // Read once the click has been handled, to compare with the faces left after the outer
            // reveal has finished.
            nestedDeal = table.Faces(0, 9);
        });
    };

    if (showAll)
        table.Form().Button3Click(nullptr);
    else
        table.Form().Button1Click(nullptr);

    QVERIFY(pressed);
    // Both rows deal twice: the outer and the nested game, or the game before show all and the
    // nested one. Show all itself must not reseed.
    QCOMPARE(table.Reseeds, 2);
    QVERIFY(!nestedDeal.isEmpty());
    QCOMPARE(table.Faces(0, 9), nestedDeal);
    QCOMPARE(table.Shows(), expected);
    QCOMPARE(Deck, WithoutCards(TDeck::ShortDeck(), nestedDeal));
}

QTEST_MAIN(TestDeal)
#include "test_deal.moc"
