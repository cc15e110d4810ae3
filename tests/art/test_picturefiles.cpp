// SPDX-License-Identifier: GPL-3.0-or-later
// The stake pictures and the window icon as the executable carries them.
#include "toolkit/graphics/picturefile.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

namespace {

// A file that can't be opened gives an empty array rather than an error, so callers check the size
// before they read at fixed offsets.
QByteArray ReadResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The defaults are values the tests don't expect, so a missing segment fails a comparison. The
// density unit starts at -1 because 0 is itself a valid JFIF unit.
struct JpegHeader {
    bool jfif = false;
    int jfifMajor = 0;
    int jfifMinor = 0;
    int densityUnit = -1;
    int xDensity = 0;
    int yDensity = 0;
    QList<int> frameMarkers; // every SOFn seen
    int precision = 0;
    int width = 0;
    int height = 0;
    QList<int> sampling; // one h/v byte per component
};

// What the headers up to the start of the scan say.
JpegHeader ParseJpeg(const QByteArray &bytes)
{
    JpegHeader header;
    for (const TJpegSegment &segment : JpegHeaders(bytes)) {
        const QByteArrayView body = segment.Body;
        // JPEG stores its numbers big-endian. Neither reader checks bounds, so the size tests in
        // the conditions below must cover each offset read.
        const auto u16 = [&](int at) { return int(qFromBigEndian<quint16>(body.data() + at)); };
        const auto u8 = [&](int at) { return int(uchar(body[at])); };
        // The last field read is the two bytes at offset 10, hence at least 12 bytes. The explicit
        // length 5 keeps the closing NUL in the comparison.
        if (segment.Marker == 0xE0 && body.size() >= 12 && body.first(5) == QByteArrayView("JFIF\0", 5)) {
            header.jfif = true;
            header.jfifMajor = u8(5);
            header.jfifMinor = u8(6);
            header.densityUnit = u8(7);
            header.xDensity = u16(8);
            header.yDensity = u16(10);
        } else if (IsJpegFrameHeader(segment.Marker) && body.size() >= 6) {
            // A second frame would overwrite the sizes but lengthen this list, which is how the
            // test notices it.
            header.frameMarkers.append(segment.Marker);
            header.precision = u8(0);
            header.height = u16(1);
            header.width = u16(3);
            const int components = u8(5);
            // Component entries take three bytes each from offset 6, with the sampling byte
            // second: components 0, 1 and 2 have it at 7, 10 and 13. The second condition stops at
            // the end of a short segment.
            for (int c = 0; c < components && 6 + 3 * c + 1 < body.size(); ++c)
                header.sampling.append(u8(6 + 3 * c + 1));
        }
    }
    return header;
}

} // namespace

class TestPictureFiles : public QObject
{
    Q_OBJECT

private slots:
    void Banknotes_data();
    void Banknotes();
    void MainIcon();
    void ProgramIcon();
};

void TestPictureFiles::Banknotes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("100 euro") << QStringLiteral(":/pictures/banknote100.jpg") << QSize(182, 102);
    QTest::newRow("200 euro") << QStringLiteral(":/pictures/banknote200.jpg") << QSize(188, 101);
}

void TestPictureFiles::Banknotes()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QByteArray bytes = ReadResource(path);
    QVERIFY2(!bytes.isEmpty(), qPrintable(path));

    const JpegHeader header = ParseJpeg(bytes);
    QVERIFY(header.jfif);
    QCOMPARE(header.jfifMajor, 1);
    QCOMPARE(header.jfifMinor, 2);
    QCOMPARE(header.densityUnit, 1);
    QCOMPARE(header.xDensity, 72);
    QCOMPARE(header.yDensity, 72);
    // Exactly one frame, and it is baseline.
    QCOMPARE(header.frameMarkers, QList<int>{0xC0});
    QCOMPARE(header.precision, 8);
    QCOMPARE(QSize(header.width, header.height), size);
    QCOMPARE(header.sampling, (QList<int>{0x11, 0x11, 0x11}));

    // Good headers don't prove that the scan data can be decoded, so Qt has to decode the whole
    // picture too.
    QImage image;
    QVERIFY(image.loadFromData(bytes, "JPG"));
    QCOMPARE(image.size(), size);
}

