// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/tgraphiccontrol.h"

#include "toolkit/base/errorreport.h"

#include <QCoreApplication>
#include <QHideEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

#include <bit>

namespace {

// From a failing paint's report until its box is closed: the paints that the box's own
// message loop runs open no second one.
bool PaintReportOpen = false;

TMouseButton ButtonOf(const QMouseEvent *event)
{
    switch (event->button()) {
    case Qt::RightButton:
        return TMouseButton::mbRight;
    case Qt::MiddleButton:
        return TMouseButton::mbMiddle;
    default:
        return TMouseButton::mbLeft;
    }
}

quint64 StateBits(const QAccessible::State &state)
{
    return std::bit_cast<quint64>(state);
}

} // namespace

TGraphicControl::TGraphicControl(QWidget *AOwner)
    : QWidget(AOwner)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TGraphicControl::SetBounds(int left, int top, int width, int height)
{
    setGeometry(left, top, width, height);
}

void TGraphicControl::SetCursor(TCursor value)
{
    FCursor = value;
    if (value == crDefault)
        unsetCursor();
    else
        setCursor(CursorShape(value));
}

Qt::CursorShape TGraphicControl::CursorShape(TCursor cursor)
{
    switch (cursor) {
    case crDrag:
        return Qt::DragMoveCursor;
    case crNoDrop:
        return Qt::ForbiddenCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    default:
        return Qt::ArrowCursor;
    }
}

void TGraphicControl::Click()
{
    if (FOnClick)
        FOnClick(this);
}

QAccessible::Role TGraphicControl::AccessibleRole() const
{
    return FOnClick ? QAccessible::Button : QAccessible::Graphic;
}

QStringList TGraphicControl::AccessibleActionNames() const
{
    if (FOnClick && isEnabled())
        return {QAccessibleActionInterface::pressAction()};
    return {};
}

void TGraphicControl::DoAccessibleAction(const QString &name)
{
    if (AccessibleActionNames().contains(name))
        Click();
}

QKeySequence TGraphicControl::Shortcut() const
{
    return FShortcut ? FShortcut->key() : QKeySequence();
}

void TGraphicControl::SetShortcut(const QKeySequence &value)
{
    if (!FShortcut) {
        // Answers only while the control is visible and enabled, as a click does.
        FShortcut = new QShortcut(this);
        FShortcut->setContext(Qt::WindowShortcut);
        // A key held down is one click, as a mouse button held down is.
        FShortcut->setAutoRepeat(false);
        connect(FShortcut, &QShortcut::activated, this, [this] { Guarded([this] { Click(); }); });
    }
    FShortcut->setKey(value);
}

void TGraphicControl::ReaderAttached()
{
    // What the reader first learns is what later changes are measured against.
    FReaderAttached = true;
    FAnnouncedName = AccessibleName();
    FAnnouncedState = AccessibleState({});
}

void TGraphicControl::AccessibleChanged()
{
    if (!FReaderAttached || !QAccessible::isActive())
        return;
    QString name = AccessibleName();
    if (name != FAnnouncedName) {
        FAnnouncedName = std::move(name);
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    const QAccessible::State state = AccessibleState({});
    const quint64 changedBits = StateBits(state) ^ StateBits(FAnnouncedState);
    if (changedBits != 0) {
        FAnnouncedState = state;
        QAccessibleStateChangeEvent event(this, std::bit_cast<QAccessible::State>(changedBits));
        QAccessible::updateAccessibility(&event);
    }
}

void TGraphicControl::DblClick()
{
    if (FOnDblClick)
        FOnDblClick(this);
}

void TGraphicControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    FCanvas.SetPainter(&painter);
    struct Release {
        TCanvas &canvas;
        ~Release() { canvas.SetPainter(nullptr); }
    } release{FCanvas};
    Guarded(
        [this] {
            Paint();
            FPaintFailed = false;
        },
        [this](const QString &message) { PaintFailed(message); });
}

void TGraphicControl::PaintFailed(const QString &message)
{
    // A paint that fails fails again at every repaint: it is reported once, and again only
    // after a paint of this control has succeeded or once it is shown anew, so that the box
    // can be closed for as long as the control stays on the screen.
    const bool quiet = FPaintFailed || PaintReportOpen;
    FPaintFailed = true;
    if (quiet)
        return;
    // The box has a message loop of its own, which must not run inside a paint.
    PaintReportOpen = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [message] {
            Guarded([&message] { ReportError(message); });
            PaintReportOpen = false;
        },
        Qt::QueuedConnection);
}

void TGraphicControl::hideEvent(QHideEvent *event)
{
    // Hidden by the program, not by a minimised window: shown again, a failing paint is news.
    if (!event->spontaneous())
        FPaintFailed = false;
    QWidget::hideEvent(event);
}

void TGraphicControl::mousePressEvent(QMouseEvent *event)
{
    Guarded([this, event] {
        if (FDragMode == dmAutomatic && event->button() == Qt::LeftButton) {
            // Nothing on this window accepts a drop, so an automatic drag only shows that.
            FDragging = true;
            setCursor(CursorShape(crNoDrop));
            return;
        }
        FPressed = event->button() == Qt::LeftButton;
        if (OnMouseDown)
            OnMouseDown(this, ButtonOf(event), event->position().toPoint().x(), event->position().toPoint().y());
    });
}

void TGraphicControl::mouseReleaseEvent(QMouseEvent *event)
{
    Guarded([this, event] {
        if (FDragging) {
            if (event->button() == Qt::LeftButton) {
                FDragging = false;
                SetCursor(FCursor);
            }
            return;
        }
        const QPoint pos = event->position().toPoint();
        if (OnMouseUp)
            OnMouseUp(this, ButtonOf(event), pos.x(), pos.y());
        if (FPressed && event->button() == Qt::LeftButton) {
            FPressed = false;
            if (rect().contains(pos))
                Click();
        }
    });
}

void TGraphicControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    Guarded([this, event] {
        // The second press of a double-click is no click of its own.
        FPressed = false;
        if (FDragMode == dmAutomatic && event->button() == Qt::LeftButton) {
            FDragging = true;
            setCursor(CursorShape(crNoDrop));
            return;
        }
        if (event->button() == Qt::LeftButton)
            DblClick();
    });
}

void TGraphicControl::mouseMoveEvent(QMouseEvent *event)
{
    Guarded([this, event] {
        if (OnMouseMove && !FDragging)
            OnMouseMove(this, event->position().toPoint().x(), event->position().toPoint().y());
    });
}
