// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/timage.h"

#include "toolkit/base/exception.h"
#include "toolkit/graphics/picturefile.h"

#include <QHash>
#include <QPainter>

namespace {

QImage SharedPicture(const QString &path)
{
    static QHash<QString, QImage> loaded;
    auto found = loaded.constFind(path);
    if (found != loaded.constEnd())
        return *found;
    QImage image = ReadPictureFile(path, PictureFormatOf(path).constData());
    if (image.isNull())
        throw Exception(QStringLiteral("Picture %1 can't be read").arg(path));
    loaded.insert(path, image);
    return image;
}

} // namespace

TImage::TImage(QWidget *AOwner)
    : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 105, 105);
}

void TImage::SetPicture(const QString &value)
{
    if (value == FPicture)
        return;
    FGraphic = value.isEmpty() ? QImage() : SharedPicture(value);
    FPicture = value;
    update();
}

void TImage::SetStretch(bool value)
{
    if (value == FStretch)
        return;
    FStretch = value;
    update();
}

void TImage::SetCenter(bool value)
{
    if (value == FCenter)
        return;
    FCenter = value;
    update();
}

void TImage::Paint()
{
    if (FGraphic.isNull())
        return;
    QPainter *painter = Canvas()->Painter();
    if (FStretch) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(rect(), FGraphic);
    } else if (FCenter) {
        painter->drawImage((width() - FGraphic.width()) / 2, (height() - FGraphic.height()) / 2, FGraphic);
    } else {
        painter->drawImage(0, 0, FGraphic);
    }
}
