// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cards/tshowoption.h"
#include "toolkit/controls/tgraphiccontrol.h"

// A windowless control showing one card: its face, a tool or its back, inverted while
// selected. The face is also addressed as rank (Value, 0 for a joker) and suit.
class TPlayingCard : public TGraphicControl
{
    Q_OBJECT
    Q_PROPERTY(int FaceIndex READ FaceIndex WRITE SetFaceIndex)
    Q_PROPERTY(int ToolIndex READ ToolIndex WRITE SetToolIndex)
    Q_PROPERTY(int BackIndex READ BackIndex WRITE SetBackIndex)
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(int Suit READ Suit WRITE SetSuit)
    Q_PROPERTY(Cards::TShowOption Show READ Show WRITE SetShow)
    Q_PROPERTY(bool Selected READ Selected WRITE SetSelected)

public:
    explicit TPlayingCard(QWidget *AOwner);

    int FaceIndex() const { return FFaceIndex; }
    int ToolIndex() const { return FToolIndex; }
    int BackIndex() const { return FBackIndex; }
    int Value() const { return FValue; }
    int Suit() const { return FSuit; }
    TShowOption Show() const { return FShow; }
    bool Selected() const { return FSelected; }

    void SetFaceIndex(int value);
    void SetToolIndex(int value);
    void SetBackIndex(int value);
    void SetValue(int value);
    void SetSuit(int value);
    void SetShow(TShowOption value);
    void SetSelected(bool value);

    // In German, as the table speaks: "Herz Dame", "verdeckte Karte", ", markiert" when selected.
    QString AccessibleName() const override;
    // Selected and checked while marked; the cards that take clicks can be marked.
    QAccessible::State AccessibleState(QAccessible::State state) const override;

protected:
    void Paint() override;

private:
    void SyncFaceIndex();

    int FFaceIndex = 1;
    int FToolIndex = 0;
    int FBackIndex = 0;
    int FValue = 1;
    int FSuit = 0;
    TShowOption FShow = soFace;
    bool FSelected = false;
};
