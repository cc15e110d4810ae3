// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/graphics/tbitmap.h"
#include "toolkit/graphics/tcanvas.h"

#include <QPainter>
#include <QRegion>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The background of the drawing tests: a pixel that is still this grey was left alone. None of the
// pictures drawn over it is meant to hold it.
constexpr QRgb Grey = qRgb(0x80, 0x80, 0x80);

// A white 4 x 3 picture with one red pixel at 1, 2, in the display's pixels or by a palette.
QImage SmallPicture(QImage::Format format)
{
    QImage picture(4, 3, format);
    if (format == QImage::Format_Indexed8) {
        picture.setColorTable({qRgb(255, 255, 255), qRgb(200, 10, 30)});
        picture.fill(0);
        // For an indexed image setPixel() takes a palette index, not a colour; 1 is the red entry.
        picture.setPixel(1, 2, 1);
    } else {
        picture.fill(Qt::white);
        picture.setPixel(1, 2, qRgb(200, 10, 30));
    }
    return picture;
}

// A 2 x 2 mask, white but for one black pixel.
void MakeMask(TBitmap &mask, int blackX, int blackY)
{
    mask.SetSize(2, 2);
    // The fill wipes the black pixel of an earlier call, so the same mask can be changed by
    // calling this again.
    mask.Image().fill(Qt::white);
    mask.Image().setPixel(blackX, blackY, qRgb(0, 0, 0));
}

// A grey 6 x 6 picture with source's sourceRect copied onto (1, 1, 5, 5) where mask, stretched
// onto it, is white; drawn as a widget's paint draws: through a canvas that can't be read back.
QImage MaskedOnGrey(TBitmap &source, const TRect &sourceRect, TBitmap &mask)
{
    QImage target(6, 6, QImage::Format_RGB32);
    target.fill(Grey);
    QPainter painter(&target);
    TCanvas canvas;
    canvas.SetPainter(&painter);
    // The 2 x 2 mask is stretched to 4 x 4, the size of the destination, whose right and bottom
    // edges are exclusive. Each mask pixel thus decides over 2 x 2 pixels of the target.
    canvas.CopyRectMasked(Rect(1, 1, 5, 5), *source.Canvas(), sourceRect, mask.WhiteArea(Rect(0, 0, 2, 2), 4, 4));
    return target;
}

} // namespace

class TestTCanvas : public QObject
{
    Q_OBJECT

private slots:
    void CopyRect_data();
    void CopyRect();
    void CopyRectStretchesByRepeatingPixels();
    void StretchGivesQtsPixels_data();
    void StretchGivesQtsPixels();
    void SameSizeKeepsStorage();
    void PictureReadWhenUsed_data();
    void PictureReadWhenUsed();
    void IndexedPictureTakesChanges_data();
    void IndexedPictureTakesChanges();
    void CopyRectMaskedKeepsWhatTheMaskCutsOff_data();
    void CopyRectMaskedKeepsWhatTheMaskCutsOff();
    void CopyRectMaskedFollowsAChangedMask();
};

void TestTCanvas::CopyRect_data()
{
    QTest::addColumn<quint32>("mode");
    QTest::addColumn<QRgb>("dest");
    QTest::addColumn<QRgb>("source");
    QTest::addColumn<QRgb>("expected");

    // The expected colours follow byte by byte from dest and source. For red, 0x12 and 0xF0: the
    // copy gives 0xF0, the inverted copy 0x0F, SRCAND 0x10 and SRCPAINT 0xF2.
    QTest::newRow("SRCCOPY") << quint32(SRCCOPY) << qRgb(0x12, 0x34, 0x56) << qRgb(0xF0, 0x0F, 0x33) << qRgb(0xF0, 0x0F, 0x33);
    QTest::newRow("NOTSRCCOPY") << quint32(NOTSRCCOPY) << qRgb(0x12, 0x34, 0x56) << qRgb(0xF0, 0x0F, 0x33) << qRgb(0x0F, 0xF0, 0xCC);
    QTest::newRow("SRCAND") << quint32(SRCAND) << qRgb(0x12, 0x34, 0x56) << qRgb(0xF0, 0x0F, 0x33) << qRgb(0x10, 0x04, 0x12);
    QTest::newRow("SRCPAINT") << quint32(SRCPAINT) << qRgb(0x12, 0x34, 0x56) << qRgb(0xF0, 0x0F, 0x33) << qRgb(0xF2, 0x3F, 0x77);
}

