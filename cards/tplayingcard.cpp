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

QString FaceName(int face)
{
    if (face == BlackJoker)
        return QStringLiteral("Schwarzer Joker");
    if (face == RedJoker)
        return QStringLiteral("Roter Joker");
    if (face < 1 || face > 52)
        return QStringLiteral("Karte");
    static const char *const suits[] = {"Kreuz", "Karo", "Herz", "Pik"};
    const int value = (face - 1) % 13 + 1;
    QString rank;
    switch (value) {
    case 1:
        rank = QStringLiteral("Ass");
        break;
    case 11:
        rank = QStringLiteral("Bube");
        break;
    case 12:
        rank = QStringLiteral("Dame");
        break;
    case 13:
        rank = QStringLiteral("König");
        break;
    default:
        rank = QString::number(value);
        break;
    }
    return QLatin1String(suits[(face - 1) / 13]) + QLatin1Char(' ') + rank;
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
    AccessibleChanged();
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
