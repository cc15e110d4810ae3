// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/cardstore.h"
#include "cards/eplayingcard.h"
#include "cards/tplayingcard.h"
#include "tests/fixtures/testpictures.h"
#include "toolkit/base/exception.h"
#include "toolkit/forms/tclassregistry.h"
#include "toolkit/forms/tform.h"
#include "toolkit/forms/tformreader.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QTest>

#include <memory>

namespace {

// Counts the repaint requests its setters make.
class CountingCard : public TPlayingCard
{
public:
    using TPlayingCard::TPlayingCard;

    void Invalidate() override
    {
        // Each request counts, also those made while a test sets up the card, so tests put the
        // counter back to 0 just before the write they examine.
        ++Requests;
        TPlayingCard::Invalidate();
    }

    int Requests = 0;
};

// Writes "Name=value ..." by property name, as a form description does.
void Apply(TPlayingCard &card, const QString &writes)
{
    // The writes are made from left to right, and the order matters: Suit after FaceIndex picks
    // another face. An empty text writes nothing, which leaves a new card as it is.
    for (const QString &write : writes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = write.split(QLatin1Char('='));
        // The value goes in as text and Qt converts it to the property's type. False comes back
        // for an undeclared name as well as for text that can't be converted.
        if (!card.setProperty(parts[0].toLatin1(), parts[1]))
            QFAIL(qPrintable(QStringLiteral("cannot write %1").arg(write)));
    }
}

// Calls the setters directly, not through setProperty, so an exception goes straight from the
// setter to the test without passing through Qt's property system. Any value but 0 selects the
// card.
void Write(TPlayingCard &card, const QByteArray &property, int value)
{
    if (property == "FaceIndex")
        card.SetFaceIndex(value);
    else if (property == "ToolIndex")
        card.SetToolIndex(value);
    else if (property == "BackIndex")
        card.SetBackIndex(value);
    else if (property == "Value")
        card.SetValue(value);
    else if (property == "Suit")
        card.SetSuit(value);
    else if (property == "Show")
        card.SetShow(static_cast<TShowOption>(value));
    else if (property == "Selected")
        card.SetSelected(value != 0);
    else
        QFAIL("unknown property");
}

// The seven own fields, readably.
QString State(const TPlayingCard &card)
{
    // One text for all fields lets a test compare the whole card before and after a write, and a
    // failure shows which field moved. Show appears as its number, 2 for soBack, and Selected as 0
    // or 1.
    return QStringLiteral("FaceIndex=%1 ToolIndex=%2 BackIndex=%3 Value=%4 Suit=%5 Show=%6 Selected=%7")
        .arg(card.FaceIndex())
        .arg(card.ToolIndex())
        .arg(card.BackIndex())
        .arg(card.Value())
        .arg(card.Suit())
        .arg(int(card.Show()))
        .arg(card.Selected());
}

} // namespace

// The index setters take their limits from the loaded store, as BoundsFollowTheStore shows. The
// tests therefore need it filled when they start, also where nothing is drawn.
class TestTPlayingCard : public TLoadedPicturesTest
{
    Q_OBJECT

private slots:
    void NewCardIsAceOfClubsFaceUp();
    void PropertiesByName();
    void ShowFromADescription_data();
    void ShowFromADescription();
    void FaceIndexDerivesValueAndSuit_data();
    void FaceIndexDerivesValueAndSuit();
    void ValueAndSuitPickTheFace_data();
    void ValueAndSuitPickTheFace();
    void RejectedWriteChangesNothing_data();
    void RejectedWriteChangesNothing();
    void RepaintOnlyWhenShownPictureChanges_data();
    void RepaintOnlyWhenShownPictureChanges();
    void EqualWriteDoesNothing_data();
    void EqualWriteDoesNothing();
    void BoundsFollowTheStore();
};

void TestTPlayingCard::NewCardIsAceOfClubsFaceUp()
{
    const TPlayingCard card(nullptr);
    QCOMPARE(card.Width(), 71);
    QCOMPARE(card.Height(), 96);
    // Face 1 has value 1 and suit 0, so the derived fields agree with the face index from the
    // start.
    QCOMPARE(State(card), QStringLiteral("FaceIndex=1 ToolIndex=0 BackIndex=0 Value=1 Suit=0 Show=0 Selected=0"));
}

