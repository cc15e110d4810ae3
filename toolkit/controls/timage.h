// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/controls/tgraphiccontrol.h"

#include <QImage>
#include <QString>

// A picture, loaded from an embedded resource. Controls naming the same resource share
// one decoded picture.
class TImage : public TGraphicControl
{
    Q_OBJECT
    Q_PROPERTY(QString Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)

public:
    explicit TImage(QWidget *AOwner);

    QString Picture() const { return FPicture; }
    // Raises Exception when there is no readable picture under that name.
    void SetPicture(const QString &value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value);

    const QImage &Graphic() const { return FGraphic; }

protected:
    void Paint() override;

private:
    QString FPicture;
    QImage FGraphic;
    bool FStretch = false;
    bool FCenter = false;
};
