// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/tplayingcard.h"
#include "table/torvak.h"
#include "tests/accessibility/accessiblequery.h"
#include "tests/fixtures/ttablefixture.h"
#include "toolkit/controls/taccessible.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/timage.h"
#include "toolkit/controls/tlabel.h"

#include <QAccessible>
#include <QApplication>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

// The states that say what a player can do with a control and whether it is there at all.
QStringList StatesOf(QObject *object)
{
    // The checks below fix the order of the list. Expected lists are compared as a whole, so they
    // must name states in this order, for example selectable, selected, checkable, checked.
    const QAccessible::State state = Interface(object)->state();
    QStringList states;
    if (state.invisible)
        states << "invisible";
    if (state.disabled)
        states << "disabled";
    if (state.focusable)
        states << "focusable";
    if (state.selectable)
        states << "selectable";
    if (state.selected)
        states << "selected";
    if (state.checkable)
        states << "checkable";
    if (state.checked)
        states << "checked";
    return states;
}

// Reads the mark from the accessible state and not from the card itself, so the tests that use it
// also prove that a reader is told about it.
bool Marked(QObject *card)
{
    return Interface(card)->state().selected;
}

// Presses a control as a screen reader would and checks first that the press is offered. QVERIFY
// returns from the function it stands in, so a failure ends this helper and is recorded, while the
// calling test runs on.
void Press(QObject *control)
{
    QAccessibleActionInterface *actions = Interface(control)->actionInterface();
    QVERIFY(actions);
    QVERIFY2(actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
             qPrintable(control->objectName()));
    // A push button shows itself pressed for a moment and clicks after that.
    auto *button = qobject_cast<QAbstractButton *>(control);
    // Controls that aren't push buttons have no delayed click to wait for, so the action is all
    // there is to do.
    if (!button) {
        actions->doAction(QAccessibleActionInterface::pressAction());
        return;
    }
    // The spy has to exist before the action, or it could miss the click. The wait below runs the
    // event loop until the click arrives, so callers can rely on its effects once this returns.
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(clicked.count(), 1);
}

// A key typed where the keyboard is: into the control that has the focus.
void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    // There is a focus widget only once the window is active, so tests call Activate() before they
    // type.
    QVERIFY(focus);
    QTest::keyClick(focus, key, modifiers);
}

// Takes both ends of the range as inclusive and counts from 0: positions 0 to 4 are player 1's
// row, 5 to 9 player 2's. Position 2 is therefore PlayingCard3.
QStringList Names(const TTableFixture &table, int first, int last)
{
    QStringList names;
    for (int p = first; p <= last; ++p)
        names << NameOf(table.Card(p));
    return names;
}

// Covers player 1's row only, in table order, so the result has five entries.
QList<bool> Marks(const TTableFixture &table)
{
    QList<bool> marks;
    for (int p = 0; p <= 4; ++p)
        marks << Marked(table.Card(p));
    return marks;
}

// What a row of five reads while it lies face down.
const QStringList AllBacks(5, QStringLiteral("verdeckte Karte"));

} // namespace

// Tests the whole form as a screen reader or a keyboard player meets it: the properties of its
// controls, the tree that holds them, a complete game without the mouse, and the key handling for
// cards. Each test or data row builds its own fixture, so no game state is shared, and the outcome
// is read back mainly through the accessibility interfaces.
class TestAccessibleTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void TreeReadsTheTable_data();
    void TreeReadsTheTable();
    void WindowHoldsEveryControl();
    void WholeGameWithoutMouse_data();
    void WholeGameWithoutMouse();
    void KeysClickAsTheMouseDoes_data();
    void KeysClickAsTheMouseDoes();
};

void TestAccessibleTable::initTestCase()
{
    TAccessible::Install();
}