void TestTPlayingCard::PropertiesByName()
{
    TPlayingCard card(nullptr);
    const QMetaObject *meta = card.metaObject();
    QStringList own;
    // propertyOffset is where the class's own properties begin, so inherited ones such as Left and
    // Width stay out of the list.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        own << QString::fromLatin1(meta->property(i).name());
    // The comparison covers the order too, so moving a property declaration fails here.
    QCOMPARE(own, QStringList({"FaceIndex", "ToolIndex", "BackIndex", "Value", "Suit", "Show", "Selected"}));

    const QMetaProperty show = meta->property(meta->indexOfProperty("Show"));
    QVERIFY(show.isEnumType());
    QCOMPARE(show.enumerator().keyToValue("soBack"), 2);

    Apply(card, QStringLiteral("Left=8 Width=120 Height=185 FaceIndex=30 Show=soBack Selected=true BackIndex=10"));
    // Each suit takes 13 faces from 1 on: for face 30, (30 - 1) / 13 gives suit 2, and the
    // remainder 3 plus 1 gives value 4.
    QCOMPARE(State(card), QStringLiteral("FaceIndex=30 ToolIndex=0 BackIndex=10 Value=4 Suit=2 Show=2 Selected=1"));
    QCOMPARE(card.geometry(), QRect(8, 0, 120, 185));
    // Through setProperty a number is accepted for Show, in contrast to a form description, which
    // takes names only.
    QVERIFY(card.setProperty("Show", int(soTool)));
    QCOMPARE(card.Show(), soTool);
    // An unknown name is refused and leaves the earlier value in place.
    QVERIFY(!card.setProperty("Show", QStringLiteral("soSide")));
    QCOMPARE(card.Show(), soTool);
}

// The one property of the card's own enumeration, one byte wide, read as a description
// states it: by its own names only.
void TestTPlayingCard::ShowFromADescription_data()
{
    QTest::addColumn<QString>("value");
    // Empty means that the form must be read without an exception.
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("show");

    QTest::newRow("its own name") << "soBack" << QString() << int(soBack);
    QTest::newRow("a colour") << "clRed"
                              << "TEST, line 3: clRed is no TShowOption" << int(soFace);
    // The number 2 is the value of soBack, yet the reader refuses it, and the card stays at its
    // default.
    QTest::newRow("a number") << "2"
                              << "TEST, line 3: property Show takes a name of TShowOption" << int(soFace);
}

void TestTPlayingCard::ShowFromADescription()
{
    QFETCH(QString, value);
    QFETCH(QString, error);
    QFETCH(int, show);

    // The reader has to know the class by its name before it can create the card that the text
    // describes, so this comes before ReadForm.
    TClassRegistry::Register<TPlayingCard>();
    TForm form;
    QString message;
    try {
        // Show stands on the third line of this text, which is where the line number in the
        // expected messages comes from. Adding a line before it changes them.
        ReadForm(form, QStringLiteral("object Form1: TForm\n  object PlayingCard1: TPlayingCard\n    Show = %1\n  end\nend\n").arg(value),
                 QStringLiteral("TEST"));
    } catch (const Exception &fault) {
        message = fault.Message();
    }
    QCOMPARE(message, error);
    // The card is looked up after a failed read as well: it was created before the faulty line and
    // must still belong to the form.
    auto *card = qobject_cast<TPlayingCard *>(form.Components(0));
    QVERIFY(card);
    QCOMPARE(int(card->Show()), show);
}

