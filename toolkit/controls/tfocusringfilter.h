// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Keeps the keyboard focus of the windows registered with it visible to a player at the
// keyboard. Qt's styles draw a control's focus ring only after the focus moved by Tab, so
// a window that opens with a button focused shows nothing until then, and keys that press
// or click without moving the focus never bring it. Here the ring shows as soon as a window
// is shown and again after any key but a modifier alone; a mouse press in the window
// hides it until the next key, so a player with the mouse sees the window as Qt draws it
// for them. Qt from 6.9 on takes the ring off at every focus change that Tab or a shortcut
// didn't make, a window's activation included, so the filter keeps what the player last did
// in each window and puts it back when the focus comes in. One filter on the application
// serves every window.
class TFocusRingFilter : public QObject
{
    Q_OBJECT

public:
    static void Register(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TFocusRingFilter();

    struct TWindow {
        QPointer<QWidget> Window;
        bool RingShown = false;
    };

    // The registered window the event's object is in, or null.
    TWindow *WindowOf(QObject *watched);

    QList<TWindow> FWindows;
};
