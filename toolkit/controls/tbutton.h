// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/controls/events.h"
#include "toolkit/controls/tbounds.h"
#include "toolkit/controls/thint.h"
#include "toolkit/controls/tvisibility.h"

#include <QPaintEvent>
#include <QPushButton>
#include <QString>

// A push button: a window of its own that takes the keyboard focus, uses its parent's
// font and shows its hint as a tooltip.
class TButton : public QPushButton, public TBounds<TButton>, public THint<TButton>, public TVisibility<TButton>
{
    Q_OBJECT
    TBOUNDS_PROPERTIES
    THINT_PROPERTIES
    TVISIBILITY_PROPERTIES
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool ParentFont READ ParentFont)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)

public:
    // Where the keyboard's focus ring lies inside the button, and how wide it is.
    static constexpr int FocusRingInset = 2;
    static constexpr int FocusRingWidth = 2;

    explicit TButton(QWidget *AOwner);

    QString Caption() const { return text(); }
    void SetCaption(const QString &value) { setText(value); }
    bool ParentFont() const { return true; }

    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int value) { FTabOrder = value; }
    bool TabStop() const { return focusPolicy() != Qt::NoFocus; }
    void SetTabStop(bool value) { setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus); }

    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent &value) { FOnClick = value; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int FTabOrder = -1;
    TNotifyEvent FOnClick;
};