void TestTPlayingCard::FaceIndexDerivesValueAndSuit_data()
{
    QTest::addColumn<QString>("before");
    // The face to write; the value and suit after it are what the card must derive from it.
    QTest::addColumn<int>("face");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("suit");

    QTest::newRow("13 is the king of clubs") << QString() << 13 << 13 << 0;
    QTest::newRow("14 is the ace of diamonds") << QString() << 14 << 1 << 1;
    QTest::newRow("26 is the king of diamonds") << QString() << 26 << 13 << 1;
    // Ordinary faces follow 13 * suit + value, so the ace of hearts is 13 * 2 + 1 = 27. Faces 0
    // and 53 are the jokers and lie outside this rule.
    QTest::newRow("27 is the ace of hearts") << QString() << 27 << 1 << 2;
    QTest::newRow("40 is the ace of spades") << QString() << 40 << 1 << 3;
    QTest::newRow("52 is the king of spades") << QString() << 52 << 13 << 3;
    QTest::newRow("from a joker to a card") << QStringLiteral("FaceIndex=53") << 30 << 4 << 2;
    // A joker has value 0 and mostly keeps the suit the card had. Only two cases change it: the
    // black joker turns spades (3) into clubs (0), and the red joker turns hearts (2) into
    // diamonds (1).
    QTest::newRow("black joker turns spades to clubs") << QStringLiteral("FaceIndex=40") << 0 << 0 << 0;
    QTest::newRow("black joker keeps clubs") << QStringLiteral("FaceIndex=5") << 0 << 0 << 0;
    QTest::newRow("black joker keeps hearts") << QStringLiteral("FaceIndex=27") << 0 << 0 << 2;
    QTest::newRow("black joker keeps diamonds") << QStringLiteral("FaceIndex=14") << 0 << 0 << 1;
    QTest::newRow("red joker turns hearts to diamonds") << QStringLiteral("FaceIndex=27") << 53 << 0 << 1;
    QTest::newRow("red joker keeps diamonds") << QStringLiteral("FaceIndex=20") << 53 << 0 << 1;
    QTest::newRow("red joker keeps spades") << QStringLiteral("FaceIndex=40") << 53 << 0 << 3;
    // Nothing is written before, so the suit that is kept is the clubs of a new card.
    QTest::newRow("red joker keeps clubs") << QString() << 53 << 0 << 0;
}

void TestTPlayingCard::FaceIndexDerivesValueAndSuit()
{
    QFETCH(QString, before);
    QFETCH(int, face);
    QFETCH(int, value);
    QFETCH(int, suit);

    TPlayingCard card(nullptr);
    // The suit left by these writes matters for the jokers, whose face index alone doesn't settle
    // it.
    Apply(card, before);
    card.SetFaceIndex(face);
    QCOMPARE(card.FaceIndex(), face);
    QCOMPARE(card.Value(), value);
    QCOMPARE(card.Suit(), suit);
}

void TestTPlayingCard::ValueAndSuitPickTheFace_data()
{
    QTest::addColumn<QString>("writes");
    QTest::addColumn<int>("face");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("suit");

    // Face 12 has value 12; with suit 2 that makes 13 * 2 + 12 = 38.
    QTest::newRow("suit 2 on a queen is the queen of hearts") << QStringLiteral("FaceIndex=12 Suit=2") << 38 << 12 << 2;
    QTest::newRow("value 5 on spades is the five of spades") << QStringLiteral("FaceIndex=40 Value=5") << 44 << 5 << 3;
    QTest::newRow("value 13 on diamonds") << QStringLiteral("FaceIndex=14 Value=13") << 26 << 13 << 1;
    QTest::newRow("value 0 on clubs is the black joker") << QStringLiteral("FaceIndex=5 Value=0") << 0 << 0 << 0;
    // With value 0 the suit picks the joker: clubs and spades give face 0, diamonds and hearts
    // face 53. The suit itself stays at 3 here, whereas writing FaceIndex 0 would turn it into 0.
    QTest::newRow("value 0 on spades is the black joker") << QStringLiteral("FaceIndex=44 Value=0") << 0 << 0 << 3;
    QTest::newRow("value 0 on diamonds is the red joker") << QStringLiteral("FaceIndex=18 Value=0") << 53 << 0 << 1;
    QTest::newRow("value 0 on hearts is the red joker") << QStringLiteral("FaceIndex=31 Value=0") << 53 << 0 << 2;
    // A joker has no value to combine with the new suit, so the write changes to the joker that
    // goes with that suit.
    QTest::newRow("suit 1 on the black joker is the red joker") << QStringLiteral("FaceIndex=0 Suit=1") << 53 << 0 << 1;
    QTest::newRow("suit 3 on the red joker is the black joker") << QStringLiteral("FaceIndex=53 Suit=3") << 0 << 0 << 3;
    // Traced through: FaceIndex=53 keeps the clubs of the new card, Suit=3 changes to face 0, and
    // Value=1 then gives 13 * 3 + 1 = 40.
    QTest::newRow("value 1 on a joker with suit 3") << QStringLiteral("FaceIndex=53 Suit=3 Value=1") << 40 << 1 << 3;
}

void TestTPlayingCard::ValueAndSuitPickTheFace()
{
    QFETCH(QString, writes);
    QFETCH(int, face);
    QFETCH(int, value);
    QFETCH(int, suit);

    TPlayingCard card(nullptr);
    Apply(card, writes);
    QCOMPARE(card.FaceIndex(), face);
    QCOMPARE(card.Value(), value);
    QCOMPARE(card.Suit(), suit);
}