void TestAccessibleTable::TreeReadsTheTable_data()
{
    // Rows with false describe the form untouched after creation; rows with true describe it after
    // the fixed game that the test plays.
    QTest::addColumn<bool>("inPlay");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("states");

    using S = QStringList;
    const int button = QAccessible::Button;
    const int graphic = QAccessible::Graphic;
    const int text = QAccessible::StaticText;
    const QString back = QStringLiteral("verdeckte Karte");

    // Names are compared exactly, so the spaces around the title are part of the expectation.
    QTest::newRow("window") << false << "Form1" << int(QAccessible::Window) << "             T O R V A K  "
                            << ""
                            << S{};
    // Player 1's cards can be marked, which makes them buttons that are selectable and checkable
    // even before the first deal. Player 2's cards below offer neither state and read as graphics.
    QTest::newRow("player 1's first card") << false << "PlayingCard1" << button << back << "Spieler 1, Karte 1"
                                           << S{"selectable", "checkable"};
    QTest::newRow("player 1's last card") << false << "PlayingCard5" << button << back << "Spieler 1, Karte 5"
                                          << S{"selectable", "checkable"};
    QTest::newRow("player 2's first card") << false << "PlayingCard6" << graphic << back << "Spieler 2, Karte 1" << S{};
    QTest::newRow("player 2's last card") << false << "PlayingCard10" << graphic << back << "Spieler 2, Karte 5"
                                          << S{};
    // The name joins the player with the label's caption, which is still the label's own name
    // until a game changes it.
    QTest::newRow("player 1's points") << false << "Label1" << text << "Spieler 1, Label1"
                                       << "" << S{};
    QTest::newRow("player 2's points") << false << "Label2" << text << "Spieler 2, Label2"
                                       << "" << S{};
    QTest::newRow("first stake caption") << false << "Label3" << button << "Spieler 1\n100 Euro, klick hier"
                                         << ""
                                         << S{};
    QTest::newRow("last stake caption") << false << "Label6" << button << "Spieler 2\n200 Euro, klick hier"
                                        << ""
                                        << S{};
    QTest::newRow("bar") << false << "Shape1" << int(QAccessible::Separator) << ""
                         << "" << S{};
    // A note that isn't laid keeps its full name and is told apart by the invisible state alone.
    QTest::newRow("hidden note 1") << false << "Image1" << graphic << "100-Euro-Schein, Spieler 1"
                                   << ""
                                   << S{"invisible"};
    QTest::newRow("hidden note 2") << false << "Image2" << graphic << "200-Euro-Schein, Spieler 1"
                                   << ""
                                   << S{"invisible"};
    QTest::newRow("hidden note 3") << false << "Image3" << graphic << "100-Euro-Schein, Spieler 2"
                                   << ""
                                   << S{"invisible"};
    QTest::newRow("hidden note 4") << false << "Image4" << graphic << "200-Euro-Schein, Spieler 2"
                                   << ""
                                   << S{"invisible"};
    QTest::newRow("new game") << false << "Button1" << button << "neues Spiel"
                              << "Startet ein neues Spiel"
                              << S{"focusable"};
    // The leading space belongs to the caption and is expected in the name as well.
    QTest::newRow("exchange") << false << "Button2" << button << " Karten tauschen"
                              << "maximal 3 Karten anklicken, die werden dann getauscht" << S{"focusable"};
    QTest::newRow("score") << false << "Button4" << button << "gewonnen"
                           << "ermittelt den Gewinner"
                           << S{"focusable"};

    // After a deal, a mark on the third card, a stake and the scoring (faces as set below).
    QTest::newRow("face") << true << "PlayingCard1" << button << "Herz Dame"
                          << "Spieler 1, Karte 1"
                          << S{"selectable", "checkable"};
    // A mark shows up three times: as a suffix to the name, as selected and as checked.
    QTest::newRow("marked face") << true << "PlayingCard3" << button << "Kreuz 10, markiert"
                                 << "Spieler 1, Karte 3"
                                 << S{"selectable", "selected", "checkable", "checked"};
    // This card is given face 27, the ace of hearts, but player 2's row hasn't been turned over,
    // so the name must still be that of a back.
    QTest::newRow("player 2's row unseen") << true << "PlayingCard8" << graphic << back << "Spieler 2, Karte 3"
                                           << S{};
    QTest::newRow("points of a run") << true << "Label1" << text << "Spieler 1, Punkte = 200"
                                     << "" << S{};
    QTest::newRow("points of four") << true << "Label2" << text << "Spieler 2, Punkte = 100"
                                    << "" << S{};
    // The game presses Label3 alone, so the first note becomes visible while the third stays
    // hidden.
    QTest::newRow("stake laid") << true << "Image1" << graphic << "100-Euro-Schein, Spieler 1"
                                << "" << S{};
    QTest::newRow("stake not laid") << true << "Image3" << graphic << "100-Euro-Schein, Spieler 2"
                                    << ""
                                    << S{"invisible"};
}

