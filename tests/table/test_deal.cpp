// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/tplayingcard.h"
#include "table/tdeck.h"
#include "table/torvak.h"
#include "tests/fixtures/ttablefixture.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/timage.h"
#include "toolkit/controls/tlabel.h"

#include <QTest>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace {

// Takes the deck by value, so excluding cards leaves the caller's deck whole. The tests compare
// the result with the global Deck after a deal.
TDeck WithoutCards(TDeck deck, const QList<int> &cards)
{
    for (int card : cards)
        deck.Exclude(card);
    return deck;
}

// The table as seen during dispatches: each change of the cards' Show, with the clock.
struct TShowLog {
    QStringList Shows;
    // Times[i] is the clock when Shows[i] was first seen, so the two lists keep the same length.
    QList<quint32> Times;

    void Record(const TTableFixture &table)
    {
        const QString shows = table.Shows();
        // A dispatch that finds the same picture adds nothing, so a pause of many ticks gives one
        // entry.
        if (Shows.isEmpty() || Shows.back() != shows) {
            Shows << shows;
            Times << table.Clock().Now();
        }
    }

    // The handler keeps references to this log and to the table, so the log has to be declared
    // before the table, which owns the clock.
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
    void DealForSeed_data();
    void DealForSeed();
    void StateAtTheFirstPause_data();
    void StateAtTheFirstPause();
    void DealsTenDistinctCardsOfTheShortDeck();
    void SameSeedSameDeal();
    void CardOfOneGameComesAgainInTheNext();
    void NewGameTurnsPlayer1RowOneByOne();
    void ShowAllTurnsPlayer2RowOneByOne();
    void NewGameDuringReveal_data();
    void NewGameDuringReveal();
};

// Seed 0 shows how a row comes about: the generator gives the cards 1, 2, 45, 11, 15, 35, 17, 9,
// 20, 23. Of these 2, 45, 15, 17 and 20 are not in the short deck and are drawn again, so the deal
// begins 1, 11, 35, 9, 23.
void TestDeal::DealForSeed_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QList<int>>("faces");

    // Worked out from the generator's rule (state := state x 134775813 + 1, card := high word
    // of state x 52, plus 1, drawn again while not in the short deck), positions 0..9.
    QTest::newRow("midnight") << 0u << QList<int>{1, 11, 35, 9, 23, 25, 48, 37, 38, 13};
    QTest::newRow("12.345 s past midnight") << 12345u << QList<int>{21, 23, 49, 51, 13, 27, 47, 10, 37, 38};
    // A day has 24 x 3600 x 1000 = 86400000 milliseconds, counted from 0.
    QTest::newRow("last millisecond of the day") << 86399999u << QList<int>{38, 52, 13, 8, 50, 39, 37, 21, 22, 1};
}

void TestDeal::DealForSeed()
{
    QFETCH(quint32, seed);
    QFETCH(QList<int>, faces);

    TTableFixture table;
    table.Seed = seed;
    // Returns only when the whole row is turned. The pauses inside it dispatch events, and each
    // dispatch moves the fake clock on, so the test doesn't wait for real time.
    table.Form().Button1Click(nullptr);
    QCOMPARE(table.Faces(0, 9), faces);
}

namespace {

// What a handler running inside a pause finds on the table.
struct TTableState {
    QString Shows;
    QList<int> Faces;
    QStringList Points;
    QList<int> StakeLefts;
    QList<bool> StakesVisible;
    int ClickCount = -1;

    static TTableState Of(const TTableFixture &table)
    {
        TForm1 &form = table.Form();
        TTableState state;
        state.Shows = table.Shows();
        state.Faces = table.Faces(0, 9);
        state.Points = QStringList{form.Label1->Caption(), form.Label2->Caption()};
        for (TImage *image : {form.Image1, form.Image2, form.Image3, form.Image4}) {
            state.StakeLefts << image->Left();
            state.StakesVisible << image->Visible();
        }
        // The global counter; without the colons the name would mean the member of this struct.
        state.ClickCount = ::ClickCount;
        return state;
    }

