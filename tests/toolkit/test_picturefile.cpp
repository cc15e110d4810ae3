// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/graphics/picturefile.h"

#include <QBuffer>
#include <QDataStream>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Sixteen colours, none of them a grey that a swapped channel would leave unchanged.
QList<QRgb> Palette()
{
    // Index 1 gives (19, 242, 71). Red ends at 243 and green at 60, so only blue has to be wrapped
    // into a byte.
    QList<QRgb> colours;
    for (int i = 0; i < 16; ++i)
        colours.append(qRgb(i * 16 + 3, 255 - i * 13, (i * 71) % 256));
    return colours;
}

// What Bitmap() and Icon() write. The defaults make a bitmap that DecodeBitmap16 takes; a test
// changes just the fields it is about.
struct TBitmapShape {
    int Width = 7;
    int Height = 5;
    bool FileHeader = true;
    bool TopDown = false;
    // Bitmap() draws the picture for 4 and 8 bits; at other depths the rows stay zero.
    int BitsPerPixel = 4;
    int Compression = 0;
    // 0 stands for the full palette, 16 entries at 4 bits and 256 at 8.
    int ColoursUsed = 0;
    bool Icon = false; // the bitmap of an icon: twice the height, then a mask
};

// Palette index of the test picture at x, y (from the top), and whether the icon mask
// leaves that pixel transparent.
int IndexAt(int x, int y)
{
    // 3 has no factor in common with 16, so a row runs through all sixteen indices before one
    // repeats, and a pixel shifted sideways shows up.
    return (x * 3 + y * 5) % 16;
}

bool TransparentAt(int x, int y)
{
    // Every third pixel, one further right in each row: 0, 3, 6 in row 0 and 1, 4 in row 1. A mask
    // read upside down or mirrored therefore seldom fits.
    return (x + 2 * y) % 3 == 0;
}