void TestAccessibleTable::TreeReadsTheTable()
{
    QFETCH(bool, inPlay);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QStringList, states);

    TTableFixture table;
    TForm1 &form = table.Form();
    if (inPlay) {
        QVERIFY(table.Activate());
        // The deal comes first because it turns player 1's row face up and picks cards of its own;
        // the known faces then replace them.
        Press(form.Button1);
        // Queen of hearts, ace of spades, ten of clubs, king of diamonds, jack of hearts: the
        // run ace to ten; four aces and a two.
        const QList<int> faces{38, 40, 10, 26, 37, 1, 14, 27, 40, 2};
        // Positions 0 to 4 get the run and 5 to 9 the four aces. Face 40 stands in both hands,
        // which works because the faces are written straight to the cards.
        for (int p = 0; p <= 9; ++p)
            table.Card(p)->SetFaceIndex(faces[p]);
        // Marks the third card through the keyboard. The scoring comes last, since the expected
        // 200 and 100 points belong to the faces set above.
        Type(Qt::Key_3);
        Press(form.Label3);
        Press(form.Button4);
    }

    // The form isn't a child of its own client widget, so the search by object name can't find it
    // and it is picked directly.
    QObject *object = control == QLatin1String("Form1") ? static_cast<QObject *>(&form)
                                                        : form.ClientWidget()->findChild<QObject *>(control);
    QVERIFY(object);
    QAccessibleInterface *iface = Interface(object);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    QCOMPARE(StatesOf(object), states);
}

// Walks the accessible tree down from the window and checks that every component of the form turns
// up in it. A control left out of the tree would be unreachable for a reader even if its own
// interface were right.
void TestAccessibleTable::WindowHoldsEveryControl()
{
    TTableFixture table;
    TForm1 &form = table.Form();
    QSet<QObject *> reached;
    // A std::function, because the lambda has to call itself by name. The checks inside return
    // from the current call only, not from the test.
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *iface) {
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *child = iface->child(i);
            QVERIFY(child);
            // A reader going up finds the way it came down.
            QCOMPARE(child->parent()->object(), iface->object());
            reached.insert(child->object());
            walk(child);
        }
    };
    walk(Interface(&form));

    // Ten cards, six labels, four images, four buttons and the bar. A control added to the form
    // changes this number.
    QCOMPARE(form.ComponentCount(), 25);
    for (int i = 0; i < form.ComponentCount(); ++i) {
        QObject *control = form.Components(i);
        QVERIFY2(reached.contains(control), qPrintable(control->objectName()));
        // The buttons are the only controls that take the focus.
        QCOMPARE(Interface(control)->state().focusable, qobject_cast<TButton *>(control) != nullptr);
    }
}

void TestAccessibleTable::WholeGameWithoutMouse_data()
{
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("keys") << true;
    QTest::newRow("accessibility actions") << false;
}

// Plays one game from deal to new deal, either by keys or by accessibility actions, with the same
// expectations for both. The lambdas below hide the difference, so the script itself is written
// once.
void TestAccessibleTable::WholeGameWithoutMouse()
{
    QFETCH(bool, byKeys);

    TTableFixture table;
    TForm1 &form = table.Form();
    QVERIFY(table.Activate());
    QCOMPARE(QApplication::focusWidget(), form.Button1);
    // Only the keyboard branch of pressButton moves this on. In the other branch it stays at
    // Button1, so focusStays() then also proves that presses by a reader leave the focus alone.
    QWidget *expectedFocus = form.Button1;
    // The buttons by Tab and Space as a keyboard player reaches them, or pressed by a reader.
    auto pressButton = [&](TButton *button) {
        if (!byKeys) {
            Press(button);
            return;
        }
        // Tabs until the wanted button has the focus, so the test doesn't depend on the exact tab
        // order, only on the button being reachable.
        while (QApplication::focusWidget() != button)
            Type(Qt::Key_Tab);
        expectedFocus = button;
        Type(Qt::Key_Space);
    };
    // Indexed by position from 0, so position 1 is typed as the key 2.
    const Qt::Key cardKeys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5};
    auto clickCard = [&](int p) {
        if (byKeys)
            Type(cardKeys[p]);
        else
            Press(table.Card(p));
    };
    auto layStake = [&](TLabel *caption, Qt::Key key) {
        if (byKeys)
            Type(key);
        else
            Press(caption);
    };
    // Keys for cards and stakes never move the focus.
    auto focusStays = [&] { QCOMPARE(QApplication::focusWidget(), expectedFocus); };

    pressButton(form.Button1);
    // Kept to compare with the names after the exchange. No card is marked yet, so the names carry
    // no suffix.
    const QStringList dealt = Names(table, 0, 4);
    QVERIFY(!dealt.contains(QStringLiteral("verdeckte Karte")));
    QCOMPARE(Names(table, 5, 9), AllBacks);

    // The allowance is three clicks, not three cards. Positions 1 and 3 get marked, the second
    // click on 1 uses up the third without removing the mark, and the click on 4 comes too late.
    // That leaves 1 and 3 marked.
    clickCard(1);
    clickCard(3);
    clickCard(1);
    clickCard(4);
    focusStays();
    QCOMPARE(Marks(table), (QList<bool>{false, true, false, true, false}));
    QVERIFY(NameOf(table.Card(1)).endsWith(QStringLiteral(", markiert")));

    pressButton(form.Button2);
    QCOMPARE(Marks(table), QList<bool>(5, false));
    const QStringList exchanged = Names(table, 0, 4);
    // Exactly the marked cards must have changed. The marks are gone again by now, so a different
    // name means a different face.
    for (int p = 0; p <= 4; ++p)
        QCOMPARE(exchanged[p] != dealt[p], p == 1 || p == 3);
    // Once the exchange is done, a click on a card no longer marks it.
    clickCard(0);
    QCOMPARE(Marks(table), QList<bool>(5, false));

    pressButton(form.Button3);
    QVERIFY(!Names(table, 5, 9).contains(QStringLiteral("verdeckte Karte")));

    pressButton(form.Button4);
    // The points depend on the cards dealt, so only the fixed beginning of the text is compared.
    QVERIFY(NameOf(form.Label1).startsWith(QStringLiteral("Spieler 1, Punkte = ")));
    QVERIFY(NameOf(form.Label2).startsWith(QStringLiteral("Spieler 2, Punkte = ")));

    // One stake for each player: Label4 lays the note of Image2 and Label5 that of Image3. The
    // other two notes must stay hidden.
    layStake(form.Label4, Qt::Key_W);
    layStake(form.Label5, Qt::Key_A);
    focusStays();
    QCOMPARE(StatesOf(form.Image2), QStringList{});
    QCOMPARE(StatesOf(form.Image3), QStringList{});
    QCOMPARE(StatesOf(form.Image1), QStringList{"invisible"});
    QCOMPARE(StatesOf(form.Image4), QStringList{"invisible"});

    // A new game takes the stakes off the table and clears the points, so the label reads as the
    // player alone.
    pressButton(form.Button1);
    for (TImage *image : {form.Image1, form.Image2, form.Image3, form.Image4})
        QCOMPARE(StatesOf(image), QStringList{"invisible"});
    QCOMPARE(NameOf(form.Label1), QStringLiteral("Spieler 1"));
    // Matches the two presses of Button1 in this game, one reseed for each deal.
    QCOMPARE(table.Reseeds, 2);
    focusStays();
}

