// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Whether a control is visible and enabled, as form descriptions name it, for a widget class
// TControl that derives from this and names TVISIBILITY_PROPERTIES after Q_OBJECT (as
// TBOUNDS_PROPERTIES, for moc).
#define TVISIBILITY_PROPERTIES                             \
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible) \
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)

template <class TControl>
class TVisibility
{
public:
    // Visible as set, whether or not the parent is on the screen yet.
    bool Visible() const { return !Widget().isHidden(); }
    void SetVisible(bool value) { Widget().setVisible(value); }
    bool Enabled() const { return Widget().isEnabled(); }
    void SetEnabled(bool value) { Widget().setEnabled(value); }

private:
    // Only TControl itself derives from this, so the cast below always holds.
    TVisibility() = default;
    friend TControl;

    const QWidget &Widget() const { return static_cast<const TControl &>(*this); }
    QWidget &Widget() { return static_cast<TControl &>(*this); }
};
