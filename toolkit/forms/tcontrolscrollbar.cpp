// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/forms/tcontrolscrollbar.h"

// Holds one visibility flag and calls OnChange, if set, only when the value really changes.
TControlScrollBar::TControlScrollBar(QObject *parent)
    : QObject(parent)
{
}

void TControlScrollBar::SetVisible(bool value)
{
    if (value == FVisible)
        return;
    FVisible = value;
    if (OnChange)
        OnChange();
}
