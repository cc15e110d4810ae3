#include "torvak.h"

void TForm1::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
}

void TForm1::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
}

void TForm1::Button3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
}

void TForm1::PlayingCardClick(QObject *Sender)
{
    Q_UNUSED(Sender);
}

void TForm1::Button4Click(QObject *Sender)
{
    Q_UNUSED(Sender);
}

void TForm1::Label3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
}

void TForm1::Label4Click(QObject *Sender)
{
    Q_UNUSED(Sender);
}

void TForm1::Label5Click(QObject *Sender)
{
    Q_UNUSED(Sender);
}

void TForm1::Label6Click(QObject *Sender)
{
    Q_UNUSED(Sender);
}

void TForm1::Pause(int Milliseconds)
{
    Q_UNUSED(Milliseconds);
}

void TForm1::ResetDeck()
{
}

void TForm1::DealOneCard(int Position)
{
    Q_UNUSED(Position);
}

void TForm1::DealHands()
{
}

void TForm1::ScoreHand(quint8 First, quint8 Last, quint8 &Points)
{
    Q_UNUSED(First);
    Q_UNUSED(Last);
    Points = 0;
}
