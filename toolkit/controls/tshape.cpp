// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/tshape.h"

#include <QPainter>

TShape::TShape(QWidget *AOwner)
    : TGraphicControl(AOwner)
    , FBrush(new TBrush(this))
{
    FBrush->OnChange = [this] { update(); };
    SetBounds(0, 0, 65, 65);
}

void TShape::Paint()
{
    QPainter *painter = Canvas()->Painter();
    if (FBrush->Style() != bsClear)
        painter->fillRect(rect(), ColorToQColor(FBrush->Color()));
    // The outline lies on the control's outermost pixels and is never scaled.
    painter->setPen(QPen(Qt::black, 0));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(0, 0, width() - 1, height() - 1);
}