    friend bool operator==(const TTableState &, const TTableState &) = default;
};

// QCOMPARE finds this overload through the namespace of TTableState and prints both states with it
// on a mismatch. Qt Test frees the returned text with delete[], which is why it comes from
// qstrdup.
char *toString(const TTableState &state)
{
    QString text;
    QDebug(&text) << state.Shows << state.Faces << state.Points << state.StakeLefts << state.StakesVisible << state.ClickCount;
    return qstrdup(qPrintable(text));
}

} // namespace

// Lets a data column hold a TTableState and QFETCH take it out again. The macro specializes a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TTableState)

void TestDeal::StateAtTheFirstPause_data()
{
    QTest::addColumn<bool>("showAll");
    QTest::addColumn<TTableState>("expected");

    // Before: a game of seed 12345, scored, two cards clicked, all four stakes shown.
    const QList<int> dealt{21, 23, 49, 51, 13, 27, 47, 10, 37, 38};
    const QStringList scored{"Punkte = 20", "Punkte = 0"};
    // The new game of seed 0 is dealt completely and everything reset before its first card shows.
    QTest::newRow("neues Spiel") << false
                                 << TTableState{"FBBBB BBBBB", {1, 11, 35, 9, 23, 25, 48, 37, 38, 13}, {"", ""}, {800, 800, 800, 800}, {false, false, false, false}, 0};
    // Showing all turns position 5 and touches nothing else.
    QTest::newRow("alle Karten zeigen") << true
                                        << TTableState{"FFFFF FBBBB", dealt, scored, {920, 920, 920, 920}, {true, true, true, true}, 2};
}

void TestDeal::StateAtTheFirstPause()
{
    QFETCH(bool, showAll);
    QFETCH(TTableState, expected);

    // Declared before the table because the clock's handler writes to it; empty until the first
    // tick after the setup.
    std::optional<TTableState> atFirstPause;
    TTableFixture table;
    TForm1 &form = table.Form();
    table.Seed = 12345;
    form.Button1Click(nullptr);
    form.Button4Click(nullptr);
    form.PlayingCardClick(form.PlayingCard1);
    form.PlayingCardClick(form.PlayingCard2);
    for (TLabel *stake : {form.Label3, form.Label4, form.Label5, form.Label6})
        stake->OnClick()(stake);

    table.Seed = 0;
    // Hooked up only now, since the game dealt for the setup makes pauses of its own, and their
    // ticks would be taken for the first pause.
    table.Clock().OnTick = [&] {
        if (!atFirstPause)
            atFirstPause = TTableState::Of(table);
    };
    if (showAll)
        form.Button3Click(nullptr);
    else
        form.Button1Click(nullptr);

    QVERIFY(atFirstPause);
    QCOMPARE(*atFirstPause, expected);
}

