// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Left, Top, Width and Height of a control, as form descriptions name them, for a widget
// class TControl that derives from this. The Q_PROPERTY lines stay in TControl, where moc
// reads them.
template <class TControl>
class TBounds
{
public:
    int Left() const { return Widget().x(); }
    int Top() const { return Widget().y(); }
    int Width() const { return Widget().width(); }
    int Height() const { return Widget().height(); }
    void SetLeft(int value) { Widget().move(value, Top()); }
    void SetTop(int value) { Widget().move(Left(), value); }
    void SetWidth(int value) { Widget().resize(value, Height()); }
    void SetHeight(int value) { Widget().resize(Width(), value); }

private:
    // Only TControl itself derives from this, so the cast below always holds.
    TBounds() = default;
    friend TControl;

    const QWidget &Widget() const { return static_cast<const TControl &>(*this); }
    QWidget &Widget() { return static_cast<TControl &>(*this); }
};
