// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/graphics/tbrush.h"

// Setters store a new colour or style first, then call OnChange if one is set.
TBrush::TBrush(QObject *parent)
    : QObject(parent)
{
}

void TBrush::SetColor(TColor value)
{
    // An unchanged value notifies nobody.
    if (value == FColor)
        return;
    FColor = value;
    if (OnChange)
        OnChange();
}

void TBrush::SetStyle(TBrushStyle value)
{
    if (value == FStyle)
        return;
    FStyle = value;
    if (OnChange)
        OnChange();
}