void TestDeal::DealsTenDistinctCardsOfTheShortDeck()
{
    TTableFixture table;
    table.Form().Button1Click(nullptr);

    const QList<int> dealt = table.Faces(0, 9);
    for (int card : dealt)
        QVERIFY2(TDeck::ShortDeck().Contains(card), qPrintable(QString::number(card)));
    QList<int> sorted = dealt;
    std::sort(sorted.begin(), sorted.end());
    QVERIFY(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
    QCOMPARE(Deck, WithoutCards(TDeck::ShortDeck(), dealt));
    // 28 cards in the short deck less the ten dealt.
    QCOMPARE(Deck.Count(), 18);
    QCOMPARE(table.Reseeds, 1);
}

void TestDeal::SameSeedSameDeal()
{
    TTableFixture table;
    table.Seed = 40000000;
    table.Form().Button1Click(nullptr);
    const QList<int> first = table.Faces(0, 9);

    table.Seed = 40000001;
    table.Form().Button1Click(nullptr);
    QVERIFY(table.Faces(0, 9) != first);

    // A third deal with the first seed, after another game has come between: the same cards return
    // only if neither the deck nor the generator carries anything over from the earlier games.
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
    // Two deals of ten would fit into 28 cards without a common one, so this rests on the seeds 1
    // and 2; another pair may share no card.
    QVERIFY(std::any_of(second.begin(), second.end(), [&](int card) { return first.contains(card); }));
    QCOMPARE(Deck, WithoutCards(TDeck::ShortDeck(), second));
}

void TestDeal::NewGameTurnsPlayer1RowOneByOne()
{
    // What the clock's handler uses lives longer than the table that holds the handler.
    TShowLog log;
    // Filled at the first tick only, then compared with the faces at the end: a card dealt between
    // two pauses would make the lists differ.
    QList<int> facesAtFirstPause;
    TTableFixture table;
    table.Clock().OnTick = [&] {
        if (facesAtFirstPause.isEmpty())
            facesAtFirstPause = table.Faces(0, 9);
        log.Record(table);
    };
    const quint32 start = table.Clock().Now();

    table.Form().Button1Click(nullptr);

    // No picture of ten backs comes first, because position 0 is turned before the first pause
    // lets the clock tick.
    QCOMPARE(log.Shows, (QStringList{"FBBBB BBBBB", "FFBBB BBBBB", "FFFBB BBBBB", "FFFFB BBBBB", "FFFFF BBBBB"}));
    // The clock moves in steps of 25, so more than 300 means at least 325, or thirteen ticks,
    // between two cards.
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
    TShowLog log;
    TTableFixture table;
    log.Watch(table);

    // Before any game the bottom row holds the faces of the window's description.
    table.Form().Button3Click(nullptr);
    QCOMPARE(log.Shows, (QStringList{"BBBBB FBBBB", "BBBBB FFBBB", "BBBBB FFFBB", "BBBBB FFFFB", "BBBBB FFFFF"}));
    QCOMPARE(table.Faces(5, 9), (QList<int>{1, 1, 1, 1, 1}));

    // Again: nothing to turn, but every pause is made.
    const quint32 start = table.Clock().Now();
    table.Form().Button3Click(nullptr);
    // Still the five entries of the first run, since Record skips a picture equal to the last one.
    QCOMPARE(log.Shows.size(), 5);
    QVERIFY(table.Clock().Now() - start > 5 * 300);
}

void TestDeal::NewGameDuringReveal_data()
{
    QTest::addColumn<bool>("showAll");
    QTest::addColumn<QString>("pressedWhen");
    QTest::addColumn<QString>("expected");

    // The nested game stands; the outer reveal goes on with the positions it has left.
    QTest::newRow("during a new game") << false << "FFBBB BBBBB"
                                       << "FFFFF BBBBB";
    // Pressed with positions 5 and 6 turned. The nested game lays all ten on their backs and turns
    // 0 to 4; then the outer reveal resumes with 7, 8 and 9, so 5 and 6 stay backs.
    QTest::newRow("during show all") << true << "FFFFF FFBBB"
                                     << "FFFFF BBFFF";
}

void TestDeal::NewGameDuringReveal()
{
    QFETCH(bool, showAll);
    QFETCH(QString, pressedWhen);
    QFETCH(QString, expected);

    QList<int> nestedDeal;
    bool pressed = false;
    TTableFixture table;
    table.Seed = 111;
    if (showAll)
        table.Form().Button1Click(nullptr);

    table.Clock().OnTick = [&] {
        // The nested game passes through "FFBBB BBBBB" as well, so without the flag it would set
        // off a further game from its own reveal.
        if (pressed || table.Shows() != pressedWhen)
            return;
        pressed = true;
        table.Seed = 222;
        // A click of its own, dispatched inside the outer pause.
        QTimer::singleShot(0, &table.Form(), [&] {
            const QRect button = table.Form().Button1->geometry();
            table.ClickAt(button.center());
            // ClickAt comes back only after the nested game has made all its pauses, so these are
            // its final cards, read before the outer reveal goes on.
            nestedDeal = table.Faces(0, 9);
        });
    };

    if (showAll)
        table.Form().Button3Click(nullptr);
    else
        table.Form().Button1Click(nullptr);

    QVERIFY(pressed);
    // Two deals in either row: the nested one, and before it the outer new game or the game dealt
    // to have something to show.
    QCOMPARE(table.Reseeds, 2);
    QVERIFY(!nestedDeal.isEmpty());
    // The rest of the outer reveal may turn cards but must not change which cards lie there.
    QCOMPARE(table.Faces(0, 9), nestedDeal);
    QCOMPARE(table.Shows(), expected);
    QCOMPARE(Deck, WithoutCards(TDeck::ShortDeck(), nestedDeal));
}

QTEST_MAIN(TestDeal)
#include "test_deal.moc"
