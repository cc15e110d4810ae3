#include "appicon.h"
#include "palette.h"

#include <QPainter>

namespace AppIcon {

namespace {
QColor C(int index)
{
    return QColor(Palette::Rgb(index));
}
} // namespace

QImage Icon()
{
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(C(Palette::Black), 1));
    painter.setBrush(C(Palette::Green));
    painter.drawEllipse(QRect(0, 1, 31, 30));

    // Back card, leaning left.
    painter.save();
    painter.translate(13, 27);
    painter.rotate(-18);
    painter.setBrush(C(Palette::White));
    painter.drawRect(QRect(-8, -22, 15, 21));
    painter.setPen(Qt::NoPen);
    painter.setBrush(C(Palette::Red));
    painter.drawRect(QRect(-6, -20, 12, 18));
    painter.setBrush(C(Palette::Maroon));
    for (int y = -20; y < -2; y += 3)
        for (int x = -6 + (y & 1) * 2; x < 6; x += 4)
            painter.drawRect(QRect(x, y, 1, 1));
    painter.restore();

    // Face card, leaning right: an ace of hearts.
    painter.save();
    painter.translate(18, 28);
    painter.rotate(14);
    painter.setPen(QPen(C(Palette::Black), 1));
    painter.setBrush(C(Palette::White));
    painter.drawRect(QRect(-7, -23, 15, 21));
    painter.setPen(Qt::NoPen);
    painter.setBrush(C(Palette::Red));
    painter.drawEllipse(QRect(-4, -16, 5, 5));
    painter.drawEllipse(QRect(0, -16, 5, 5));
    QPolygon tip;
    tip << QPoint(-4, -13) << QPoint(5, -13) << QPoint(0, -7);
    painter.drawPolygon(tip);
    painter.setPen(QPen(C(Palette::Red), 1));
    painter.drawLine(-5, -18, -4, -21);
    painter.drawLine(-4, -21, -3, -18);
    painter.restore();
    painter.end();

    // Snap to the 16 colours, keeping transparency.
    QImage snapped = icon;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            snapped.setPixel(x, y, qAlpha(pixel) < 128 ? qRgba(0, 0, 0, 0) : Palette::Rgb(Palette::Nearest(pixel)));
        }
    return snapped;
}

} // namespace AppIcon
