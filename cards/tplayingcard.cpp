// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/tplayingcard.h"

#include "cards/cardnumbering.h"
#include "cards/cardstore.h"
#include "cards/eplayingcard.h"

using namespace Cards;

namespace {

// Puts the suit before the rank: 26 gives rank 25 % 13 + 1 = 13 and suit 25 / 13 = 1, so "Karo
// König".
QString FaceName(int face)
{
    if (face == BlackJoker)
        return QStringLiteral("Schwarzer Joker");
    if (face == RedJoker)
        return QStringLiteral("Roter Joker");
    // RankOf and SuitOf hold for 1..52 only; 54 would give suit 53 / 13 = 4, past the end of
    // suits.
    if (!IsPackCard(face))
        return QStringLiteral("Karte");
    // Indexed by suit number, so the order must stay that of TSuit.
    static const char *const suits[] = {"Kreuz", "Karo", "Herz", "Pik"};
    const int value = RankOf(face);
    QString rank;
    switch (value) {
    case Ace:
        rank = QStringLiteral("Ass");
        break;
    case Jack:
        rank = QStringLiteral("Bube");
        break;
    case Queen:
        rank = QStringLiteral("Dame");
        break;
    case King:
        rank = QStringLiteral("König");
        break;
    default:
        rank = QString::number(value);
        break;
    }
    return QLatin1String(suits[SuitOf(face)]) + QLatin1Char(' ') + rank;
}

// What the tool pictures show.
QString ToolName(int tool)
{
    switch (tool) {
    case 1:
        return QStringLiteral("Kartenplatz mit Ring");
    case 2:
        return QStringLiteral("Kartenplatz mit Kreuz");
    case 3:
        return QStringLiteral("grüner Kartenplatz");
    case 4:
        return QStringLiteral("gepunkteter Kartenplatz");
    default:
        return QStringLiteral("leerer Kartenplatz");
    }
}

} // namespace

TPlayingCard::TPlayingCard(QWidget *AOwner)
    : TGraphicControl(AOwner)
{
    // The size the card mask is read at; at any other size picture and mask are stretched.
    SetWidth(71);
    SetHeight(96);
}

void TPlayingCard::SetFaceIndex(int value)
{
    // Comes before the range test, so setting the current index again succeeds even while the
    // store is empty.
    if (value == FFaceIndex)
        return;
    // The limit is the number of loaded pictures: with an empty store it is 0 and every new index
    // raises. Nothing has been changed by then.
    if (value < 0 || value >= FaceCount())
        throw EPlayingCard(QStringLiteral("Face index out of range"));
    FFaceIndex = value;
    // A joker only moves spades to clubs or hearts to diamonds; any other suit stays as it was.
    if (value == BlackJoker) {
        FValue = JokerRank;
        if (FSuit == Spades)
            FSuit = Clubs;
    } else if (value == RedJoker) {
        FValue = JokerRank;
        if (FSuit == Hearts)
            FSuit = Diamonds;
    } else {
        // Keeps rank and suit in step with the number: 40 gives rank 39 % 13 + 1 = 1 and suit 39 /
        // 13 = 3, the ace of spades.
        FValue = RankOf(value);
        FSuit = SuitOf(value);
    }
    // A face that isn't showing needs no repaint; it appears once SetShow selects it.
    if (FShow == soFace)
        Invalidate();
    AccessibleChanged();
}

void TPlayingCard::SetToolIndex(int value)
{
    if (value == FToolIndex)
        return;
    if (value < 0 || value >= ToolCount())
        throw EPlayingCard(QStringLiteral("Tool index out of range"));
    FToolIndex = value;
    if (FShow == soTool)
        Invalidate();
    AccessibleChanged();
}

void TPlayingCard::SetBackIndex(int value)
{
    if (value == FBackIndex)
        return;
    if (value < 0 || value >= BackCount())
        throw EPlayingCard(QStringLiteral("Back index out of range"));
    FBackIndex = value;
    if (FShow == soBack)
        Invalidate();
    AccessibleChanged();
}

// Changes the rank and keeps the suit, then derives the face from both: value 12 with suit 2 gives
// face 38. The range is fixed at 0..13 and doesn't depend on the loaded pictures.
void TPlayingCard::SetValue(int value)
{
    if (value == FValue)
        return;
    if (value < JokerRank || value > King)
        throw EPlayingCard(QStringLiteral("Value out of range"));
    FValue = value;
    SyncFaceIndex();
    if (FShow == soFace)
        Invalidate();
    AccessibleChanged();
}

// For a joker the suit only decides the colour, so going from clubs to spades leaves the face at
// 0.
void TPlayingCard::SetSuit(int value)
{
    if (value == FSuit)
        return;
    if (value < Clubs || value > Spades)
        throw EPlayingCard(QStringLiteral("Suit out of range"));
    FSuit = value;
    SyncFaceIndex();
    if (FShow == soFace)
        Invalidate();
    AccessibleChanged();
}

void TPlayingCard::SetShow(TShowOption value)
{
    if (value == FShow)
        return;
    FShow = value;
    Invalidate();
    AccessibleChanged();
}

void TPlayingCard::SetSelected(bool value)
{
    if (value == FSelected)
        return;
    FSelected = value;
    Invalidate();
    AccessibleChanged();
}

// The way back from rank and suit to the number. It writes the field directly, because
// SetFaceIndex would turn a black joker's spades into clubs and a red joker's hearts into
// diamonds.
void TPlayingCard::SyncFaceIndex()
{
    if (FValue != JokerRank)
        FFaceIndex = FaceOf(FValue, FSuit);
    else
        FFaceIndex = IsRedSuit(FSuit) ? RedJoker : BlackJoker;
}

// Selection is shown by drawing inverted. The drawing functions replace an index out of range by
// picture 0 and draw nothing from an empty list, so no index error is raised while painting.
void TPlayingCard::Paint()
{
    const TRect rect = ClientRect();
    switch (FShow) {
    case soFace:
        DrawFace(FFaceIndex, *Canvas(), rect, FSelected);
        break;
    case soTool:
        DrawTool(FToolIndex, *Canvas(), rect, FSelected);
        break;
    case soBack:
        DrawBack(FBackIndex, *Canvas(), rect, FSelected);
        break;
    }
}

// Built afresh from the current state on each call, which is why the setters call
// AccessibleChanged after a change.
QString TPlayingCard::AccessibleName() const
{
    QString name;
    switch (FShow) {
    case soFace:
        name = FaceName(FFaceIndex);
        break;
    case soTool:
        name = ToolName(FToolIndex);
        break;
    case soBack:
        name = QStringLiteral("verdeckte Karte");
        break;
    }
    if (FSelected)
        name += QStringLiteral(", markiert");
    return name;
}

QAccessible::State TPlayingCard::AccessibleState(QAccessible::State state) const
{
    // Both: selected says it, and checked is what the Linux bridge announces when it changes.
    state.selectable = state.checkable = bool(OnClick());
    state.selected = state.checked = FSelected;
    return state;
}