void TestTCanvas::CopyRect()
{
    QFETCH(quint32, mode);
    QFETCH(QRgb, dest);
    QFETCH(QRgb, source);
    QFETCH(QRgb, expected);

    TBitmap target(4, 4);
    TBitmap picture(2, 2);
    target.Image().fill(dest);
    picture.Image().fill(source);

    target.Canvas()->SetCopyMode(mode);
    // Covers the pixels 1 and 2 in both directions, which leaves a frame one pixel wide.
    target.Canvas()->CopyRect(Rect(1, 1, 3, 3), *picture.Canvas(), Rect(0, 0, 2, 2));

    // Rebuilt from its three channels, so whatever a copy mode leaves in the fourth byte doesn't
    // matter.
    QCOMPARE(qRgb(qRed(target.Image().pixel(1, 1)), qGreen(target.Image().pixel(1, 1)), qBlue(target.Image().pixel(1, 1))), expected);
    // Two corners of the frame must keep the old colour. It is written out here, so a new row
    // needs the same dest as the others.
    QCOMPARE(target.Image().pixel(0, 0), qRgb(0x12, 0x34, 0x56) | 0xFF000000);
    QCOMPARE(target.Image().pixel(3, 3), qRgb(0x12, 0x34, 0x56) | 0xFF000000);
}

void TestTCanvas::CopyRectStretchesByRepeatingPixels()
{
    TBitmap picture(2, 1);
    QImage &image = picture.Image();
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 0, 255));
    TBitmap target(6, 3);
    // Each source pixel becomes three columns. A smooth stretch would mix red and blue around the
    // border between x = 2 and x = 3.
    target.Canvas()->CopyRect(Rect(0, 0, 6, 3), *picture.Canvas(), Rect(0, 0, 2, 1));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            QCOMPARE(target.Image().pixel(x, y), x < 3 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
}

void TestTCanvas::StretchGivesQtsPixels_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QRect>("part");
    QTest::addColumn<int>("colours");

    // A card picture, and odd sizes whose steps fall unevenly; colours -1 for the display's
    // pixels.
    QTest::newRow("card") << QSize(71, 96) << QRect(0, 0, 71, 96) << -1;
    QTest::newRow("part of a picture") << QSize(20, 30) << QRect(3, 5, 13, 17) << -1;
    QTest::newRow("one pixel") << QSize(1, 1) << QRect(0, 0, 1, 1) << -1;
    QTest::newRow("a row") << QSize(7, 1) << QRect(0, 0, 7, 1) << -1;
    // A picture of 16 colours, as the card pictures are held.
    QTest::newRow("card of 16 colours") << QSize(71, 96) << QRect(0, 0, 71, 96) << 16;
    QTest::newRow("part of a picture of 16 colours") << QSize(20, 30) << QRect(3, 5, 13, 17) << 16;
    // Indices past the colour table, and no table at all.
    QTest::newRow("indices past the table") << QSize(20, 30) << QRect(3, 5, 13, 17) << 5;
    QTest::newRow("no colour table") << QSize(20, 30) << QRect(3, 5, 13, 17) << 0;
}

void TestTCanvas::StretchGivesQtsPixels()
{
    // Stretches between bitmaps take a shortcut; they must give what Qt's stretching copy
    // gives, since a mask and its picture stretched by different ones would not fit.
    QFETCH(QSize, source);
    QFETCH(QRect, part);
    QFETCH(int, colours);
    TBitmap picture(source.width(), source.height());
    // 0 comes here as well: the image is then indexed but has no colour table.
    if (colours >= 0) {
        QImage &image = picture.Image();
        // image refers to the bitmap's own image, so this replaces what the bitmap holds, at the
        // same size.
        image = QImage(source, QImage::Format_Indexed8);
        // setColor() lengthens the table as needed, so it ends up with exactly the given number of
        // entries. With 5, the indices 5 to 15 written below lie past it.
        for (int i = 0; i < colours; ++i)
            image.setColor(i, qRgb(i * 16, 255 - i * 13, (i * 71) % 256));
        // Written as bytes: Qt's setPixel refuses an index past the table.
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                image.scanLine(y)[x] = uchar((x * 3 + y * 5) % 16);
    } else {
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                picture.Image().setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x * y) % 256));
    }

    // 14 widths by 8 heights, so 112 sizes for each row, from a single pixel up to 450 x 694. They
    // cover shrinking, enlarging and, for the card, its own size of 71 x 96.
    QList<QSize> sizes;
    for (int width : {1, 2, 5, 8, 9, 13, 64, 71, 72, 119, 120, 150, 449, 450})
        for (int height : {1, 3, 17, 96, 97, 185, 231, 694})
            sizes.append(QSize(width, height));
    for (const QSize &size : std::as_const(sizes)) {
        const QRect to(QPoint(2, 3), size);
        // Leaves a grey margin around the destination: 2 pixels on the left and 3 on each other
        // side.
        TBitmap target(size.width() + 5, size.height() + 6);
        target.Image().fill(Grey);
        QImage expected = target.Image().copy();
        {
            // The painter lives in its own block, so it has finished with the image before the
            // comparison.
            QPainter painter(&expected);
            // Pixels are replaced and not blended, as a plain copy does it.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            // An indexed picture takes the steps of the display's pixels, as its mask does.
            painter.drawImage(to, picture.Image().convertToFormat(QImage::Format_RGB32), part);
        }
        // QRect's right() and bottom() are the last pixel inside, while Rect() takes the first one
        // outside: 5 pixels from x = 2 have right() 6 and end at 7.
        target.Canvas()->CopyRect(Rect(to.left(), to.top(), to.right() + 1, to.bottom() + 1), *picture.Canvas(),
                                  Rect(part.left(), part.top(), part.right() + 1, part.bottom() + 1));
        // Whole images are compared, so a copy that runs into the margin fails too; the message
        // tells which size it was.
        QVERIFY2(target.Image() == expected, qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    }
}

