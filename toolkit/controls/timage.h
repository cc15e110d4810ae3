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
    // Raises Exception when there is no readable picture under that name. A JPEG picture is
    // decoded when it is first shown: until then only its headers are read, so one whose
    // headers are whole but whose data is broken is taken here and raises at each paint
    // instead (Graphic() too), which the control reports each time it is shown.
    void SetPicture(const QString &value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value);

    const QImage &Graphic() const;

protected:
    void Paint() override;

private:
    QString FPicture;
    // Decoded on first use, so even from a const control.
    mutable QImage FGraphic;
    mutable bool FDecoded = true;
    bool FStretch = false;
    bool FCenter = false;
};
