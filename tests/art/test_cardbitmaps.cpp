// SPDX-License-Identifier: GPL-3.0-or-later
// The card pictures as the executable carries them: the exact bitmap layout the store loads.
#include "toolkit/graphics/tbitmap.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <QtEndian>

namespace {

constexpr int Width = 71;
constexpr int Height = 96;
// 71 pixels at four bits each fill 35.5 bytes, rounded up to 36. That is already a multiple of
// four, as bitmap rows require.
constexpr int RowBytes = 36;
// File header, info header and 16 palette entries of four bytes: 118 bytes. With 36 * 96 = 3456
// bytes of pixels, a file has 3574.
constexpr int PixelOffset = 14 + 40 + 64;
constexpr int FileSize = PixelOffset + RowBytes * Height;

// Indices into StandardPalette, not colour values.
enum {
    Black = 0,
    Silver = 7,
    White = 15
};

// Entries are in the order red, green, blue; the file stores them the other way round.
const uchar StandardPalette[16][3] = {
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
};

// Reads at a byte offset without checking the length, so the tests compare the size of the data
// first.
quint32 U32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 U16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// Palette index of the pixel at column x, row y counted from the top.
int PixelAt(const QByteArray &bytes, int x, int y)
{
    // Rows are stored from the bottom up, with two pixels to a byte and the left one in the high
    // half. For (3, 90) the row is 95 - 90 = 5 and the byte 118 + 5 * 36 + 1 = 299; column 3 is
    // odd, so the low half counts.
    const uchar byte = uchar(bytes[PixelOffset + (Height - 1 - y) * RowBytes + x / 2]);
    return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

// Distance from the nearest corner, or -1 away from the corners.
int CornerStep(int x, int y)
{
    // The last two columns mirror the first two: 70 gives 0 and 69 gives 1. Anything between gives
    // -1. Pixel (69, 94) therefore has step 1 + 1 = 2.
    const int cx = x <= 1 ? x : (x >= Width - 2 ? Width - 1 - x : -1);
    const int cy = y <= 1 ? y : (y >= Height - 2 ? Height - 1 - y : -1);
    return cx < 0 || cy < 0 ? -1 : cx + cy;
}

// Three pixels are cut from each corner: at the top left (0, 0), (1, 0) and (0, 1).
bool IsCorner(int x, int y)
{
    const int step = CornerStep(x, y);
    return step == 0 || step == 1;
}

// The outline follows the border but skips the cut corners. There it runs through the one diagonal
// pixel with step 2, such as (1, 1), which keeps the line closed.
bool IsOutline(int x, int y)
{
    if (IsCorner(x, y))
        return false;
    return x == 0 || y == 0 || x == Width - 1 || y == Height - 1 || CornerStep(x, y) == 2;
}

// Returns an empty array when the resource can't be opened, which then fails the caller's size
// check.
QByteArray ReadResource(const QString &name)
{
    QFile file(QStringLiteral(":/cards/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

// Checks the embedded card pictures byte by byte: headers, palette, outline, corners and padding.
// It also compares the bytes with what Qt's reader and TBitmap make of them.
class TestCardBitmaps : public QObject
{
    Q_OBJECT

private slots:
    void HeadersAndPalette_data();
    void HeadersAndPalette();
    void OutlineAndCorners_data();
    void OutlineAndCorners();
    void MaskHasOnlyTheCutCorners();
    void EdgeGeometryAddsUp();

private:
    void AddEveryPicture();
};

// Adds the columns and 70 rows: 54 faces, 5 tools and 11 backs. Both data functions start from it,
// so the two tests cover the same pictures.
void TestCardBitmaps::AddEveryPicture()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("cornerColour");
    for (int i = 0; i <= 53; ++i)
        QTest::addRow("F%d", i) << QStringLiteral("F%1").arg(i) << int(White);
    for (int i = 0; i <= 4; ++i)
        QTest::addRow("T%d", i) << QStringLiteral("T%1").arg(i) << int(White);
    for (int i = 0; i <= 10; ++i) {
        // These four backs have silver corner pixels; the other pictures listed here have white
        // ones.
        const bool silver = i == 3 || i == 4 || i == 5 || i == 8;
        QTest::addRow("B%d", i) << QStringLiteral("B%1").arg(i) << int(silver ? Silver : White);
    }
}

void TestCardBitmaps::HeadersAndPalette_data()
{
    AddEveryPicture();
    // The mask joins for the header checks only, since it has no black outline. The corner colour
    // isn't fetched by that test but fills the second column.
    QTest::newRow("MASK") << QStringLiteral("MASK") << int(Black);
}

void TestCardBitmaps::HeadersAndPalette()
{
    QFETCH(QString, name);
    const QByteArray bytes = ReadResource(name);
    // Has to come first: the reads below use fixed offsets, which are within range only at this
    // size.
    QCOMPARE(bytes.size(), FileSize);

    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(U32(bytes, 2), quint32(FileSize));
    QCOMPARE(U32(bytes, 10), quint32(PixelOffset));

    const int info = 14;
    QCOMPARE(U32(bytes, info + 0), 40u);
    QCOMPARE(qint32(U32(bytes, info + 4)), Width);
    // The height is positive, which in this format means rows stored from the bottom up, as
    // PixelAt() assumes.
    QCOMPARE(qint32(U32(bytes, info + 8)), Height);
    QCOMPARE(U16(bytes, info + 12), quint16(1));
    QCOMPARE(U16(bytes, info + 14), quint16(4));
    QCOMPARE(U32(bytes, info + 16), 0u);
    QCOMPARE(U32(bytes, info + 20), quint32(RowBytes * Height));
    for (int field = 24; field < 40; field += 4)
        QCOMPARE(U32(bytes, info + field), 0u);

    for (int i = 0; i < 16; ++i) {
        const int at = info + 40 + 4 * i;
        // Palette entries are stored as blue, green, red and a zero byte, hence the reversed index
        // into the table.
        QCOMPARE(uchar(bytes[at + 0]), StandardPalette[i][2]);
        QCOMPARE(uchar(bytes[at + 1]), StandardPalette[i][1]);
        QCOMPARE(uchar(bytes[at + 2]), StandardPalette[i][0]);
        QCOMPARE(uchar(bytes[at + 3]), uchar(0));
    }

    QImage image;
    QVERIFY(image.loadFromData(bytes));
    QCOMPARE(image.size(), QSize(Width, Height));
    // The decoder and our reading of the rows agree on where each pixel is.
    for (const QPoint &at : {QPoint(0, 0), QPoint(35, 47), QPoint(70, 95), QPoint(3, 90)}) {
        const int index = PixelAt(bytes, at.x(), at.y());
        const QRgb expected = qRgb(StandardPalette[index][0], StandardPalette[index][1], StandardPalette[index][2]);
        QCOMPARE(image.pixel(at) | 0xFF000000, expected);
    }

    // The store decodes the resource where it lies, not through Qt's reader: the same picture.
    TBitmap loaded;
    QVERIFY(loaded.LoadFromResource(QStringLiteral(":/cards/") + name));
    QCOMPARE(loaded.Image(), image);
}

void TestCardBitmaps::OutlineAndCorners_data()
{
    AddEveryPicture();
}

void TestCardBitmaps::OutlineAndCorners()
{
    QFETCH(QString, name);
    QFETCH(int, cornerColour);
    const QByteArray bytes = ReadResource(name);
    QCOMPARE(bytes.size(), FileSize);

    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            // Only the edge is checked. Pixels that are neither corner nor outline belong to the
            // picture and may have any colour.
            const int pixel = PixelAt(bytes, x, y);
            if (IsCorner(x, y) && pixel != cornerColour)
                QFAIL(qPrintable(QStringLiteral("corner (%1, %2) has colour %3").arg(x).arg(y).arg(pixel)));
            if (IsOutline(x, y) && pixel != Black)
                QFAIL(qPrintable(QStringLiteral("outline (%1, %2) has colour %3").arg(x).arg(y).arg(pixel)));
        }
    // Padding nibbles after column 70 stay zero.
    for (int row = 0; row < Height; ++row)
        QCOMPARE(uchar(bytes[PixelOffset + row * RowBytes + 35]) & 0x0F, 0);
}

void TestCardBitmaps::MaskHasOnlyTheCutCorners()
{
    const QByteArray bytes = ReadResource(QStringLiteral("MASK"));
    QCOMPARE(bytes.size(), FileSize);
    int black = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const int pixel = PixelAt(bytes, x, y);
            QVERIFY2(pixel == Black || pixel == White, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            // Works both ways: a black pixel away from the corners fails just as a corner that
            // isn't black does.
            QCOMPARE(pixel == Black, IsCorner(x, y));
            black += pixel == Black;
        }
    QCOMPARE(black, 12);
}

void TestCardBitmaps::EdgeGeometryAddsUp()
{
    // Guards the helpers above: 12 corner pixels and 322 outline pixels.
    int corners = 0;
    int outline = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            corners += IsCorner(x, y);
            outline += IsOutline(x, y);
        }
    QCOMPARE(corners, 12);
    // The border has 2 * 71 + 2 * 94 = 330 pixels. Without the 12 cut ones 318 remain, and the
    // four diagonal pixels bring it to 322.
    QCOMPARE(outline, 322);
    QVERIFY(IsOutline(1, 1) && IsOutline(69, 94) && IsOutline(2, 0) && IsOutline(0, 2));
    // Neighbours of the diagonal pixel (1, 1): they lie inside the border and have no corner step,
    // so they belong to the picture.
    QVERIFY(!IsOutline(1, 2) && !IsOutline(2, 1));
}

QTEST_MAIN(TestCardBitmaps)
#include "test_cardbitmaps.moc"
