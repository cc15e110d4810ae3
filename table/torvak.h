// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/tdeck.h"
#include "table/trandomsource.h"
#include "toolkit/base/tickcounter.h"
#include "toolkit/forms/tform.h"

#include <QtGlobal>

#include <functional>

class TButton;
class TImage;
class TLabel;
class TPlayingCard;
class TShape;

// Makes the classes the window's description names beyond the toolkit's own known; once,
// where the program or a test's set-up is put together.
void RegisterFormClasses();

// The table window (form unit torvak): ten cards, the points lines, the stake captions and
// pictures and the four buttons, built from the description "TFORM1".
class TForm1 : public TForm
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *AOwner = nullptr);

    TPlayingCard *PlayingCard1 = nullptr;
    TPlayingCard *PlayingCard2 = nullptr;
    TPlayingCard *PlayingCard3 = nullptr;
    TPlayingCard *PlayingCard4 = nullptr;
    TPlayingCard *PlayingCard5 = nullptr;
    TPlayingCard *PlayingCard6 = nullptr;
    TPlayingCard *PlayingCard7 = nullptr;
    TPlayingCard *PlayingCard8 = nullptr;
    TPlayingCard *PlayingCard9 = nullptr;
    TPlayingCard *PlayingCard10 = nullptr;
    TButton *Button1 = nullptr;
    TButton *Button2 = nullptr;
    TButton *Button3 = nullptr;
    TButton *Button4 = nullptr;
    TLabel *Label1 = nullptr;
    TLabel *Label2 = nullptr;
    TLabel *Label3 = nullptr;
    TLabel *Label4 = nullptr;
    TLabel *Label5 = nullptr;
    TLabel *Label6 = nullptr;
    TShape *Shape1 = nullptr;
    TImage *Image1 = nullptr;
    TImage *Image2 = nullptr;
    TImage *Image3 = nullptr;
    TImage *Image4 = nullptr;

public slots:
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void PlayingCardClick(QObject *Sender);
    void Button4Click(QObject *Sender);
    void Label3Click(QObject *Sender);
    void Label4Click(QObject *Sender);
    void Label5Click(QObject *Sender);
    void Label6Click(QObject *Sender);
    void FormCreate(QObject *Sender);

public:
    void Pause(int Milliseconds);
    void ResetDeck();
    void DealOneCard(int Position);
    void DealHands();
    void ScoreHand(quint8 First, quint8 Last, quint8 &Points);

    // What Pause reads the time from and what a deal seeds the random source with; tests
    // put clocks of their own in.
    TTickCounter TickCounter = GetTickCount;
    std::function<quint32()> SeedClock = TRandomSource::ClockSeed;

private:
    // For a player who can't see the table or use the mouse: what the pictures and the
    // points lines are, where each card lies, and the keys.
    void DescribeForScreenReaders();
    void AssignKeys();
    void ShowRules();
};

// The game's state, one for the whole program.
extern TDeck Deck;        // the card numbers still to be dealt
extern quint8 ClickCount; // accepted card clicks since the last new game
extern TRandomSource RandomSource;

extern TForm1 *Form1;
