// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/controls/events.h"
#include "toolkit/controls/tbounds.h"
#include "toolkit/controls/thint.h"

#include <QPaintEvent>
#include <QPushButton>
#include <QString>

// A push button: a window of its own that takes the keyboard focus, uses its parent's
// font and shows its hint as a tooltip.
class TButton : public QPushButton, public TBounds<TButton>, public THint<TButton>
{
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(bool ParentFont READ ParentFont)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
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

    bool Visible() const { return !isHidden(); }
    void SetVisible(bool value) { setVisible(value); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool value) { setEnabled(value); }

    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent &value) { FOnClick = value; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int FTabOrder = -1;
    TNotifyEvent FOnClick;
};
