#include "tgraphiccontrol.h"

#include "taccessible.h"

#include <QMouseEvent>
#include <QPainter>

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
    Paint();
    // What is painted is what the reader should say; names change only with the picture.
    TAccessible::NotifyNameChange(this, FAnnouncedName);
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
    if (event->button() == Qt::LeftButton)
        DblClick();
}

void TGraphicControl::mouseMoveEvent(QMouseEvent *event)
{
    if (OnMouseMove && !FDragging)
        OnMouseMove(this, event->position().toPoint().x(), event->position().toPoint().y());
}
