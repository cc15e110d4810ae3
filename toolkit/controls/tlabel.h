// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/controls/tgraphiccontrol.h"
#include "toolkit/graphics/tfont.h"

#include <QString>

// A caption drawn on the parent's surface. With AutoSize it takes the size of its text,
// broken into lines only where the caption holds a line feed.
class TLabel : public TGraphicControl
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(TFont *Font READ Font)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)

public:
    explicit TLabel(QWidget *AOwner);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    TFont *Font() const { return FFont; }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

    // The caption; a name given to the label (setAccessibleName) goes first and says whose
    // caption it is, so that it reads "Spieler 1, Punkte = 70" and an empty caption still tells.
    QString AccessibleName() const override;
    QAccessible::Role AccessibleRole() const override;
    void Loaded() override;

protected:
    void Paint() override;
    bool event(QEvent *event) override;

private:
    void FontChanged();
    void AdjustBounds();
    QStringList Lines() const;

    TFont *FFont;
    QString FCaption;
    bool FAutoSize = true;
    bool FParentFont = true;
    bool FTransparent = false;
};
