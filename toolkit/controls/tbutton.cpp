// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/tbutton.h"

#include "toolkit/base/errorreport.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// How long a hint stays up once shown.
constexpr int HintHidePause = 2500;
} // namespace

TButton::TButton(QWidget *AOwner)
    : QPushButton(AOwner)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    setToolTipDuration(HintHidePause);
    resize(75, 25);
    connect(this, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            if (FOnClick)
                FOnClick(this);
        });
    });
}

void TButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    // The style's own focus outline is one pixel of blue on a grey edge, easily missed
    // across a table: a keyboard player gets a ring two pixels wide inside it as well.
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    QPainterPath ring;
    ring.addRect(rect().adjusted(FocusRingInset, FocusRingInset, -FocusRingInset, -FocusRingInset));
    ring.addRect(rect().adjusted(FocusRingInset + FocusRingWidth, FocusRingInset + FocusRingWidth,
                                 -FocusRingInset - FocusRingWidth, -FocusRingInset - FocusRingWidth));
    QPainter painter(this);
    painter.fillPath(ring, palette().color(QPalette::Highlight));
}
