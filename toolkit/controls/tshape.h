// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/controls/tgraphiccontrol.h"
#include "toolkit/graphics/tbrush.h"

// A filled rectangle with a one-pixel black outline.
class TShape : public TGraphicControl
{
    Q_OBJECT
    Q_PROPERTY(TBrush *Brush READ Brush)

public:
    explicit TShape(QWidget *AOwner);

    TBrush *Brush() const { return FBrush; }

    QAccessible::Role AccessibleRole() const override { return QAccessible::Separator; }

protected:
    void Paint() override;

private:
    TBrush *FBrush;
};
