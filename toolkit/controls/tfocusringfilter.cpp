// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/tfocusringfilter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace {

// Held alone, or on the way to a combination: no key the player means to press yet.
bool IsModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

void SetShown(QWidget *window, bool value)
{
    if (window->testAttribute(Qt::WA_KeyboardFocusChange) == value)
        return;
    window->setAttribute(Qt::WA_KeyboardFocusChange, value);
    // The style reads the attribute as it paints.
    if (QWidget *focus = window->focusWidget())
        focus->update();
}

} // namespace

TFocusRingFilter::TFocusRingFilter()
    : QObject(QCoreApplication::instance())
{
    // Keys reach the focused control and shortcuts, clicks the control under the pointer:
    // only the application sees them all.
    QCoreApplication::instance()->installEventFilter(this);
}

void TFocusRingFilter::Register(QWidget *window)
{
    // Goes with the application object, as the filter it installs there.
    auto *filter = QCoreApplication::instance()->findChild<TFocusRingFilter *>(QString(), Qt::FindDirectChildrenOnly);
    if (!filter)
        filter = new TFocusRingFilter;
    filter->FWindows.removeIf([](const QPointer<QWidget> &known) { return known.isNull(); });
    filter->FWindows.append(window);
}

QWidget *TFocusRingFilter::WindowOf(QObject *watched) const
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return nullptr;
    QWidget *window = widget->window();
    const bool registered = std::any_of(FWindows.begin(), FWindows.end(),
                                        [window](const QPointer<QWidget> &known) { return known && known->window() == window; });
    return registered ? window : nullptr;
}

bool TFocusRingFilter::eventFilter(QObject *watched, QEvent *event)
{
    bool shown;
    switch (event->type()) {
    // Qt takes the frame off as it shows a window; only the window's own showing counts, not
    // that of a control inside.
    case QEvent::Show:
        if (!watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow() || event->spontaneous())
            return false;
        shown = true;
        break;
    // A key bound to a shortcut never arrives as a key press, but its override request
    // goes to the focused control first.
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        if (IsModifierKey(static_cast<QKeyEvent *>(event)->key()))
            return false;
        shown = true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        shown = false;
        break;
    default:
        return false;
    }
    if (QWidget *window = WindowOf(watched))
        SetShown(window, shown);
    return false;
}
