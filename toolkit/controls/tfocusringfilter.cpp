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

void ShowRing(QWidget *window, bool value)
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
    filter->FWindows.removeIf([](const TWindow &known) { return known.Window.isNull(); });
    filter->FWindows.append({window});
}

TFocusRingFilter::TWindow *TFocusRingFilter::WindowOf(QObject *watched)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return nullptr;
    QWidget *window = widget->window();
    const auto known = std::find_if(FWindows.begin(), FWindows.end(),
                                    [window](const TWindow &each) { return each.Window && each.Window->window() == window; });
    return known != FWindows.end() ? &*known : nullptr;
}

bool TFocusRingFilter::eventFilter(QObject *watched, QEvent *event)
{
    bool shown;
    switch (event->type()) {
    // Qt takes the ring off as it shows a window; only the window's own showing counts, not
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
    // After Qt has set the ring for the new focus as it sees it.
    case QEvent::FocusIn:
        if (TWindow *known = WindowOf(watched))
            ShowRing(known->Window->window(), known->RingShown);
        return false;
    default:
        return false;
    }
    if (TWindow *known = WindowOf(watched)) {
        known->RingShown = shown;
        ShowRing(known->Window->window(), shown);
    }
    return false;
}
