// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/timage.h"

#include "toolkit/base/exception.h"
#include "toolkit/graphics/picturefile.h"

#include <QFile>
#include <QHash>
#include <QPainter>

namespace {

// A picture that can't be read is kept as a null one: it fails again at every paint without
// being decoded again.
QImage SharedPicture(const QString &path)
{
    static QHash<QString, QImage> loaded;
    auto found = loaded.find(path);
    if (found == loaded.end())
        found = loaded.insert(path, ReadPictureFile(path, PictureFormatOf(path).constData()));
    if (found->isNull())
        throw Exception(QStringLiteral("Picture %1 can't be read").arg(path));
    return *found;
}

// Whether the picture can wait until it is shown: a JPEG whose headers are whole. Decoding
// one takes Qt's plugin, the JPEG library and the picture's memory, none of which a picture
// still hidden needs.
bool DecodedWhenShown(const QString &path)
{
    const QByteArray format = PictureFormatOf(path);
    if (format != "jpg" && format != "jpeg")
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Mapped, only the pages up to the first scan are read: a resource's where they lie.
    const qsizetype size = file.size();
    if (const uchar *mapped = file.map(0, size))
        return JpegSize(QByteArrayView(mapped, size)).isValid();
    return JpegSize(file.readAll()).isValid();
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
    const bool later = !value.isEmpty() && DecodedWhenShown(value);
    FGraphic = value.isEmpty() || later ? QImage() : SharedPicture(value);
    FDecoded = !later;
    FPicture = value;
    update();
}

const QImage &TImage::Graphic() const
{
    // Marked only once decoded: a picture whose data is broken raises at every paint, so its
    // control reports it each time it is shown and never goes blank without a word.
    if (!FDecoded) {
        FGraphic = SharedPicture(FPicture);
        FDecoded = true;
    }
    return FGraphic;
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
    if (Graphic().isNull())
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
