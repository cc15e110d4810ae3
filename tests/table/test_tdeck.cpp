// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/tdeck.h"
#include "table/trandomsource.h"

#include <QTest>

// Checks TDeck as a set of card numbers 0 to 63 kept in two 32-bit words, and the way Draw takes
// random members out of it. Some tests compare the words themselves, others ask only through
// Contains and Count. Draws use a TRandomSource with a fixed seed, so each run repeats the same
// sequence; the metatype declaration lets a deck be a column of test data.
Q_DECLARE_METATYPE(TDeck)

// The words the short deck has always been stored as, now built from the card numbering.
static_assert(TDeck::ShortDeck() == TDeck(0x0FE07F02u, 0x001F81FCu));

namespace {

// Asks for all 64 numbers, so a stray member outside the 52 suit cards shows up as well.
QList<int> Members(const TDeck &deck)
{
    QList<int> cards;
    for (int card = 0; card <= 63; ++card)
        if (deck.Contains(card))
            cards << card;
    return cards;
}

} // namespace

class TestTDeck : public QObject
{
    Q_OBJECT

private slots:
    void ShortDeckIsAceAndEightToKing();
    void WordOfEachCard_data();
    void WordOfEachCard();
    void NumbersOutsideTheSetAreNoMembers();
    void DrawEmptiesTheDeckOnceEach();
    void DrawFromEmptyDeckDrawsNothing_data();
    void DrawFromEmptyDeckDrawsNothing();
    void SameSeedSameDraws();
};

void TestTDeck::ShortDeckIsAceAndEightToKing()
{
    const TDeck deck = TDeck::ShortDeck();
    // Bits 1, 8 to 14 and 21 to 27 are set here; bits 2 to 8 and 15 to 20 of the high word stand
    // for 34 to 40 and 47 to 52.
    QCOMPARE(deck.Low(), 0x0FE07F02u);
    QCOMPARE(deck.High(), 0x001F81FCu);
    QCOMPARE(Members(deck), (QList<int>{1, 8, 9, 10, 11, 12, 13,
                                        14, 21, 22, 23, 24, 25, 26,
                                        27, 34, 35, 36, 37, 38, 39,
                                        40, 47, 48, 49, 50, 51, 52}));
    QCOMPARE(deck.Count(), 28);
}

void TestTDeck::WordOfEachCard_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<quint32>("low");
    QTest::addColumn<quint32>("high");

    QTest::newRow("0, first bit of the low word") << 0 << 0x00000001u << 0u;
    QTest::newRow("31, last bit of the low word") << 31 << 0x80000000u << 0u;
    QTest::newRow("32, first bit of the high word") << 32 << 0u << 0x00000001u;
    // 52 - 32 = 20, and bit 20 of the high word is 0x00100000.
    QTest::newRow("52, king of spades") << 52 << 0u << 0x00100000u;
    QTest::newRow("63, last bit of the high word") << 63 << 0u << 0x80000000u;
}

void TestTDeck::WordOfEachCard()
{
    QFETCH(int, card);
    QFETCH(quint32, low);
    QFETCH(quint32, high);

    TDeck deck;
    deck.Include(card);
    QCOMPARE(deck.Low(), low);
    QCOMPARE(deck.High(), high);
    QCOMPARE(Members(deck), QList<int>{card});

    deck.Exclude(card);
    QVERIFY(deck.IsEmpty());
}

void TestTDeck::NumbersOutsideTheSetAreNoMembers()
{
    // With every bit set, a false answer can only come from the number being out of range.
    const TDeck full(0xFFFFFFFFu, 0xFFFFFFFFu);
    QVERIFY(!full.Contains(-1));
    QVERIFY(!full.Contains(64));
    QVERIFY(full.Contains(0));
    QVERIFY(full.Contains(63));
}

void TestTDeck::DrawEmptiesTheDeckOnceEach()
{
    TRandomSource random(4711);
    TDeck deck = TDeck::ShortDeck();
    QList<int> drawn;
    for (int i = 0; i < 28; ++i) {
        const int card = deck.Draw(random);
        QVERIFY2(TDeck::ShortDeck().Contains(card), qPrintable(QString::number(card)));
        QVERIFY2(!drawn.contains(card), qPrintable(QString::number(card)));
        QVERIFY(!deck.Contains(card));
        drawn << card;
        // The count falls from 27 after the first draw to 0 after the last, so each draw removes
        // one card.
        QCOMPARE(deck.Count(), 27 - i);
    }
    QVERIFY(deck.IsEmpty());
}

void TestTDeck::DrawFromEmptyDeckDrawsNothing_data()
{
    QTest::addColumn<TDeck>("deck");

    QTest::newRow("empty") << TDeck();
    // Members the draw can never hit must not keep it looping.
    QTest::newRow("only 0, 53 and 63") << TDeck(0x00000001u, 0x80200000u);
}

void TestTDeck::DrawFromEmptyDeckDrawsNothing()
{
    QFETCH(TDeck, deck);

    const TDeck before = deck;
    TRandomSource random(99);
    // 0 means that nothing was drawn; it can't be mistaken for a card, since Draw never picks
    // member 0.
    QCOMPARE(deck.Draw(random), 0);
    QCOMPARE(deck, before);
    // The unchanged seed shows that Draw gives up before it asks for a random number.
    QCOMPARE(random.Seed(), 99u);
}

void TestTDeck::SameSeedSameDraws()
{
    TRandomSource first(123456);
    TRandomSource second(123456);
    TDeck a = TDeck::ShortDeck();
    TDeck b = TDeck::ShortDeck();
    for (int i = 0; i < 15; ++i)
        QCOMPARE(a.Draw(first), b.Draw(second));
    // The decks match as well as the drawn cards, so equal seeds leave equal remainders.
    QCOMPARE(a, b);

    // One member left: the draw tries until it hits it.
    TDeck last;
    last.Include(52);
    QCOMPARE(last.Draw(first), 52);
}

QTEST_APPLESS_MAIN(TestTDeck)
#include "test_tdeck.moc"