// The picture every test bitmap holds: palette colours, and for an icon the masked pixels
// transparent.
QImage ExpectedPicture(int width, int height, bool icon)
{
    const QList<QRgb> palette = Palette();
    if (!icon) {
        // A bitmap keeps its colours as indices into its palette.
        QImage expected(width, height, QImage::Format_Indexed8);
        expected.setColorTable(palette);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                expected.setPixel(x, y, uint(IndexAt(x, y)));
        return expected;
    }
    // An indexed picture has no room for the mask, so the icon is expected with an alpha channel;
    // a transparent pixel is all zero there.
    QImage expected(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            expected.setPixel(x, y, TransparentAt(x, y) ? QRgb(0) : palette.at(IndexAt(x, y)));
    return expected;
}

// Writes a device-independent bitmap by hand: Qt writes no 16-colour ones.
QByteArray Bitmap(const TBitmapShape &shape)
{
    // Rows are padded to whole 32-bit words: 7 pixels of 4 bits are 28 bits and take 4 bytes, 9
    // pixels are 36 bits and take 8.
    const int stride = (shape.Width * shape.BitsPerPixel + 31) / 32 * 4;
    const int maskStride = (shape.Width + 31) / 32 * 4;
    const int colours = shape.BitsPerPixel <= 8 ? (shape.ColoursUsed ? shape.ColoursUsed : 1 << shape.BitsPerPixel) : 0;
    // An icon's header counts the picture and the mask below each other, so 32 rows are stored as
    // 64.
    const int storedHeight = shape.Icon ? 2 * shape.Height : shape.Height;
    QByteArray dib;
    QDataStream out(&dib, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // The 40-byte info header. A negative height marks rows stored from the top down; the size
    // field counts the picture's rows without the mask.
    out << quint32(40) << qint32(shape.Width) << qint32(shape.TopDown ? -storedHeight : storedHeight) << quint16(1)
        << quint16(shape.BitsPerPixel) << quint32(shape.Compression) << quint32(stride * shape.Height) << quint32(0) << quint32(0)
        << quint32(shape.ColoursUsed) << quint32(0);
    const QList<QRgb> palette = Palette();
    for (int i = 0; i < colours; ++i) {
        const QRgb c = palette.at(i % 16);
        // Palette entries are stored blue first, with an unused fourth byte.
        out << quint8(qBlue(c)) << quint8(qGreen(c)) << quint8(qRed(c)) << quint8(0);
    }
    for (int row = 0; row < shape.Height; ++row) {
        // Stored from the bottom up, row 0 of a picture 5 high is y = 4.
        const int y = shape.TopDown ? row : shape.Height - 1 - row;
        QByteArray line(stride, '\0');
        for (int x = 0; x < shape.Width; ++x) {
            const int index = IndexAt(x, y);
            // The left pixel of a pair takes the high half of the byte: indices 5 and 8 at the
            // start of y = 1 make 0x58.
            if (shape.BitsPerPixel == 4)
                line[x / 2] = char(uchar(line[x / 2]) | (x % 2 ? index : index << 4));
            else if (shape.BitsPerPixel == 8)
                line[x] = char(index);
        }
        // Written raw, since streaming a QByteArray would put its length before the bytes.
        out.writeRawData(line.constData(), int(line.size()));
    }
    if (shape.Icon) {
        for (int row = 0; row < shape.Height; ++row) {
            const int y = shape.Height - 1 - row;
            QByteArray line(maskStride, '\0');
            for (int x = 0; x < shape.Width; ++x) {
                // A set bit means transparent, and the leftmost pixel has the highest bit: x = 9
                // is bit 0x40 of the second byte.
                if (TransparentAt(x, y))
                    line[x / 8] = char(uchar(line[x / 8]) | (0x80 >> (x % 8)));
            }
            out.writeRawData(line.constData(), int(line.size()));
        }
    }
    if (!shape.FileHeader)
        return dib;
    QByteArray file;
    QDataStream header(&file, QIODevice::WriteOnly);
    header.setByteOrder(QDataStream::LittleEndian);
    header.writeRawData("BM", 2);
    // The last field is where the pixels start: 14 + 40 + 64 = 118 with sixteen palette entries.
    header << quint32(14 + dib.size()) << quint32(0) << quint32(14 + 40 + 4 * colours);
    return file + dib;
}

QByteArray Icon(const TBitmapShape &shape)
{
    // The shape must have Icon set and FileHeader off: an icon holds the bare info header, and the
    // doubled height and the mask come from Bitmap().
    const QByteArray bitmap = Bitmap(shape);
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // A 6-byte header for one picture, then its 16-byte entry, so the bitmap starts at 22. The
    // entry says 16 colours and 4 bits whatever the shape holds; a different depth shows only in
    // the bitmap's own header.
    out << quint16(0) << quint16(1) << quint16(1) << quint8(shape.Width) << quint8(shape.Height) << quint8(16) << quint8(0)
        << quint16(1) << quint16(4) << quint32(bitmap.size()) << quint32(6 + 16);
    return file + bitmap;
}

QByteArray SmallJpeg()
{
    // Neither side is a multiple of 8 and they differ, so a size rounded up to blocks or with its
    // sides swapped would be noticed.
    QImage picture(13, 7, QImage::Format_RGB32);
    picture.fill(qRgb(200, 30, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return bytes;
}

QImage ReadWithQt(const QByteArray &bytes, const char *format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    // QImageReader opens the closed buffer itself, and read() gives a null image when it fails.
    QImageReader reader(&buffer, format);
    return reader.read();
}

} // namespace

class TestPictureFile : public QObject
{
    Q_OBJECT

private slots:
    void BitmapLikeQtsReader_data();
    void BitmapLikeQtsReader();
    void IconLikeQtsReader();
    void OtherKindsAreLeftToQt_data();
    void OtherKindsAreLeftToQt();
    void DataCutShort();
    void FallsBackToQtsReader();
    void JpegSizeFromItsHeaders_data();
    void JpegSizeFromItsHeaders();
    void JpegSizeOfHeadersCutShort();
    void FormatFromSuffix_data();
    void FormatFromSuffix();
};

void TestPictureFile::BitmapLikeQtsReader_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("fileHeader");
    QTest::addColumn<bool>("topDown");

    // Odd widths end a row on half a byte; 71 is the cards' width, 9 pads a row to 8 bytes.
    QTest::newRow("odd width, bottom up") << 7 << 5 << true << false;
    QTest::newRow("even width") << 8 << 3 << true << false;
    QTest::newRow("one pixel") << 1 << 1 << true << false;
    QTest::newRow("card width") << 71 << 4 << true << false;
    QTest::newRow("padded row") << 9 << 2 << true << false;
    QTest::newRow("top down") << 7 << 5 << true << true;
    QTest::newRow("no file header") << 7 << 5 << false << false;
}

void TestPictureFile::BitmapLikeQtsReader()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, fileHeader);
    QFETCH(bool, topDown);
    TBitmapShape shape;
    shape.Width = width;
    shape.Height = height;
    shape.FileHeader = fileHeader;
    shape.TopDown = topDown;
    const QByteArray bytes = Bitmap(shape);

    const QImage decoded = DecodeBitmap16(bytes);
    // Images of different formats aren't equal, so this also checks that the result is indexed.
    QCOMPARE(decoded, ExpectedPicture(width, height, false));
    // Qt's reader takes a bitmap only with its file header.
    if (fileHeader)
        QCOMPARE(decoded, ReadWithQt(bytes, "bmp"));
}

