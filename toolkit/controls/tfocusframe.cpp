// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/tfocusframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

TFocusFrame::TFocusFrame(QWidget *window)
    : QObject(window)
    , FWindow(window)
{
    // Keys reach the focused control and shortcuts, clicks the control under the pointer:
    // only the application sees them all.
    QCoreApplication::instance()->installEventFilter(this);
}

bool TFocusFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (!FWindow)
        return false;
    bool shown;
    switch (event->type()) {
    // Qt takes the frame off as it shows a window; only the window's own showing counts, not
    // that of a control inside.
    case QEvent::Show:
        if (watched != FWindow->window() || event->spontaneous())
            return false;
        shown = true;
        break;
    // A key bound to a shortcut never arrives as a key press, but its override request
    // goes to the focused control first.
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        shown = true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        shown = false;
        break;
    default:
        return false;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget && widget->window() == FWindow->window())
        SetShown(shown);
    return false;
}

void TFocusFrame::SetShown(bool value)
{
    QWidget *window = FWindow->window();
    if (window->testAttribute(Qt::WA_KeyboardFocusChange) == value)
        return;
    window->setAttribute(Qt::WA_KeyboardFocusChange, value);
    // The style reads the attribute as it paints.
    if (QWidget *focus = window->focusWidget())
        focus->update();
}
