// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/tlabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

// Shows a caption as one or more lines of text and, while automatic sizing is on, keeps the widget
// as large as that text. Changes to caption, font or sizing mode end in AdjustBounds, which
// measures with the widget's current font, the one Paint draws with. FParentFont picks the source
// of both font and colour. Between BeginLoading and Loaded no measuring takes place.
TLabel::TLabel(QWidget *AOwner)
    : TGraphicControl(AOwner)
    , FFont(new TFont(this))
{
    FFont->OnChange = [this] {
        // Setting any part of its own font cuts the label loose from its parent's.
        FParentFont = false;
        // Called directly because SetParentFont(false) returns early once the flag is already
        // false, which would lose every later font change.
        FontChanged();
    };
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetCaption(const QString &value)
{
    if (value == FCaption)
        return;
    FCaption = value;
    AdjustBounds();
    update();
    AccessibleChanged();
}

QString TLabel::AccessibleName() const
{
    QString owner = accessibleName();
    if (owner.isEmpty())
        return FCaption;
    if (FCaption.isEmpty())
        return owner;
    return owner + QStringLiteral(", ") + FCaption;
}

QAccessible::Role TLabel::AccessibleRole() const
{
    return OnClick() ? QAccessible::Button : QAccessible::StaticText;
}

void TLabel::SetAutoSize(bool value)
{
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    AdjustBounds();
}

void TLabel::SetParentFont(bool value)
{
    if (value == FParentFont)
        return;
    FParentFont = value;
    FontChanged();
}

void TLabel::SetTransparent(bool value)
{
    if (value == FTransparent)
        return;
    FTransparent = value;
    update();
}

void TLabel::FontChanged()
{
    // A default QFont sets no attributes of its own, so the widget inherits its parent's font
    // again.
    if (FParentFont)
        setFont(QFont());
    else
        setFont(FFont->ToQFont());
    AdjustBounds();
    update();
}

// An inherited font can change without any setter here being called; this event is then what
// resizes the label.
bool TLabel::event(QEvent *event)
{
    const bool result = TGraphicControl::event(event);
    if (event->type() == QEvent::FontChange)
        AdjustBounds();
    return result;
}

QStringList TLabel::Lines() const
{
    // An empty caption measures like a single blank.
    return (FCaption.isEmpty() ? QStringLiteral(" ") : FCaption).split(QLatin1Char('\n'));
}

void TLabel::Loaded()
{
    // Must come first: it clears the loading flag, which would make AdjustBounds return at once.
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TLabel::AdjustBounds()
{
    // A label being read measures once, with the caption and font it ends up with.
    if (!FAutoSize || Loading())
        return;
    const QFontMetrics metrics(font());
    const QStringList lines = Lines();
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // Line advances of 12 and 20 with a height of 15 give 20 by 30.
    resize(width, int(lines.size()) * metrics.height());
}

void TLabel::Paint()
{
    QPainter *painter = Canvas()->Painter();
    if (!FTransparent)
        painter->fillRect(rect(), palette().color(QPalette::Window));
    const QColor color = FParentFont ? palette().color(QPalette::WindowText) : ColorToQColor(FFont->Color());
    painter->setPen(color);
    painter->setFont(font());
    const QFontMetrics metrics(font());
    // drawText takes the baseline: with ascent 12 and height 15, two lines sit at 12 and 27.
    int y = metrics.ascent();
    const QStringList lines = FCaption.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        painter->drawText(0, y, line);
        y += metrics.height();
    }
}