void TestAccessibleTable::KeysClickAsTheMouseDoes_data()
{
    QTest::addColumn<QString>("keys"); // digits; "k" before one for the keypad, "r" for a key held down
    QTest::addColumn<QList<bool>>("marks");

    QTest::newRow("each digit its card") << "15" << QList<bool>{true, false, false, false, true};
    QTest::newRow("keypad digits too") << "k2k3" << QList<bool>{false, true, true, false, false};
    // Three clicks on card 3 mark it once and spend the allowance, so the 4 has no effect.
    QTest::newRow("three on one card use up the allowance") << "3334" << QList<bool>{false, false, true, false, false};
    // One real press of 1, three repeats and then 2. If the repeats counted as clicks, the
    // allowance would be spent and card 2 would stay unmarked.
    QTest::newRow("a held key is one click") << "1r1r1r12" << QList<bool>{true, true, false, false, false};
    // The digits 6 to 9 and 0 mark nothing and also cost nothing: afterwards 1, 2 and 3 still mark
    // all three cards.
    QTest::newRow("player 2's row has no keys") << "67890123" << QList<bool>{true, true, true, false, false};
}

void TestAccessibleTable::KeysClickAsTheMouseDoes()
{
    QFETCH(QString, keys);
    QFETCH(QList<bool>, marks);

    TTableFixture table;
    QVERIFY(table.Activate());
    for (int i = 0; i < keys.size(); ++i) {
        // Declared inside the loop, so a prefix applies to its own digit and not to those after
        // it.
        Qt::KeyboardModifiers modifiers;
        bool held = false;
        if (keys[i] == QLatin1Char('k')) {
            modifiers = Qt::KeypadModifier;
            // Steps from the prefix to its digit, so a prefix must be followed by one.
            ++i;
        } else if (keys[i] == QLatin1Char('r')) {
            held = true;
            ++i;
        }
        // Qt numbers the digit keys consecutively, so the digit 3 gives Qt::Key_3.
        const auto key = Qt::Key(Qt::Key_0 + keys[i].digitValue());
        if (held) {
            // What the platform sends while a key stays down: presses marked as repeats.
            qt_sendShortcutOverrideEvent(QApplication::focusWidget(), 0, key, modifiers, keys.mid(i, 1), true);
            continue;
        }
        Type(key, modifiers);
    }
    QCOMPARE(Marks(table), marks);
    // Holds after ignored and repeated keys as well: none of them moves the focus from the first
    // button.
    QCOMPARE(QApplication::focusWidget(), table.Form().Button1);
}

QTEST_MAIN(TestAccessibleTable)
#include "test_accessibletable.moc"
