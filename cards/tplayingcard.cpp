#include "tplayingcard.h"

#include "cardstore.h"
#include "eplayingcard.h"

namespace {

constexpr int BlackJoker = 0;
constexpr int RedJoker = 53;

bool IsRedSuit(int suit)
{
    return suit == 1 || suit == 2;
}

} // namespace

TPlayingCard::TPlayingCard(QWidget *AOwner)
    : TGraphicControl(AOwner)
{
    SetWidth(71);
    SetHeight(96);
}

void TPlayingCard::SetFaceIndex(int value)
{
    if (value == FFaceIndex)
        return;
    if (value < 0 || value >= FaceCount())
        throw EPlayingCard(QStringLiteral("Face index out of range"));
    FFaceIndex = value;
    // A joker only moves spades to clubs or hearts to diamonds; any other suit stays as it was.
    if (value == BlackJoker) {
        FValue = 0;
        if (FSuit == 3)
            FSuit = 0;
    } else if (value == RedJoker) {
        FValue = 0;
        if (FSuit == 2)
            FSuit = 1;
    } else {
        FValue = (value - 1) % 13 + 1;
        FSuit = (value - 1) / 13;
    }
    if (FShow == soFace)
        Invalidate();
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
}

void TPlayingCard::SetValue(int value)
{
    if (value == FValue)
        return;
    if (value < 0 || value > 13)
        throw EPlayingCard(QStringLiteral("Value out of range"));
    FValue = value;
    SyncFaceIndex();
    if (FShow == soFace)
        Invalidate();
}

void TPlayingCard::SetSuit(int value)
{
    if (value == FSuit)
        return;
    if (value < 0 || value > 3)
        throw EPlayingCard(QStringLiteral("Suit out of range"));
    FSuit = value;
    SyncFaceIndex();
    if (FShow == soFace)
        Invalidate();
}

void TPlayingCard::SetShow(TShowOption value)
{
    if (value == FShow)
        return;
    FShow = value;
    Invalidate();
}

void TPlayingCard::SetSelected(bool value)
{
    if (value == FSelected)
        return;
    FSelected = value;
    Invalidate();
}

void TPlayingCard::SyncFaceIndex()
{
    if (FValue != 0)
        FFaceIndex = FValue + 13 * FSuit;
    else
        FFaceIndex = IsRedSuit(FSuit) ? RedJoker : BlackJoker;
}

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
