// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/cardstore.h"
#include "cards/tplayingcard.h"
#include "tests/accessibility/accessiblequery.h"
#include "toolkit/controls/taccessible.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tshape.h"

#include <QAccessible>
#include <QSet>
#include <QTest>
#include <QWidget>

// Checks what a screen reader gets from single controls: their name, role and press action, read
// through their accessibility interfaces. The card pictures and the accessibility hook are set up
// once for the run, while a fresh parent widget is made before a test or data row and dropped
// after it, so no control carries state into the next one. The data-driven tests write properties
// to a control and then compare what its interface answers. Nothing is shown or activated here,
// and presses go through the action interface instead of mouse events.
class TestAccessibleNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void CardReadsWhatItShows_data();
    void CardReadsWhatItShows();
    void EveryFaceHasItsOwnName();
    void CaptionsAndButtonsReadTheirTexts();
    void ClickableControlIsAButtonThatPresses_data();
    void ClickableControlIsAButtonThatPresses();

private:
    // Outlives FTable in each round: cleanup() drops the table before cleanupTestCase() releases
    // this, so cards are created and destroyed while the scope is still held.
    std::unique_ptr<TCardBitmapsScope> FCardBitmaps;
    // Handed as parent to the controls that the tests create with new; the tests themselves delete
    // none of them.
    std::unique_ptr<QWidget> FTable;
};

void TestAccessibleNames::initTestCase()
{
    FCardBitmaps = std::make_unique<TCardBitmapsScope>();
    TAccessible::Install();
}

void TestAccessibleNames::cleanupTestCase()
{
    FCardBitmaps.reset();
}

void TestAccessibleNames::init()
{
    FTable = std::make_unique<QWidget>();
}

void TestAccessibleNames::cleanup()
{
    FTable.reset();
}

void TestAccessibleNames::CardReadsWhatItShows_data()
{
    // Face, tool and show option travel as plain ints; the test casts the show value back to
    // TShowOption.
    QTest::addColumn<int>("face");
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("show");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("name");

    // Faces 1 to 52 run suit by suit in the order clubs, diamonds, hearts, spades, with the ace
    // first. For 38, (38 - 1) / 13 gives suit 2, hearts, and (38 - 1) % 13 + 1 gives rank 12, the
    // queen.
    QTest::newRow("queen of hearts") << 38 << 0 << int(soFace) << false << "Herz Dame";
    QTest::newRow("ace of spades") << 40 << 0 << int(soFace) << false << "Pik Ass";
    QTest::newRow("ten of clubs") << 10 << 0 << int(soFace) << false << "Kreuz 10";
    QTest::newRow("king of diamonds") << 26 << 0 << int(soFace) << false << "Karo König";
    QTest::newRow("jack of hearts") << 37 << 0 << int(soFace) << false << "Herz Bube";
    QTest::newRow("eight of spades") << 47 << 0 << int(soFace) << false << "Pik 8";
    QTest::newRow("ace of clubs, first face") << 1 << 0 << int(soFace) << false << "Kreuz Ass";
    QTest::newRow("king of spades, last face") << 52 << 0 << int(soFace) << false << "Pik König";
    // The jokers sit at both ends of the range, 0 and 53, outside the suit and rank arithmetic.
    QTest::newRow("black joker") << 0 << 0 << int(soFace) << false << "Schwarzer Joker";
    QTest::newRow("red joker") << 53 << 0 << int(soFace) << false << "Roter Joker";
    // Same face as the first row. The name must not give away a card that the player sees from
    // behind.
    QTest::newRow("face down hides the face") << 38 << 0 << int(soBack) << false << "verdeckte Karte";
    QTest::newRow("marked face") << 38 << 0 << int(soFace) << true << "Herz Dame, markiert";
    QTest::newRow("marked back") << 38 << 0 << int(soBack) << true << "verdeckte Karte, markiert";
    // The face is still 38 here, but with soTool the tool index decides the name.
    QTest::newRow("tool cross") << 38 << 2 << int(soTool) << false << "Kartenplatz mit Kreuz";
    QTest::newRow("tool blank") << 38 << 0 << int(soTool) << false << "leerer Kartenplatz";
}