void TestTCanvas::SameSizeKeepsStorage()
{
    TBitmap bitmap(10, 20);
    // QImage gives new or altered contents a new key, so an equal key means that the bitmap wasn't
    // made anew.
    const qint64 key = bitmap.Image().cacheKey();
    bitmap.SetWidth(10);
    bitmap.SetHeight(20);
    QCOMPARE(bitmap.Image().cacheKey(), key);
    bitmap.SetWidth(11);
    QVERIFY(bitmap.Image().cacheKey() != key);
    QCOMPARE(bitmap.Width(), 11);
    QCOMPARE(bitmap.Height(), 20);
}

void TestTCanvas::PictureReadWhenUsed_data()
{
    QTest::addColumn<QString>("use");

    // However a bitmap is first used, it answers from the picture; and a picture read at once
    // replaces one still waiting to be read.
    for (const char *use : {"width", "height", "empty", "image", "canvas", "same size", "invert", "white area", "read at once after"})
        QTest::newRow(use) << QString::fromLatin1(use);
}

void TestTCanvas::PictureReadWhenUsed()
{
    QFETCH(QString, use);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture"));
    QVERIFY(SmallPicture(QImage::Format_RGB32).save(path, "BMP"));

    // Read at once, this one is the measure for the bitmap that reads later.
    TBitmap read;
    QVERIFY(read.LoadFromResource(path));
    TBitmap later;
    later.LoadFromResourceWhenUsed(path);
    // The rectangles are joined into a region, so the two areas compare equal even if they are cut
    // up differently.
    const auto whiteArea = [](TBitmap &bitmap) {
        const std::vector<TRect> rects = bitmap.WhiteArea(Rect(0, 0, 4, 3), 8, 6);
        QRegion region;
        for (const TRect &r : rects)
            region += r.ToQRect();
        return region;
    };
    // Each branch makes the first use of later, so nothing above may touch it. The "image" row has
    // no branch: its first use is the comparison at the end.
    if (use == QLatin1String("width")) {
        QCOMPARE(later.Width(), 4);
    } else if (use == QLatin1String("height")) {
        QCOMPARE(later.Height(), 3);
    } else if (use == QLatin1String("empty")) {
        QVERIFY(!later.Empty());
    } else if (use == QLatin1String("canvas")) {
        TBitmap target(4, 3);
        target.Canvas()->CopyRect(Rect(0, 0, 4, 3), *later.Canvas(), Rect(0, 0, 4, 3));
        QCOMPARE(target.Image(), read.Image());
    } else if (use == QLatin1String("same size")) {
        // Setting the size it already has must keep the picture, though it hasn't been read yet.
        later.SetSize(4, 3);
    } else if (use == QLatin1String("invert")) {
        later.Invert();
        // Both are inverted, so the comparison at the end still holds.
        read.Invert();
    } else if (use == QLatin1String("white area")) {
        QCOMPARE(whiteArea(later), whiteArea(read));
    } else if (use == QLatin1String("read at once after")) {
        // The waiting picture is now one that doesn't exist. If LoadFromResource() left it
        // waiting, the next use would replace the good picture with nothing.
        later.LoadFromResourceWhenUsed(dir.filePath(QStringLiteral("none")));
        QVERIFY(later.LoadFromResource(path));
    }
    QCOMPARE(later.Image(), read.Image());

    // A picture that isn't there is an empty bitmap, as read at once.
    TBitmap missing;
    missing.LoadFromResourceWhenUsed(dir.filePath(QStringLiteral("none")));
    QVERIFY(missing.Empty());
}

