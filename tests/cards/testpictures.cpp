/*
 * Generates card pictures by formula and saves them as bitmaps in a temporary directory when the
 * object is constructed. The mask is built from the same corner test that callers can use
 * themselves.
 */
#include "tests/cards/testpictures.h"

#include "cards/cardnumbering.h"

#include <QColor>

TestPictures::TestPictures(const QStringList &missing)
{
    // Names listed as missing are skipped, which leaves a set with gaps. The file names have no
    // extension, so the format is given explicitly.
    const auto write = [&](const QString &name, const QImage &image) {
        if (!missing.contains(name))
            image.save(FDir.filePath(name), "BMP");
    };
    for (int i = 0; i < Cards::FacePictureCount; ++i)
        write(QStringLiteral("F%1").arg(i), Picture('F', i));
    for (int i = 0; i < Cards::ToolPictureCount; ++i)
        write(QStringLiteral("T%1").arg(i), Picture('T', i));
    for (int i = 0; i < Cards::BackPictureCount; ++i)
        write(QStringLiteral("B%1").arg(i), Picture('B', i));
    write(QStringLiteral("MASK"), Mask());
}

QImage TestPictures::Picture(char kind, int index)
{
    // Interleaving the kinds keeps seeds apart: F30 gets 90, T2 gets 7 and B5 gets 17.
    const int seed = index * 3 + (kind == 'F' ? 0 : kind == 'T' ? 1 : 2);
    QImage image(71, 96, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 3 + seed * 7) & 0xFF, (y * 2 + seed * 13) & 0xFF, ((x ^ y) + seed) & 0xFF));
    return image;
}

QImage TestPictures::Mask()
{
    QImage image(71, 96, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, IsCorner(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

bool TestPictures::IsCorner(int x, int y)
{
    // Rows 0 and 95 give four pixels each, rows 1 and 94 two each: 12 in total.
    const bool outerColumn = x == 0 || x == 70;
    if (y == 0 || y == 95)
        return outerColumn || x == 1 || x == 69;
    if (y == 1 || y == 94)
        return outerColumn;
    return false;
}
