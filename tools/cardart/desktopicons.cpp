// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cardart/desktopicons.h"

#include <QBuffer>

namespace DesktopIcons {

// Enlarges one icon by 1, 2, 4 and 8 and pairs each copy with its width in pixels, so a 32-pixel
// icon yields 32, 64, 128 and 256; PngFile encodes a picture as PNG in memory.
QList<std::pair<int, QImage>> Icons(const QImage &icon)
{
    QList<std::pair<int, QImage>> icons;
    for (const int factor : {1, 2, 4, 8}) {
        const QSize size = icon.size() * factor;
        icons.append({size.width(), icon.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)});
    }
    return icons;
}

QByteArray PngFile(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace DesktopIcons
