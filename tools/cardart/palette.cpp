// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cardart/palette.h"

#include <climits>

namespace Palette {

namespace {
// The order must match enum Index, whose values are used as positions here: Red is 9 and entry 9
// is (255, 0, 0).
constexpr QRgb Colours[Count] = {
    qRgb(0, 0, 0),
    qRgb(128, 0, 0),
    qRgb(0, 128, 0),
    qRgb(128, 128, 0),
    qRgb(0, 0, 128),
    qRgb(128, 0, 128),
    qRgb(0, 128, 128),
    qRgb(192, 192, 192),
    qRgb(128, 128, 128),
    qRgb(255, 0, 0),
    qRgb(0, 255, 0),
    qRgb(255, 255, 0),
    qRgb(0, 0, 255),
    qRgb(255, 0, 255),
    qRgb(0, 255, 255),
    qRgb(255, 255, 255),
};
} // namespace

// The index isn't checked and must lie between 0 and Count - 1. The -1 that sprites use for
// transparent has to be filtered out before.
QRgb Rgb(int index)
{
    return Colours[index];
}

// Compares with all 16 colours and ignores alpha. A palette colour has distance 0 to itself and so
// maps to its own index.
int Nearest(QRgb colour)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < Count; ++i) {
        const int dr = qRed(colour) - qRed(Colours[i]);
        const int dg = qGreen(colour) - qGreen(Colours[i]);
        const int db = qBlue(colour) - qBlue(Colours[i]);
        // Weighted like the eye: green differences show most, blue least.
        const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        // On a tie the lower index wins: (160, 160, 160) is 9216 away from both Silver and Grey
        // and becomes Silver.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

QImage ToIndexed(const QImage &image)
{
    // Gives one QRgb per pixel, which the row pointers below rely on.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage indexed(source.size(), QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < Count; ++i)
        table.append(Colours[i]);
    indexed.setColorTable(table);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        uchar *out = indexed.scanLine(y);
        for (int x = 0; x < source.width(); ++x)
            out[x] = uchar(Nearest(in[x]));
    }
    return indexed;
}

} // namespace Palette
