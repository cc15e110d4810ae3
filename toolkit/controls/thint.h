// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

// A control's hint and when it shows as a tool tip, for a widget class TControl that
// derives from this and names THINT_PROPERTIES after Q_OBJECT (as TBOUNDS_PROPERTIES, for
// moc): by the control's own ShowHint, or while ParentShowHint is set, by its parent's.
// Setting ShowHint clears ParentShowHint.
#define THINT_PROPERTIES                                      \
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)          \
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint) \
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)

template <class TControl>
class THint
{
public:
    QString Hint() const { return FHint; }
    void SetHint(const QString &value)
    {
        FHint = value;
        UpdateToolTip();
    }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value)
    {
        FShowHint = value;
        FParentShowHint = false;
        UpdateToolTip();
    }
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value)
    {
        FParentShowHint = value;
        UpdateToolTip();
    }

private:
    // Only TControl itself derives from this, so the cast below always holds.
    THint() = default;
    friend TControl;

    void UpdateToolTip()
    {
        QWidget &control = static_cast<TControl &>(*this);
        const QWidget *parent = control.parentWidget();
        const bool show = FParentShowHint ? (parent && parent->property("ShowHint").toBool()) : FShowHint;
        control.setToolTip(show ? FHint : QString());
    }

    QString FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
};