void TestTPlayingCard::RejectedWriteChangesNothing_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("message");

    // Each property is tried one step beyond both ends. With 54 faces the last valid index is 53,
    // so 54 is the first to fail.
    QTest::newRow("FaceIndex 54") << QByteArray("FaceIndex") << 54 << QStringLiteral("Face index out of range");
    QTest::newRow("FaceIndex -1") << QByteArray("FaceIndex") << -1 << QStringLiteral("Face index out of range");
    QTest::newRow("ToolIndex 5") << QByteArray("ToolIndex") << 5 << QStringLiteral("Tool index out of range");
    QTest::newRow("ToolIndex -1") << QByteArray("ToolIndex") << -1 << QStringLiteral("Tool index out of range");
    QTest::newRow("BackIndex 11") << QByteArray("BackIndex") << 11 << QStringLiteral("Back index out of range");
    QTest::newRow("BackIndex -1") << QByteArray("BackIndex") << -1 << QStringLiteral("Back index out of range");
    // Value runs from 0 for a joker to 13 for a king, and Suit from 0 to 3. Neither limit is a
    // number of pictures.
    QTest::newRow("Value 14") << QByteArray("Value") << 14 << QStringLiteral("Value out of range");
    QTest::newRow("Value -1") << QByteArray("Value") << -1 << QStringLiteral("Value out of range");
    QTest::newRow("Suit 4") << QByteArray("Suit") << 4 << QStringLiteral("Suit out of range");
    QTest::newRow("Suit -1") << QByteArray("Suit") << -1 << QStringLiteral("Suit out of range");
}

void TestTPlayingCard::RejectedWriteChangesNothing()
{
    QFETCH(QByteArray, property);
    QFETCH(int, value);
    QFETCH(QString, message);

    CountingCard card(nullptr);
    // These fields are moved off their defaults, so a rejected write that resets one of them is
    // noticed.
    Apply(card, QStringLiteral("FaceIndex=38 ToolIndex=2 BackIndex=4 Selected=true"));
    // Whether a setter repaints depends on the picture shown, so each rejected write is tried with
    // all three.
    for (const char *show : {"soFace", "soTool", "soBack"}) {
        Apply(card, QStringLiteral("Show=%1").arg(QLatin1String(show)));
        // Taken after Show is written, since that write changes the state and can ask for a
        // repaint of its own.
        const QString before = State(card);
        card.Requests = 0;
        try {
            Write(card, property, value);
            QFAIL("no exception");
        } catch (const EPlayingCard &e) {
            QCOMPARE(e.Message(), message);
        }
        QCOMPARE(State(card), before);
        QCOMPARE(card.Requests, 0);
    }
}

void TestTPlayingCard::RepaintOnlyWhenShownPictureChanges_data()
{
    QTest::addColumn<QString>("show");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("requests");

    // The values written differ from those of the starting card, because an equal write would do
    // nothing and give 0 requests for the wrong reason.
    QTest::newRow("face index, face shown") << QStringLiteral("soFace") << QByteArray("FaceIndex") << 30 << 1;
    QTest::newRow("face index, back shown") << QStringLiteral("soBack") << QByteArray("FaceIndex") << 30 << 0;
    QTest::newRow("face index, tool shown") << QStringLiteral("soTool") << QByteArray("FaceIndex") << 30 << 0;
    // Value 7 also moves the face index from 1 to 7, yet the whole write may ask for only one
    // repaint.
    QTest::newRow("value, face shown") << QStringLiteral("soFace") << QByteArray("Value") << 7 << 1;
    QTest::newRow("value, back shown") << QStringLiteral("soBack") << QByteArray("Value") << 7 << 0;
    QTest::newRow("suit, face shown") << QStringLiteral("soFace") << QByteArray("Suit") << 3 << 1;
    QTest::newRow("suit, tool shown") << QStringLiteral("soTool") << QByteArray("Suit") << 3 << 0;
    QTest::newRow("tool index, tool shown") << QStringLiteral("soTool") << QByteArray("ToolIndex") << 4 << 1;
    QTest::newRow("tool index, face shown") << QStringLiteral("soFace") << QByteArray("ToolIndex") << 4 << 0;
    QTest::newRow("back index 10, back shown") << QStringLiteral("soBack") << QByteArray("BackIndex") << 10 << 1;
    QTest::newRow("back index, face shown") << QStringLiteral("soFace") << QByteArray("BackIndex") << 3 << 0;
    QTest::newRow("back index, tool shown") << QStringLiteral("soTool") << QByteArray("BackIndex") << 3 << 0;
    QTest::newRow("show face from back") << QStringLiteral("soBack") << QByteArray("Show") << int(soFace) << 1;
    QTest::newRow("show tool from face") << QStringLiteral("soFace") << QByteArray("Show") << int(soTool) << 1;
    // Selection isn't tied to one picture: it asks for a repaint with the back shown as well as
    // with the face.
    QTest::newRow("selected, back shown") << QStringLiteral("soBack") << QByteArray("Selected") << 1 << 1;
    QTest::newRow("selected, face shown") << QStringLiteral("soFace") << QByteArray("Selected") << 1 << 1;
}

