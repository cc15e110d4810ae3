// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/graphics/tcolor.h"
#include "toolkit/graphics/tenumerations.h"

#include <QObject>

#include <functional>

// The fill of a shape.
class TBrush : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(Toolkit::TBrushStyle Style READ Style WRITE SetStyle)

public:
    explicit TBrush(QObject *parent = nullptr);

    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle value);

    // Runs after Color or Style takes a different value, and may stay empty. It holds one handler:
    // assigning another replaces the first.
    std::function<void()> OnChange;

private:
    // Starting values are set here without a setter, so OnChange doesn't report them.
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};
