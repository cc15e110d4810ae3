// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Left, Top, Width and Height of a control, as form descriptions name them, for a widget
// class TControl that derives from this and names TBOUNDS_PROPERTIES after Q_OBJECT.
//
// moc reads properties only in the class itself, and a template can't carry them; it
// expands a macro it can find, though, and the build gives it the project's include path.
// Should that ever fail, the properties are gone without a word from moc, and every form
// description that sets them fails to read.
#define TBOUNDS_PROPERTIES                          \
    Q_PROPERTY(int Left READ Left WRITE SetLeft)    \
    Q_PROPERTY(int Top READ Top WRITE SetTop)       \
    Q_PROPERTY(int Width READ Width WRITE SetWidth) \
    Q_PROPERTY(int Height READ Height WRITE SetHeight)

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
