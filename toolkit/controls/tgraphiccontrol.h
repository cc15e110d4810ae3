// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/controls/events.h"
#include "toolkit/controls/tbounds.h"
#include "toolkit/controls/thint.h"
#include "toolkit/controls/tvisibility.h"
#include "toolkit/graphics/tcanvas.h"
#include "toolkit/graphics/tenumerations.h"

#include <QAccessible>
#include <QKeySequence>
#include <QWidget>

class QShortcut;

// A control without a window of its own: it paints on its parent's surface after the parent
// has painted, and takes the mouse where it is the topmost visible control.
class TGraphicControl : public QWidget,
                        public TBounds<TGraphicControl>,
                        public THint<TGraphicControl>,
                        public TVisibility<TGraphicControl>
{
    Q_OBJECT
    TBOUNDS_PROPERTIES
    TVISIBILITY_PROPERTIES
    THINT_PROPERTIES
    Q_PROPERTY(Toolkit::TCursor Cursor READ Cursor WRITE SetCursor)
    Q_PROPERTY(Toolkit::TCursor DragCursor READ DragCursor WRITE SetDragCursor)
    Q_PROPERTY(Toolkit::TDragMode DragMode READ DragMode WRITE SetDragMode)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
    Q_PROPERTY(TNotifyEvent OnDblClick READ OnDblClick WRITE SetOnDblClick)

public:
    explicit TGraphicControl(QWidget *AOwner);

    void SetBounds(int left, int top, int width, int height);

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor value) { FDragCursor = value; }
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode value) { FDragMode = value; }
    bool Dragging() const { return FDragging; }

    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent &value) { FOnClick = value; }
    TNotifyEvent OnDblClick() const { return FOnDblClick; }
    void SetOnDblClick(const TNotifyEvent &value) { FOnDblClick = value; }
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    TCanvas *Canvas() { return &FCanvas; }
    TRect ClientRect() const { return Rect(0, 0, width(), height()); }
    // Marks the control's area for painting; the paint follows from the event loop.
    // Virtual so that a test can see the requests.
    virtual void Invalidate() { update(); }

    // While a form description is being read into the control; Loaded() ends it once the
    // whole description has been read and the layout adapted.
    bool Loading() const { return FLoading; }
    void BeginLoading() { FLoading = true; }
    virtual void Loaded() { FLoading = false; }

    static Qt::CursorShape CursorShape(TCursor cursor);

    // What a screen reader is told of the control. The name says what the control shows, in
    // words; the window can add a description and name a control that shows no text.
    virtual QAccessible::Role AccessibleRole() const;
    virtual QString AccessibleName() const { return accessibleName(); }
    virtual QString AccessibleDescription() const { return accessibleDescription(); }
    // Adds the control's own states to those every widget has.
    virtual QAccessible::State AccessibleState(QAccessible::State state) const { return state; }
    virtual QStringList AccessibleActionNames() const;
    virtual void DoAccessibleAction(const QString &name);
    // Called once a screen reader's view of the control exists; until then no reader can
    // know the control, and changes go unannounced.
    void ReaderAttached();

    // A key that clicks the control while its window is active, without taking the focus.
    QKeySequence Shortcut() const;
    void SetShortcut(const QKeySequence &value);

protected:
    // Draws the control on Canvas(); the parent's background is already there.
    virtual void Paint() {}
    virtual void Click();
    virtual void DblClick();
    // Tells a listening screen reader when the control's name or states changed; called by
    // the setters, so that it hears of changes also while nothing is painted.
    void AccessibleChanged();

    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void PaintFailed(const QString &message);

    TCanvas FCanvas;
    TCursor FCursor = crDefault;
    TCursor FDragCursor = crDrag;
    TDragMode FDragMode = dmManual;
    bool FLoading = false;
    bool FPressed = false;
    bool FDragging = false;
    bool FPaintFailed = false;
    TNotifyEvent FOnClick;
    TNotifyEvent FOnDblClick;
    QShortcut *FShortcut = nullptr;
    bool FReaderAttached = false;
    QString FAnnouncedName;
    QAccessible::State FAnnouncedState;
};