void TestTCanvas::IndexedPictureTakesChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("inverted") << QStringLiteral("inverted");
    QTest::newRow("drawn on") << QStringLiteral("drawn on");
}

// A picture held by its palette changes as one of the display's pixels would.
void TestTCanvas::IndexedPictureTakesChanges()
{
    QFETCH(QString, change);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture"));
    const QImage written = SmallPicture(QImage::Format_Indexed8);
    QVERIFY(written.save(path, "BMP"));

    TBitmap bitmap;
    QVERIFY(bitmap.LoadFromResource(path));
    // The test says something only if the bitmap really is held by its palette.
    QCOMPARE(bitmap.Image().format(), QImage::Format_Indexed8);
    QImage expected = written.convertToFormat(QImage::Format_RGB32);
    if (change == QLatin1String("inverted")) {
        bitmap.Invert();
        expected.invertPixels();
    } else {
        TBitmap blue(1, 1);
        blue.Image().fill(qRgb(0, 0, 255));
        // One blue pixel stretched over the first three of row 1. Blue isn't in the two-colour
        // palette, so it can't be stored as an index into it.
        bitmap.Canvas()->CopyRect(Rect(0, 1, 3, 2), *blue.Canvas(), Rect(0, 0, 1, 1));
        for (int x = 0; x < 3; ++x)
            expected.setPixel(x, 1, qRgb(0, 0, 255));
    }
    // Compared as RGB32, so the bitmap is free to change its format for the sake of the drawing.
    QCOMPARE(bitmap.Image().convertToFormat(QImage::Format_RGB32), expected);
}

void TestTCanvas::CopyRectMaskedKeepsWhatTheMaskCutsOff_data()
{
    QTest::addColumn<int>("sourceSize");

    QTest::newRow("source of the destination's size") << 4;
    QTest::newRow("source stretched to it") << 2;
}

void TestTCanvas::CopyRectMaskedKeepsWhatTheMaskCutsOff()
{
    QFETCH(int, sourceSize);

    TBitmap mask;
    MakeMask(mask, 0, 0);
    TBitmap source(sourceSize, sourceSize);
    for (int y = 0; y < sourceSize; ++y)
        for (int x = 0; x < sourceSize; ++x)
            source.Image().setPixel(x, y, qRgb(40 * x, 40 * y, 200));

    const QImage target = MaskedOnGrey(source, Rect(0, 0, sourceSize, sourceSize), mask);

    // How many target pixels a source pixel covers: 1 for the size 4, and 2 for the size 2.
    const int scale = 4 / sourceSize;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 1 && x < 5 && y >= 1 && y < 5;
            // The mask's black pixel, stretched: the top-left quarter of the destination.
            const bool cut = x < 3 && y < 3;
            // The target starts at 1, so that is taken off first: with a scale of 2, x = 4 reads
            // source column 3 / 2 = 1 and has red 40. Pixels outside or cut off stay grey.
            const QRgb expected = inside && !cut ? qRgb(40 * ((x - 1) / scale), 40 * ((y - 1) / scale), 200) : Grey;
            QVERIFY2(target.pixel(x, y) == expected, qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
}

void TestTCanvas::CopyRectMaskedFollowsAChangedMask()
{
    TBitmap mask;
    MakeMask(mask, 0, 0);
    TBitmap source(4, 4);
    source.Image().fill(Qt::red);
    // The black mask pixel at 0, 0 covers the target from 1 to 2 in both directions.
    QCOMPARE(MaskedOnGrey(source, Rect(0, 0, 4, 4), mask).pixel(1, 1), Grey);

    // The same mask object with other contents: an area worked out for it before must not be used
    // again. The black pixel now covers 3 to 4, so the two corners change roles.
    MakeMask(mask, 1, 1);
    const QImage target = MaskedOnGrey(source, Rect(0, 0, 4, 4), mask);
    QCOMPARE(target.pixel(1, 1), qRgb(255, 0, 0));
    QCOMPARE(target.pixel(4, 4), Grey);
}

QTEST_MAIN(TestTCanvas)
#include "test_tcanvas.moc"
