#include "tbutton.h"

#include "errorreport.h"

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

void TButton::SetHint(const QString &value)
{
    FHint = value;
    UpdateToolTip();
}

void TButton::SetShowHint(bool value)
{
    FShowHint = value;
    FParentShowHint = false;
    UpdateToolTip();
}

void TButton::SetParentShowHint(bool value)
{
    FParentShowHint = value;
    UpdateToolTip();
}

void TButton::UpdateToolTip()
{
    const bool show = FParentShowHint ? (parentWidget() && parentWidget()->property("ShowHint").toBool()) : FShowHint;
    setToolTip(show ? FHint : QString());
}
