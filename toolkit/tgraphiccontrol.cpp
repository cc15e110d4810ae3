/*
 * Turns Qt's paint, mouse, shortcut and accessibility traffic into calls of a control's own
 * handlers. A left press and release, a shortcut and an accessible press action end in the same
 * Click. Painting lends the canvas a painter for the length of one Paint call. With dmAutomatic a
 * left press starts a drag that shows crNoDrop and holds back the move and release handlers until
 * the left button comes up. Name and state changes are announced only once ReaderAttached has
 * taken the snapshot they are compared with.
 */
#include "tgraphiccontrol.h"

#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

#include <bit>

namespace {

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
    // Flags become one number so that two states can be compared with XOR; bit_cast compiles only
    // while State is exactly 64 bits wide.
    return std::bit_cast<quint64>(state);
}

} // namespace

TGraphicControl::TGraphicControl(QWidget *AOwner)
    : QWidget(AOwner)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TGraphicControl::SetLeft(int value)
{
    move(value, y());
}

void TGraphicControl::SetTop(int value)
{
    move(x(), value);
}

void TGraphicControl::SetWidth(int value)
{
    resize(value, height());
}

void TGraphicControl::SetHeight(int value)
{
    resize(width(), value);
}

void TGraphicControl::SetBounds(int left, int top, int width, int height)
{
    setGeometry(left, top, width, height);
}

void TGraphicControl::SetHint(const QString &value)
{
    FHint = value;
    UpdateToolTip();
}

void TGraphicControl::SetShowHint(bool value)
{
    FShowHint = value;
    // Setting the value directly detaches the control from its parent, otherwise EffectiveShowHint
    // would go on reading the parent's value.
    FParentShowHint = false;
    UpdateToolTip();
}

void TGraphicControl::SetParentShowHint(bool value)
{
    FParentShowHint = value;
    UpdateToolTip();
}

bool TGraphicControl::EffectiveShowHint() const
{
    // The parent is asked by property name, so one without a ShowHint property counts as false;
    // with no parent the control's own flag decides.
    if (FParentShowHint && parentWidget())
        return parentWidget()->property("ShowHint").toBool();
    return FShowHint;
}

void TGraphicControl::UpdateToolTip()
{
    // The result is stored in the widget, so a later change of the parent's ShowHint shows only
    // after this runs again.
    setToolTip(EffectiveShowHint() ? FHint : QString());
}

void TGraphicControl::SetCursor(TCursor value)
{
    // Remembered apart from the widget's cursor, because a drag replaces that one and
    // mouseReleaseEvent restores it from here.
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
        // Works wherever the focus is within the active window, so the control need not be focused
        // itself.
        FShortcut->setContext(Qt::WindowShortcut);
        // A key held down is one click, as a mouse button held down is.
        FShortcut->setAutoRepeat(false);
        connect(FShortcut, &QShortcut::activated, this, [this] { Click(); });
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
        // The snapshot is updated before the event goes out, so a nested call finds nothing left
        // to announce.
        FAnnouncedName = std::move(name);
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    const QAccessible::State state = AccessibleState({});
    // XOR leaves a bit set where the two states differ; the event carries these changed flags, not
    // the new state.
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
    // The canvas borrows a local painter. Release is declared after it and so destroyed first,
    // which clears the pointer while the painter still exists, even if Paint throws.
    FCanvas.SetPainter(&painter);
    struct Release {
        TCanvas &canvas;
        ~Release() { canvas.SetPainter(nullptr); }
    } release{FCanvas};
    Paint();
}

void TGraphicControl::mousePressEvent(QMouseEvent *event)
{
    if (FDragMode == dmAutomatic && event->button() == Qt::LeftButton) {
        // Nothing on this window accepts a drop, so an automatic drag only shows that.
        FDragging = true;
        setCursor(CursorShape(crNoDrop));
        return;
    }
    FPressed = event->button() == Qt::LeftButton;
    if (OnMouseDown)
        OnMouseDown(this, ButtonOf(event), event->position().toPoint().x(), event->position().toPoint().y());
}

void TGraphicControl::mouseReleaseEvent(QMouseEvent *event)
{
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
    // OnMouseUp has already run by now. A left press released outside the control clears FPressed
    // but makes no click.
    if (FPressed && event->button() == Qt::LeftButton) {
        FPressed = false;
        if (rect().contains(pos))
            Click();
    }
}

void TGraphicControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double-click is no click of its own.
    FPressed = false;
    if (FDragMode == dmAutomatic && event->button() == Qt::LeftButton) {
        FDragging = true;
        setCursor(CursorShape(crNoDrop));
        return;
    }
    // With the ordinary press before it, a double-click gives one Click and one DblClick, since
    // the release that follows finds FPressed false.
    if (event->button() == Qt::LeftButton)
        DblClick();
}

void TGraphicControl::mouseMoveEvent(QMouseEvent *event)
{
    if (OnMouseMove && !FDragging)
        OnMouseMove(this, event->position().toPoint().x(), event->position().toPoint().y());
}