void TestPictureFile::IconLikeQtsReader()
{
    TBitmapShape shape;
    shape.Width = 32;
    shape.Height = 32;
    shape.FileHeader = false;
    shape.Icon = true;
    const QByteArray bytes = Icon(shape);

    const QImage decoded = DecodeIcon16(bytes);
    QCOMPARE(decoded, ExpectedPicture(32, 32, true));
    const QImage reference = ReadWithQt(bytes, "ico");
    QVERIFY(!reference.isNull());
    // Converted because the comparison takes in the format, not only the pixels.
    QCOMPARE(decoded, reference.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void TestPictureFile::OtherKindsAreLeftToQt_data()
{
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<int>("compression");
    QTest::addColumn<int>("coloursUsed");

    QTest::newRow("256 colours") << 8 << 0 << 0;
    // Only the header's compression field differs; the rows are written plain all the same. The
    // decoder has to refuse on the header alone.
    QTest::newRow("run-length coded") << 4 << 2 << 0;
    QTest::newRow("short palette") << 4 << 0 << 5;
}

void TestPictureFile::OtherKindsAreLeftToQt()
{
    QFETCH(int, bitsPerPixel);
    QFETCH(int, compression);
    QFETCH(int, coloursUsed);
    TBitmapShape shape;
    shape.BitsPerPixel = bitsPerPixel;
    shape.Compression = compression;
    shape.ColoursUsed = coloursUsed;
    QVERIFY(DecodeBitmap16(Bitmap(shape)).isNull());

    // The same shape again, now as an icon's bitmap.
    shape.FileHeader = false;
    shape.Icon = true;
    QVERIFY(DecodeIcon16(Icon(shape)).isNull());
}

void TestPictureFile::DataCutShort()
{
    const QByteArray bitmap = Bitmap({});
    QVERIFY(!DecodeBitmap16(bitmap).isNull());
    // Every cut, down to nothing, is refused: the last row, the palette, the headers.
    for (qsizetype size = bitmap.size() - 1; size >= 0; --size)
        QVERIFY2(DecodeBitmap16(bitmap.left(size)).isNull(), qPrintable(QString::number(size)));

    TBitmapShape shape;
    shape.FileHeader = false;
    shape.Icon = true;
    // The mask's rows hold 7 bits in 4 bytes, so the last byte of the file is mere padding.
    // Cutting it off must still be refused.
    const QByteArray icon = Icon(shape);
    QVERIFY(!DecodeIcon16(icon).isNull());
    // Without the mask's last byte too.
    for (qsizetype size = icon.size() - 1; size >= 0; --size)
        QVERIFY2(DecodeIcon16(icon.left(size)).isNull(), qPrintable(QString::number(size)));
}

void TestPictureFile::FallsBackToQtsReader()
{
    // A picture that isn't a resource stored as it is goes to Qt's reader of the format named.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The name has no suffix, so it says nothing about the format.
    const QString path = dir.filePath(QStringLiteral("picture"));
    QImage written(3, 2, QImage::Format_RGB32);
    written.fill(qRgb(10, 20, 30));
    QVERIFY(written.save(path, "BMP"));

    // Saved from an RGB32 image, the file isn't a 16-colour bitmap. DecodeBitmap16 gives nothing
    // for it and the "bmp" reader has to step in.
    const QImage read = ReadPictureResource(path, DecodeBitmap16, "bmp");
    QCOMPARE(read.convertToFormat(QImage::Format_RGB32), written);
    QVERIFY(ReadPictureResource(dir.filePath(QStringLiteral("none")), DecodeBitmap16, "bmp").isNull());
    // Named, the format is never guessed from the contents; unnamed, it is.
    QVERIFY(ReadPictureFile(path, "ico").isNull());
    QCOMPARE(ReadPictureFile(path, "").convertToFormat(QImage::Format_RGB32), written);
    QCOMPARE(ReadPictureFile(path, PictureFormatOf(path).constData()).convertToFormat(QImage::Format_RGB32), written);
}

void TestPictureFile::JpegSizeFromItsHeaders_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");

    const QByteArray jpeg = SmallJpeg();
    // 0xFF 0xC0 starts the baseline frame header, the segment that holds the height and width.
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    QVERIFY(frame > 0);
    QByteArray filled = jpeg;
    // Any number of 0xFF may stand before a marker.
    filled.insert(filled.indexOf("\xFF\xDA"), "\xFF\xFF\xFF");
    // Done after the insertion at the scan marker: frame is an offset into the unchanged bytes,
    // and the scan marker stands behind it, so the offset still holds.
    filled.insert(frame, "\xFF");
    QByteArray frameless = jpeg;
    // A segment's length is two bytes, high one first, and counts itself but not the marker, hence
    // the 2. A length of 17 removes 19 bytes.
    frameless.remove(frame, 2 + (uchar(jpeg[frame + 2]) << 8 | uchar(jpeg[frame + 3])));

    QTest::newRow("as Qt writes it") << jpeg << QSize(13, 7);
    QTest::newRow("fill bytes before markers") << filled << QSize(13, 7);
    QTest::newRow("no frame header") << frameless << QSize();
    QTest::newRow("a bitmap") << Bitmap({}) << QSize();
}

void TestPictureFile::JpegSizeFromItsHeaders()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QCOMPARE(JpegSize(bytes), size);
    // What the headers tell is what Qt decodes.
    const QImage decoded = QImage::fromData(bytes, "JPG");
    // A null image has the size 0 x 0, while QSize() is -1 x -1, so the null case is mapped by
    // hand.
    QCOMPARE(decoded.isNull() ? QSize() : decoded.size(), size);
}