void TestTPlayingCard::RepaintOnlyWhenShownPictureChanges()
{
    QFETCH(QString, show);
    QFETCH(QByteArray, property);
    QFETCH(int, value);
    QFETCH(int, requests);

    CountingCard card(nullptr);
    Apply(card, QStringLiteral("Show=%1").arg(show));
    // Setting Show may already have asked for a repaint, which must not count.
    card.Requests = 0;
    Write(card, property, value);
    // In the rows that expect no repaint this proves that the write took place. toInt also turns
    // the bool and the enumeration into the numbers of the table.
    QCOMPARE(card.property(property).toInt(), value);
    QCOMPARE(card.Requests, requests);
}

void TestTPlayingCard::EqualWriteDoesNothing_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("value");

    QTest::newRow("FaceIndex") << QStringLiteral("FaceIndex=30") << QByteArray("FaceIndex") << 30;
    // The suit makes a needless write visible: a joker written anew would turn spades into clubs,
    // so suit 3 would become 0. The next row does the same for hearts and the red joker.
    QTest::newRow("FaceIndex 0 keeps suit 3") << QStringLiteral("FaceIndex=0 Suit=3") << QByteArray("FaceIndex") << 0;
    QTest::newRow("FaceIndex 53 keeps suit 2") << QStringLiteral("FaceIndex=53 Suit=2") << QByteArray("FaceIndex") << 53;
    QTest::newRow("ToolIndex") << QStringLiteral("Show=soTool ToolIndex=4") << QByteArray("ToolIndex") << 4;
    QTest::newRow("BackIndex") << QStringLiteral("Show=soBack BackIndex=9") << QByteArray("BackIndex") << 9;
    // Face 30 is the four of hearts, so 4 here and 2 in the next row are the values the card has
    // already derived.
    QTest::newRow("Value") << QStringLiteral("FaceIndex=30") << QByteArray("Value") << 4;
    QTest::newRow("Suit") << QStringLiteral("FaceIndex=30") << QByteArray("Suit") << 2;
    QTest::newRow("Show") << QStringLiteral("Show=soBack") << QByteArray("Show") << int(soBack);
    QTest::newRow("Selected") << QStringLiteral("Selected=true") << QByteArray("Selected") << 1;
}

void TestTPlayingCard::EqualWriteDoesNothing()
{
    QFETCH(QString, before);
    QFETCH(QByteArray, property);
    QFETCH(int, value);

    CountingCard card(nullptr);
    Apply(card, before);
    // The state is recorded while the store is still filled, as the writes above need it for their
    // own index tests.
    const QString state = State(card);
    card.Requests = 0;
    // With the store empty every index test would fail, so a write that tests first shows.
    FreeCardBitmaps();
    Write(card, property, value);
    QCOMPARE(State(card), state);
    QCOMPARE(card.Requests, 0);
}

void TestTPlayingCard::BoundsFollowTheStore()
{
    TPlayingCard card(nullptr);
    FreeCardBitmaps();
    // The values must differ from the present ones, 1 for the face and 0 for tool and back. An
    // equal write returns before the range is tested and would throw nothing. With the store
    // filled all three would be valid.
    QVERIFY_THROWS_EXCEPTION(EPlayingCard, card.SetFaceIndex(2));
    QVERIFY_THROWS_EXCEPTION(EPlayingCard, card.SetToolIndex(1));
    QVERIFY_THROWS_EXCEPTION(EPlayingCard, card.SetBackIndex(1));
    // The failed write must not have touched the index, even though the store no longer holds any
    // face.
    QCOMPARE(card.FaceIndex(), 1);
}

QTEST_MAIN(TestTPlayingCard)
#include "test_tplayingcard.moc"