void TestPictureFiles::MainIcon()
{
    const QByteArray bytes = ReadResource(QStringLiteral(":/icons/MAINICON"));
    // The directory, one entry and the bitmap header take 62 bytes, so the fixed offsets up to 21
    // can be read.
    QVERIFY(bytes.size() > 6 + 16 + 40);
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    // ICONDIR: reserved, type icon, one image.
    QCOMPARE(u16(0), quint16(0));
    QCOMPARE(u16(2), quint16(1));
    QCOMPARE(u16(4), quint16(1));
    // ICONDIRENTRY.
    QCOMPARE(uchar(bytes[6]), uchar(32));
    QCOMPARE(uchar(bytes[7]), uchar(32));
    QCOMPARE(uchar(bytes[8]), uchar(16));
    QCOMPARE(u16(12), quint16(4));
    const quint32 imageSize = u32(14);
    const quint32 imageOffset = u32(18);
    // The sum is taken in 64 bits so that it can't wrap. It also pins the image to the very end of
    // the file.
    QCOMPARE(qint64(imageOffset) + imageSize, qint64(bytes.size()));
    // Colour rows of 16 bytes and mask rows of 4 bytes, after header and palette.
    QCOMPARE(imageSize, quint32(40 + 16 * 4 + 32 * 16 + 32 * 4));
    const int info = int(imageOffset);
    QCOMPARE(u32(info), 40u);
    QCOMPARE(u32(info + 4), 32u);
    // The height in an icon's bitmap header counts colour and mask rows together, so 32 pixels
    // give 64.
    QCOMPARE(u32(info + 8), 64u);
    QCOMPARE(u16(info + 12), quint16(1));
    QCOMPARE(u16(info + 14), quint16(4));

    QImage image;
    QVERIFY(image.loadFromData(bytes, "ICO"));
    QCOMPARE(image.size(), QSize(32, 32));
    // The application decodes it where it lies, not through Qt's reader: the same picture.
    QCOMPARE(ReadPictureResource(QStringLiteral(":/icons/MAINICON"), DecodeIcon16, "ico"),
             image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    const QIcon icon(QStringLiteral(":/icons/MAINICON"));
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.pixmap(32, 32).size(), QSize(32, 32));
}

void TestPictureFiles::ProgramIcon()
{
    // The icon Windows shows for the program: first the window's own 32 x 32 image in 16
    // colours, the same bytes, then full-colour images at whole multiples of its size, no pixel
    // but enlarged.
    const QByteArray window = ReadResource(QStringLiteral(":/icons/MAINICON"));
    const QByteArray program = ReadResource(QStringLiteral(":/programicon/torvak_P.ico"));
    QVERIFY(window.size() > 22 && program.size() > 22);
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(program.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(program.constData() + at); };
    // These eight bytes run from the width to the bit count. The image offset after them has to
    // differ, as four directory entries take more room than one.
    QCOMPARE(program.mid(6, 8), window.mid(6, 8));
    QCOMPARE(program.mid(u32(18), u32(14)), window.mid(22));

    const QImage small = ReadPictureResource(QStringLiteral(":/icons/MAINICON"), DecodeIcon16, "ico")
                             .convertToFormat(QImage::Format_ARGB32);
    QImageReader reader(QStringLiteral(":/programicon/torvak_P.ico"), "ico");
    QCOMPARE(reader.imageCount(), int(u16(4)));
    QCOMPARE(reader.imageCount(), 4);
    for (int i = 1; i < reader.imageCount(); ++i) {
        // Entry i starts at 6 + 16 * i and holds its bit count 6 bytes in, so for image 1 it is
        // read at 28.
        QCOMPARE(u16(6 + 16 * i + 6), quint16(32));
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        // Images 1, 2 and 3 are 64, 128 and 256 pixels wide.
        const int size = 32 << i;
        QCOMPARE(image.size(), QSize(size, size));
        // The fast transformation takes the nearest pixel and blends nothing, so each source pixel
        // becomes a plain square block.
        QCOMPARE(image, small.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
}

QTEST_MAIN(TestPictureFiles)
#include "test_picturefiles.moc"
