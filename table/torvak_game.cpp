// SPDX-License-Identifier: GPL-3.0-or-later
// The game: deal and reveal, the card exchange, the scoring and the stake pictures.
#include "table/torvak.h"

#include "cards/tplayingcard.h"
#include "table/handscore.h"
#include "toolkit/base/waitmessage.h"
#include "toolkit/controls/taccessible.h"
#include "toolkit/controls/timage.h"
#include "toolkit/controls/tlabel.h"

#include <QStringList>

#include <climits>
#include <vector>

TDeck Deck;
quint8 ClickCount = 0;
TRandomSource RandomSource;

namespace {

// scripts/bench reads it here, to measure a reveal over its pauses.
constexpr int RevealPause = 300;
// Stake pictures' places in client pixels; written as they stand, never scaled.
constexpr int StakeHidden = 800;
constexpr int StakeShown = 920;

// Positions 0..9 of the component list are the cards.
TPlayingCard *CardAt(const TForm1 *Form, int Position)
{
    return static_cast<TPlayingCard *>(Form->Components(Position));
}

void ShowStake(TForm1 *Form, TImage *Image)
{
    Image->SetLeft(StakeShown);
    Image->SetVisible(true);
    TAccessible::Announce(Form, Image->AccessibleName());
}

// A row as a reader hears it after a move that turned or exchanged its cards.
void AnnounceRow(TForm1 *Form, int First)
{
    QStringList names;
    for (int p = First; p <= First + 4; ++p)
        names << CardAt(Form, p)->AccessibleName();
    TAccessible::Announce(Form, QStringLiteral("Spieler %1: ").arg(First / 5 + 1) + names.join(QStringLiteral(", ")));
}

} // namespace

// Marks are left alone: a card marked and not exchanged stays marked in the new game.
void TForm1::Button1Click(QObject *)
{
    for (int p = 0; p <= 9; ++p)
        CardAt(this, p)->SetShow(soBack);
    ClickCount = 0;
    Label1->SetCaption(QString());
    Label2->SetCaption(QString());
    for (TImage *image : {Image1, Image2, Image3, Image4}) {
        image->SetLeft(StakeHidden);
        image->SetVisible(false);
    }
    ResetDeck();
    DealHands();
    // All ten are dealt before the first pause, so whatever runs nested in it plays on this deal.
    for (int p = 0; p <= 4; ++p) {
        CardAt(this, p)->SetShow(soFace);
        Pause(RevealPause);
    }
    // Once the whole row lies face up: five cards spoken as they turn would cut each other off.
    AnnounceRow(this, 0);
}

void TForm1::Button2Click(QObject *)
{
    for (int p = 0; p <= 4; ++p) {
        TPlayingCard *card = CardAt(this, p);
        if (card->Selected()) {
            DealOneCard(p);
            card->SetSelected(false);
        }
    }
    // Ends marking until the next new game, whether or not anything was exchanged.
    ClickCount = 3;
    AnnounceRow(this, 0);
}

void TForm1::Button3Click(QObject *)
{
    for (int p = 5; p <= 9; ++p) {
        CardAt(this, p)->SetShow(soFace);
        Pause(RevealPause);
    }
    AnnounceRow(this, 5);
}

void TForm1::PlayingCardClick(QObject *Sender)
{
    auto *const clicked = qobject_cast<TPlayingCard *>(Sender);
    if (ClickCount >= 3) {
        if (clicked)
            TAccessible::Announce(this, clicked->AccessibleName() + QStringLiteral(": keine Markierung mehr frei"));
        return;
    }
    for (TPlayingCard *card : {PlayingCard1, PlayingCard2, PlayingCard3, PlayingCard4, PlayingCard5})
        if (card == Sender)
            card->SetSelected(true);
    // Counted even when the card was marked already: three clicks on one card use up the allowance.
    ++ClickCount;
    if (clicked)
        TAccessible::Announce(this, clicked->AccessibleName());
}

void TForm1::Button4Click(QObject *)
{
    quint8 Points = 0;
    ScoreHand(0, 4, Points);
    Label1->SetCaption(QStringLiteral("Punkte = ") + QString::number(Points));
    ScoreHand(5, 9, Points);
    Label2->SetCaption(QStringLiteral("Punkte = ") + QString::number(Points));
    TAccessible::Announce(this, Label1->AccessibleName() + QStringLiteral(". ") + Label2->AccessibleName());
}

void TForm1::Label3Click(QObject *)
{
    ShowStake(this, Image1);
}

void TForm1::Label4Click(QObject *)
{
    ShowStake(this, Image2);
}

void TForm1::Label5Click(QObject *)
{
    ShowStake(this, Image3);
}

void TForm1::Label6Click(QObject *)
{
    ShowStake(this, Image4);
}

void TForm1::Pause(int Milliseconds)
{
    const quint32 start = TickCounter();
    qint64 elapsed = 0;
    do {
        // Sleep until the next event, but no later than the moment the pause is over.
        WaitMessage(int(qBound<qint64>(0, Milliseconds - elapsed + 1, qint64(INT_MAX))));
        // Unsigned difference: a wrap of the counter during the pause doesn't matter.
        elapsed = quint32(TickCounter() - start);
    } while (elapsed <= Milliseconds);
}

void TForm1::ResetDeck()
{
    Deck = TDeck::ShortDeck();
}

void TForm1::DealOneCard(int Position)
{
    // Before the first new game the deck is empty; the card then stays as it is.
    const int card = Deck.Draw(RandomSource);
    if (card != 0)
        CardAt(this, Position)->SetFaceIndex(card);
}

void TForm1::DealHands()
{
    RandomSource.SetSeed(SeedClock());
    for (int p = 0; p <= 9; ++p)
        DealOneCard(p);
}

void TForm1::ScoreHand(quint8 First, quint8 Last, quint8 &Points)
{
    std::vector<int> values;
    for (int p = First; p <= Last; ++p)
        values.push_back(CardAt(this, p)->Value());
    Points = ScoreRanks(values);
}
