// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/tcolor.h"

#include <QObject>

#include <functional>

// Plain ints like the Style property, so a form description may give a number or an identifier
// that stands for one.
inline constexpr int bsSolid = 0;
inline constexpr int bsClear = 1;

// The fill of a shape.
class TBrush : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(int Style READ Style WRITE SetStyle)

public:
    explicit TBrush(QObject *parent = nullptr);

    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    int Style() const { return FStyle; }
    void SetStyle(int value);

    // May be empty: calling an empty std::function throws std::bad_function_call, so test it
    // before the call.
    std::function<void()> OnChange;

private:
    TColor FColor = clWhite;
    int FStyle = bsSolid;
};
