#include "toolkit/picturefile.h"

#include <QBuffer>
#include <QDataStream>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Sixteen colours, none of them a grey that a swapped channel would leave unchanged.
QList<QRgb> Palette()
{
    QList<QRgb> colours;
    for (int i = 0; i < 16; ++i)
        colours.append(qRgb(i * 16 + 3, 255 - i * 13, (i * 71) % 256));
    return colours;
}

struct TBitmapSpec
{
    int Width = 7;
    int Height = 5;
    bool FileHeader = true;
    bool TopDown = false;
    int BitsPerPixel = 4;
    int Compression = 0;
    int ColoursUsed = 0;
    bool Icon = false;  // the bitmap of an icon: twice the height, then a mask
};

// Palette index of the test picture at x, y (from the top), and whether the icon mask
// leaves that pixel transparent.
int IndexAt(int x, int y)
{
    return (x * 3 + y * 5) % 16;
}

bool TransparentAt(int x, int y)
{
    return (x + 2 * y) % 3 == 0;
}

// The picture every test bitmap holds: palette colours, and for an icon the masked pixels
// transparent.
QImage ExpectedPicture(int width, int height, bool icon)
{
    QImage expected(width, height, icon ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const QList<QRgb> palette = Palette();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            expected.setPixel(x, y, icon && TransparentAt(x, y) ? QRgb(0) : palette.at(IndexAt(x, y)));
    return expected;
}

// Writes a device-independent bitmap by hand: Qt writes no 16-colour ones.
QByteArray Bitmap(const TBitmapSpec &spec)
{
    const int stride = (spec.Width * spec.BitsPerPixel + 31) / 32 * 4;
    const int maskStride = (spec.Width + 31) / 32 * 4;
    const int colours = spec.BitsPerPixel <= 8 ? (spec.ColoursUsed ? spec.ColoursUsed : 1 << spec.BitsPerPixel) : 0;
    const int storedHeight = spec.Icon ? 2 * spec.Height : spec.Height;
    QByteArray dib;
    QDataStream out(&dib, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint32(40) << qint32(spec.Width) << qint32(spec.TopDown ? -storedHeight : storedHeight) << quint16(1)
        << quint16(spec.BitsPerPixel) << quint32(spec.Compression) << quint32(stride * spec.Height) << quint32(0) << quint32(0)
        << quint32(spec.ColoursUsed) << quint32(0);
    const QList<QRgb> palette = Palette();
    for (int i = 0; i < colours; ++i) {
        const QRgb c = palette.at(i % 16);
        out << quint8(qBlue(c)) << quint8(qGreen(c)) << quint8(qRed(c)) << quint8(0);
    }
    for (int row = 0; row < spec.Height; ++row) {
        const int y = spec.TopDown ? row : spec.Height - 1 - row;
        QByteArray line(stride, '\0');
        for (int x = 0; x < spec.Width; ++x) {
            const int index = IndexAt(x, y);
            if (spec.BitsPerPixel == 4)
                line[x / 2] = char(uchar(line[x / 2]) | (x % 2 ? index : index << 4));
            else if (spec.BitsPerPixel == 8)
                line[x] = char(index);
        }
        out.writeRawData(line.constData(), int(line.size()));
    }
    if (spec.Icon) {
        for (int row = 0; row < spec.Height; ++row) {
            const int y = spec.Height - 1 - row;
            QByteArray line(maskStride, '\0');
            for (int x = 0; x < spec.Width; ++x) {
                if (TransparentAt(x, y))
                    line[x / 8] = char(uchar(line[x / 8]) | (0x80 >> (x % 8)));
            }
            out.writeRawData(line.constData(), int(line.size()));
        }
    }
    if (!spec.FileHeader)
        return dib;
    QByteArray file;
    QDataStream header(&file, QIODevice::WriteOnly);
    header.setByteOrder(QDataStream::LittleEndian);
    header.writeRawData("BM", 2);
    header << quint32(14 + dib.size()) << quint32(0) << quint32(14 + 40 + 4 * colours);
    return file + dib;
}

QByteArray Icon(const TBitmapSpec &spec)
{
    const QByteArray bitmap = Bitmap(spec);
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(1) << quint8(spec.Width) << quint8(spec.Height) << quint8(16) << quint8(0)
        << quint16(1) << quint16(4) << quint32(bitmap.size()) << quint32(6 + 16);
    return file + bitmap;
}

QImage ReadWithQt(const QByteArray &bytes, const char *format)
{
    QBuffer buffer;
    buffer.setData(bytes);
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
    TBitmapSpec spec;
    spec.Width = width;
    spec.Height = height;
    spec.FileHeader = fileHeader;
    spec.TopDown = topDown;
    const QByteArray bytes = Bitmap(spec);

    const QImage decoded = DecodeBitmap16(bytes);
    QCOMPARE(decoded, ExpectedPicture(width, height, false));
    // Qt's reader takes a bitmap only with its file header.
    if (fileHeader)
        QCOMPARE(decoded, ReadWithQt(bytes, "bmp").convertToFormat(QImage::Format_RGB32));
}

void TestPictureFile::IconLikeQtsReader()
{
    TBitmapSpec spec;
    spec.Width = 32;
    spec.Height = 32;
    spec.FileHeader = false;
    spec.Icon = true;
    const QByteArray bytes = Icon(spec);

    const QImage decoded = DecodeIcon16(bytes);
    QCOMPARE(decoded, ExpectedPicture(32, 32, true));
    const QImage reference = ReadWithQt(bytes, "ico");
    QVERIFY(!reference.isNull());
    QCOMPARE(decoded, reference.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void TestPictureFile::OtherKindsAreLeftToQt_data()
{
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<int>("compression");
    QTest::addColumn<int>("coloursUsed");

    QTest::newRow("256 colours") << 8 << 0 << 0;
    QTest::newRow("run-length coded") << 4 << 2 << 0;
    QTest::newRow("short palette") << 4 << 0 << 5;
}

void TestPictureFile::OtherKindsAreLeftToQt()
{
    QFETCH(int, bitsPerPixel);
    QFETCH(int, compression);
    QFETCH(int, coloursUsed);
    TBitmapSpec spec;
    spec.BitsPerPixel = bitsPerPixel;
    spec.Compression = compression;
    spec.ColoursUsed = coloursUsed;
    QVERIFY(DecodeBitmap16(Bitmap(spec)).isNull());

    spec.FileHeader = false;
    spec.Icon = true;
    QVERIFY(DecodeIcon16(Icon(spec)).isNull());
}

void TestPictureFile::DataCutShort()
{
    const QByteArray bitmap = Bitmap({});
    QVERIFY(!DecodeBitmap16(bitmap).isNull());
    // Every cut, down to nothing, is refused: the last row, the palette, the headers.
    for (qsizetype size = bitmap.size() - 1; size >= 0; --size)
        QVERIFY2(DecodeBitmap16(bitmap.left(size)).isNull(), qPrintable(QString::number(size)));

    TBitmapSpec spec;
    spec.FileHeader = false;
    spec.Icon = true;
    const QByteArray icon = Icon(spec);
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
    const QString path = dir.filePath(QStringLiteral("picture"));
    QImage written(3, 2, QImage::Format_RGB32);
    written.fill(qRgb(10, 20, 30));
    QVERIFY(written.save(path, "BMP"));

    const QImage read = ReadPictureResource(path, DecodeBitmap16, "bmp");
    QCOMPARE(read.convertToFormat(QImage::Format_RGB32), written);
    QVERIFY(ReadPictureResource(dir.filePath(QStringLiteral("none")), DecodeBitmap16, "bmp").isNull());
    // Named, the format is never guessed from the contents; unnamed, it is.
    QVERIFY(ReadPictureFile(path, "ico").isNull());
    QCOMPARE(ReadPictureFile(path, "").convertToFormat(QImage::Format_RGB32), written);
    QCOMPARE(ReadPictureFile(path, PictureFormatOf(path).constData()).convertToFormat(QImage::Format_RGB32), written);
}

void TestPictureFile::FormatFromSuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");

    QTest::newRow("suffix") << ":/pictures/banknote100.jpg" << QByteArray("jpg");
    QTest::newRow("upper case") << "B.JPEG" << QByteArray("jpeg");
    QTest::newRow("no suffix") << ":/icons/MAINICON" << QByteArray();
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
