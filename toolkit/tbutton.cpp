// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/tbutton.h"

#include "toolkit/errorreport.h"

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