void TestPictureFile::JpegSizeOfHeadersCutShort()
{
    const QByteArray bytes = SmallJpeg();
    // Cut anywhere before the first scan's header ends, the headers tell no size.
    const qsizetype scan = bytes.indexOf("\xFF\xDA");
    QVERIFY(scan > 0);
    const qsizetype scanEnd = scan + 2 + (uchar(bytes[scan + 2]) << 8 | uchar(bytes[scan + 3]));
    // The headers are enough: no byte of the compressed picture follows here.
    QVERIFY(JpegSize(bytes.left(scanEnd)).isValid());
    for (qsizetype size = scanEnd - 1; size >= 0; --size)
        QVERIFY2(!JpegSize(bytes.left(size)).isValid(), qPrintable(QString::number(size)));
}

void TestPictureFile::FormatFromSuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");

    QTest::newRow("suffix") << ":/pictures/banknote100.jpg" << QByteArray("jpg");
    QTest::newRow("upper case") << "B.JPEG" << QByteArray("jpeg");
    // A name without a suffix gives an empty format, which leaves the choice to the picture's
    // contents.
    QTest::newRow("no suffix") << ":/icons/MAINICON" << QByteArray();
    // The dot belongs to the folder, so the suffix has to be looked for in the file name alone.
    QTest::newRow("dot in a folder") << "/a.b/picture" << QByteArray();
}

void TestPictureFile::FormatFromSuffix()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QCOMPARE(PictureFormatOf(path), format);
}

QTEST_MAIN(TestPictureFile)
#include "test_picturefile.moc"