void TestAccessibleNames::CardReadsWhatItShows()
{
    QFETCH(int, face);
    QFETCH(int, tool);
    QFETCH(int, show);
    QFETCH(bool, selected);
    QFETCH(QString, name);

    auto *card = new TPlayingCard(FTable.get());
    // The name is asked afresh, so it follows writes made after the interface exists.
    QAccessibleInterface *iface = Interface(card);
    card->SetFaceIndex(face);
    card->SetToolIndex(tool);
    card->SetShow(static_cast<TShowOption>(show));
    card->SetSelected(selected);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

void TestAccessibleNames::EveryFaceHasItsOwnName()
{
    auto *card = new TPlayingCard(FTable.get());
    QSet<QString> names;
    for (int face = 0; face < FaceCount(); ++face) {
        card->SetFaceIndex(face);
        const QString name = NameOf(card);
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.insert(name);
        // A face reads as its suit and rank, which Value and Suit tell independently.
        if (face >= 1 && face <= 52) {
            // Indexed by Suit(), so the order must match its numbering from 0 to 3. The space
            // added below makes the whole suit word match, not just its beginning.
            static const QStringList suits{"Kreuz", "Karo", "Herz", "Pik"};
            QVERIFY2(name.startsWith(suits[card->Suit()] + QLatin1Char(' ')), qPrintable(name));
        }
    }
    // Repeats have already failed above, so the size equals the number of faces visited. This also
    // pins FaceCount() to 54: 52 suited cards and two jokers.
    QCOMPARE(names.size(), 54);
}

void TestAccessibleNames::CaptionsAndButtonsReadTheirTexts()
{
    auto *label = new TLabel(FTable.get());
    label->SetCaption(QStringLiteral("Spieler 1\n100 Euro, klick hier"));
    auto *button = new TButton(FTable.get());
    button->SetCaption(QStringLiteral("neues Spiel"));

    QCOMPARE(NameOf(label), QStringLiteral("Spieler 1\n100 Euro, klick hier"));
    QCOMPARE(Interface(label)->role(), QAccessible::StaticText);
    QCOMPARE(NameOf(button), QStringLiteral("neues Spiel"));

    // The label has been read once by now, so a name remembered from that first reading would fail
    // here.
    label->SetCaption(QStringLiteral("Punkte = 70"));
    QCOMPARE(NameOf(label), QStringLiteral("Punkte = 70"));
}

void TestAccessibleNames::ClickableControlIsAButtonThatPresses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("clickable");
    QTest::addColumn<int>("role");

    // Rows of the same kind differ in whether a click handler is set, and that alone turns a
    // graphic or a static text into a button.
    QTest::newRow("top-row card") << "card" << true << int(QAccessible::Button);
    QTest::newRow("bottom-row card") << "card" << false << int(QAccessible::Graphic);
    QTest::newRow("stake caption") << "label" << true << int(QAccessible::Button);
    QTest::newRow("points line") << "label" << false << int(QAccessible::StaticText);
    QTest::newRow("bar") << "shape" << false << int(QAccessible::Separator);
}

void TestAccessibleNames::ClickableControlIsAButtonThatPresses()
{
    QFETCH(QString, kind);
    QFETCH(bool, clickable);
    QFETCH(int, role);

    TGraphicControl *control = nullptr;
    if (kind == QLatin1String("card"))
        control = new TPlayingCard(FTable.get());
    else if (kind == QLatin1String("label"))
        control = new TLabel(FTable.get());
    else
        control = new TShape(FTable.get());
    int clicks = 0;
    if (clickable)
        control->SetOnClick([&clicks](QObject *) { ++clicks; });

    // The handler is already in place when the role is read, because the expected role depends on
    // it.
    QAccessibleInterface *iface = Interface(control);
    QCOMPARE(int(iface->role()), role);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    const QString press = QAccessibleActionInterface::pressAction();
    QCOMPARE(actions->actionNames().contains(press), clickable);
    // Sent even when the press action isn't offered: a control without a handler must ignore it,
    // and the count stays 0.
    actions->doAction(press);
    QCOMPARE(clicks, clickable ? 1 : 0);

    // A disabled control can't be pressed.
    control->SetEnabled(false);
    // For a clickable control the count stays at 1 from the first press; a press that got through
    // would make it 2.
    actions->doAction(press);
    QCOMPARE(clicks, clickable ? 1 : 0);
}

QTEST_MAIN(TestAccessibleNames)
#include "test_accessiblenames.moc"
