// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/cardnumbering.h"
#include "cards/cardstore.h"
#include "cards/eplayingcard.h"
#include "tests/fixtures/testpictures.h"

#include <QPainter>
#include <QTest>

#include <limits>
#include <memory>
#include <optional>
#include <utility>

// This lets a TRect be a column of test data. It must stand outside the unnamed namespace, because
// the macro specializes a template of Qt's.
Q_DECLARE_METATYPE(TRect)

namespace {

// What lies behind a card: a pattern, so that every kept pixel is told apart.
QImage Backdrop(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // As 5 and 7 are odd, no red value repeats within 256 columns and no green value within 256
    // rows: column 52 gives 260 & 255 = 4, which no earlier column has. Blue stays from 0x40 to
    // 0x7F, so no backdrop pixel is pure black or white.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 5) & 0xFF, (y * 7) & 0xFF, 0x40 + ((x + y) & 0x3F)));
    return image;
}

// qRgb sets full alpha, so the result can be compared directly with a pixel of an RGB32 image.
QRgb Inverted(QRgb pixel)
{
    return qRgb(255 - qRed(pixel), 255 - qGreen(pixel), 255 - qBlue(pixel));
}

// The way the toolkit stretches a 71 x 96 picture; the mask must follow the same mapping.
QImage Stretched(const QImage &picture, int width, int height)
{
    // The conversion to RGB32 comes before the copy, so a picture held with a palette is stretched
    // as colours and not as palette indices.
    TBitmap source(picture.width(), picture.height());
    source.Image() = picture.convertToFormat(QImage::Format_RGB32);
    TBitmap target(width, height);
    target.Canvas()->CopyRect(Rect(0, 0, width, height), *source.Canvas(), Rect(0, 0, picture.width(), picture.height()));
    return target.Image();
}

// Any letter but F and T means a back. The reference points into the store, and an index out of
// range throws EPlayingCard, which Lookup relies on.
TBitmap &Get(char kind, int index)
{
    switch (kind) {
    case 'F':
        return GetFace(index);
    case 'T':
        return GetTool(index);
    default:
        return GetBack(index);
    }
}

// In contrast to Get, an index out of range doesn't throw here but draws picture 0, as ClampedDraw
// checks.
void Draw(char kind, int index, TCanvas &target, TRect rect, bool inverted)
{
    switch (kind) {
    case 'F':
        return DrawFace(index, target, rect, inverted);
    case 'T':
        return DrawTool(index, target, rect, inverted);
    default:
        return DrawBack(index, target, rect, inverted);
    }
}

// Draws through a canvas that can't be read back, as a widget's canvas during its paint.
void DrawUnreadable(QImage &image, char kind, int index, TRect rect, bool inverted)
{
    // The painter is declared first so that it outlives the canvas that points to it. It ends when
    // the function returns, before the caller compares the image.
    QPainter painter(&image);
    TCanvas canvas;
    canvas.SetPainter(&painter);
    Draw(kind, index, canvas, rect, inverted);
}

QStringList AllNames()
{
    // Callers split a name such as F53 into its letter and its number. They must test for MASK
    // first, because Get would take its M for a back.
    QStringList names{QStringLiteral("MASK")};
    for (const auto &[kind, count] : std::initializer_list<std::pair<char, int>>{{'F', Cards::FacePictureCount}, {'T', Cards::ToolPictureCount}, {'B', Cards::BackPictureCount}})
        for (int i = 0; i < count; ++i)
            names << QStringLiteral("%1%2").arg(QLatin1Char(kind)).arg(i);
    return names;
}

} // namespace

// Several tests leave the store empty and others draw without loading anything, so each test
// counts on finding the store filled with the test pictures when it starts. Only the tests that
// need other pictures open a scope of their own.
class TestCardStore : public TLoadedPicturesTest
{
    Q_OBJECT

private slots:
    void LoadKeepsCountsAndPlaces_data();
    void LoadKeepsCountsAndPlaces();
    void EmptyStoreDrawsNothing();
    void ScopeHoldsTheStore();
    void Lookup_data();
    void Lookup();
    void ClampedDraw_data();
    void ClampedDraw();
    void MaskedCard_data();
    void MaskedCard();
    void UnreadableTargetGivesTheSamePixels_data();
    void UnreadableTargetGivesTheSamePixels();
    void UnreadableTargetFollowsEachSize();
    void CopyModeComesBack_data();
    void CopyModeComesBack();
    void WorkBitmapsFollowTheSize();
    void EmbeddedPictures();
};

void TestCardStore::LoadKeepsCountsAndPlaces_data()
{
    // The column lists the pictures to leave out, by the names that AllNames gives.
    QTest::addColumn<QStringList>("missing");

    QTest::newRow("all there") << QStringList{};
    QTest::newRow("face 7 missing") << QStringList{QStringLiteral("F7")};
    QTest::newRow("first and last of each missing")
        << QStringList{QStringLiteral("F0"), QStringLiteral("F53"), QStringLiteral("T0"), QStringLiteral("T4"),
                       QStringLiteral("B0"), QStringLiteral("B10")};
    QTest::newRow("mask missing") << QStringList{QStringLiteral("MASK")};
    QTest::newRow("everything missing") << AllNames();
}

void TestCardStore::LoadKeepsCountsAndPlaces()
{
    QFETCH(QStringList, missing);

    const TestPictures pictures(missing);
    // The scope loads from the folder that the line above sets up, so the two can't change places.
    const TCardBitmapsScope scope(pictures.Root());

    QVERIFY(CardBitmapsLoaded());
    // The counts hold in every row, even with all pictures missing: a missing picture still takes
    // its place.
    QCOMPARE(FaceCount(), 54);
    QCOMPARE(ToolCount(), 5);
    QCOMPARE(BackCount(), 11);
    for (const QString &name : AllNames()) {
        const TBitmap &bitmap = name == QLatin1String("MASK") ? *MaskBitmap() : Get(name[0].toLatin1(), name.mid(1).toInt());
        const QImage expected = name == QLatin1String("MASK") ? TestPictures::Mask() : TestPictures::Picture(name[0].toLatin1(), name.mid(1).toInt());
        // If F7 is missing, face 7 must be an empty bitmap and face 8 must still show its own
        // picture. A store that closed the gap would fail at F8.
        if (missing.contains(name))
            QVERIFY2(bitmap.Empty(), qPrintable(name));
        else
            QVERIFY2(bitmap.Image() == expected, qPrintable(name));
    }
}

void TestCardStore::EmptyStoreDrawsNothing()
{
    // The card has its own copy of a picture, so the masked draw below has something to draw. That
    // nothing appears is then due to the empty store alone.
    TBitmap card(71, 96);
    card.Image() = TestPictures::Picture('F', 1);
    FreeCardBitmaps();

    QVERIFY(!CardBitmapsLoaded());
    QCOMPARE(FaceCount(), 0);
    QCOMPARE(ToolCount(), 0);
    QCOMPARE(BackCount(), 0);
    QVERIFY(!BackgroundBuffer());
    QVERIFY_THROWS_EXCEPTION(EPlayingCard, GetFace(0));

    QImage image = Backdrop(80, 100);
    TCanvas canvas(&image);
    DrawFace(0, canvas, Rect(0, 0, 71, 96), false);
    DrawBack(3, canvas, Rect(0, 0, 71, 96), true);
    DrawMaskedCard(card, canvas, Rect(0, 0, 71, 96), false);
    // Backdrop gives the same pixels for the same size, so a fresh one stands for the untouched
    // image.
    QCOMPARE(image, Backdrop(80, 100));
}

void TestCardStore::ScopeHoldsTheStore()
{
    // The store is emptied first so that the pictures found inside the block can only come from
    // the scope.
    FreeCardBitmaps();
    {
        const TCardBitmapsScope scope(Pictures().Root());
        QVERIFY(CardBitmapsLoaded());
        QVERIFY(GetBack(10).Image() == TestPictures::Picture('B', 10));
    }
    // The scope's destructor has run at the end of the block and must leave the store empty.
    QVERIFY(!CardBitmapsLoaded());
}

void TestCardStore::Lookup_data()
{
    QTest::addColumn<char>("kind");
    QTest::addColumn<int>("index");
    // An empty text means that the lookup must succeed; otherwise it is the exact message of the
    // exception.
    QTest::addColumn<QString>("error");

    QTest::newRow("face 0") << 'F' << 0 << QString();
    QTest::newRow("face 53, the red joker") << 'F' << 53 << QString();
    QTest::newRow("face -1") << 'F' << -1 << QStringLiteral("Face index out of range");
    QTest::newRow("face 54") << 'F' << 54 << QStringLiteral("Face index out of range");
    QTest::newRow("tool 4") << 'T' << 4 << QString();
    QTest::newRow("tool 5") << 'T' << 5 << QStringLiteral("Tool index out of range");
    QTest::newRow("tool -1") << 'T' << -1 << QStringLiteral("Tool index out of range");
    QTest::newRow("back 10") << 'B' << 10 << QString();
    QTest::newRow("back 11") << 'B' << 11 << QStringLiteral("Back index out of range");
    QTest::newRow("back minimum int") << 'B' << std::numeric_limits<int>::min() << QStringLiteral("Back index out of range");
}

void TestCardStore::Lookup()
{
    QFETCH(char, kind);
    QFETCH(int, index);
    QFETCH(QString, error);

    if (error.isEmpty()) {
        QVERIFY(Get(kind, index).Image() == TestPictures::Picture(kind, index));
        return;
    }
    try {
        Get(kind, index);
        QFAIL("no exception");
    } catch (const EPlayingCard &e) {
        QCOMPARE(e.Message(), error);
    }
    // A failed lookup must leave the store as it was, still with all 54 faces.
    QCOMPARE(FaceCount(), 54);
}

void TestCardStore::ClampedDraw_data()
{
    QTest::addColumn<char>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("drawn");

    // An index past either end goes to picture 0, not to the nearest valid one: 54 draws face 0
    // and not face 53.
    QTest::newRow("face -1 draws face 0") << 'F' << -1 << 0;
    QTest::newRow("face 54 draws face 0") << 'F' << 54 << 0;
    QTest::newRow("face 53 draws face 53") << 'F' << 53 << 53;
    QTest::newRow("tool 5 draws tool 0") << 'T' << 5 << 0;
    QTest::newRow("tool 3 draws tool 3") << 'T' << 3 << 3;
    QTest::newRow("back 11 draws back 0") << 'B' << 11 << 0;
    QTest::newRow("back -7 draws back 0") << 'B' << -7 << 0;
    QTest::newRow("back 10 draws back 10") << 'B' << 10 << 10;
}

void TestCardStore::ClampedDraw()
{
    QFETCH(char, kind);
    QFETCH(int, index);
    QFETCH(int, drawn);

    // The image has the size of a picture, so the draw copies pixel for pixel and the same
    // coordinates serve for both.
    QImage image(71, 96, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    Draw(kind, index, canvas, Rect(0, 0, 71, 96), false);

    const QImage picture = TestPictures::Picture(kind, drawn);
    // Both points must lie where the mask lets the card through, since elsewhere the white fill
    // would remain. They tell the pictures apart only as far as those differ at these points.
    QCOMPARE(image.pixel(35, 48), picture.pixel(35, 48));
    QCOMPARE(image.pixel(2, 1), picture.pixel(2, 1));
}

void TestCardStore::MaskedCard_data()
{
    QTest::addColumn<TRect>("rect");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<bool>("embedded");

    QTest::newRow("71x96 at the origin") << Rect(0, 0, 71, 96) << false << false;
    QTest::newRow("71x96 at the origin, inverted") << Rect(0, 0, 71, 96) << true << false;
    // Rect takes left, top, right and bottom, with the last two exclusive: 84 - 13 = 71 and 103 -
    // 7 = 96. All rectangles here must fit the 140 x 200 backdrop of the test.
    QTest::newRow("71x96 at 13,7") << Rect(13, 7, 84, 103) << false << false;
    QTest::newRow("71x96 at 13,7, inverted") << Rect(13, 7, 84, 103) << true << false;
    QTest::newRow("120x185 at the origin") << Rect(0, 0, 120, 185) << false << false;
    QTest::newRow("120x185 at 5,9, inverted") << Rect(5, 9, 125, 194) << true << false;
    // The program's own pictures are held with their 16 colours, not as the display's pixels.
    QTest::newRow("embedded 71x96 at 13,7") << Rect(13, 7, 84, 103) << false << true;
    QTest::newRow("embedded 71x96, inverted") << Rect(0, 0, 71, 96) << true << true;
    QTest::newRow("embedded 120x185 at 5,9") << Rect(5, 9, 125, 194) << false << true;
    QTest::newRow("embedded 131x199 at 3,0, inverted") << Rect(3, 0, 134, 199) << true << true;
}

void TestCardStore::MaskedCard()
{
    QFETCH(TRect, rect);
    QFETCH(bool, inverted);
    QFETCH(bool, embedded);

    // The optional keeps the scope alive to the end of the test. A scope declared inside the if
    // would free the pictures at once. Made without a folder, it loads the program's own pictures.
    std::optional<TCardBitmapsScope> embeddedPictures;
    if (embedded)
        embeddedPictures.emplace();
    const QImage before = Backdrop(140, 200);
    // The two images share their data until the first write to this one, so before keeps the
    // backdrop for the comparison.
    QImage image = before;
    TCanvas canvas(&image);
    ::DrawMaskedCard(GetFace(27), canvas, rect, inverted);

    // Stretched as the display's pixels, whatever form the store holds them in.
    const QImage shape = Stretched(MaskBitmap()->Image(), rect.Width(), rect.Height());
    const QImage picture = Stretched(GetFace(27).Image(), rect.Width(), rect.Height());
    int kept = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = rect.ToQRect().contains(x, y);
            const int px = x - rect.Left;
            const int py = y - rect.Top;
            QRgb expected = before.pixel(x, y);
            // White in the mask means card, anything else means background. The test for inside
            // must come first, because px and py can lie outside the stretched mask.
            if (inside && shape.pixel(px, py) == qRgb(255, 255, 255))
                expected = inverted ? Inverted(picture.pixel(px, py)) : picture.pixel(px, py);
            else if (inside) {
                ++kept;
                // Only the cut-off corners show the background.
                const int fromEdgeX = std::min(px, rect.Width() - 1 - px);
                const int fromEdgeY = std::min(py, rect.Height() - 1 - py);
                // The limits grow with the card. At 71 x 96 a kept pixel may be at most 4 columns
                // and 3 rows from the edges, at 120 x 185 at most 7 and 5.
                QVERIFY2(fromEdgeX < rect.Width() / 20 + 2 && fromEdgeY < rect.Height() / 40 + 2,
                         qPrintable(QStringLiteral("background kept at %1,%2").arg(px).arg(py)));
            }
            if (image.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, expected %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(image.pixel(x, y), 8, 16)
                                     .arg(expected, 8, 16)));
        }
    }
    // At its own size the mask isn't stretched, so the number of kept pixels is exact. Other sizes
    // depend on the scaling, and only one pixel per corner is asked for.
    if (rect.Width() == 71)
        QCOMPARE(kept, 12);
    else
        QVERIFY(kept >= 4);
    // Right and Bottom are exclusive, so the last column and row of the card are one less.
    for (const auto &[x, y] : std::initializer_list<std::pair<int, int>>{{rect.Left, rect.Top}, {rect.Right - 1, rect.Top}, {rect.Left, rect.Bottom - 1}, {rect.Right - 1, rect.Bottom - 1}})
        QCOMPARE(image.pixel(x, y), before.pixel(x, y));
}

void TestCardStore::UnreadableTargetGivesTheSamePixels_data()
{
    QTest::addColumn<char>("kind");
    QTest::addColumn<TRect>("rect");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<bool>("embedded");

    QTest::newRow("face 71x96") << 'F' << Rect(0, 0, 71, 96) << false << false;
    QTest::newRow("face 71x96 inverted at 10,20") << 'F' << Rect(10, 20, 81, 116) << true << false;
    QTest::newRow("back 120x185") << 'B' << Rect(0, 0, 120, 185) << false << false;
    QTest::newRow("tool 120x185 inverted at 7,3") << 'T' << Rect(7, 3, 127, 188) << true << false;
    QTest::newRow("embedded face 71x96 inverted at 10,20") << 'F' << Rect(10, 20, 81, 116) << true << true;
    QTest::newRow("embedded back 120x185") << 'B' << Rect(0, 0, 120, 185) << false << true;
    QTest::newRow("embedded tool 131x199 inverted at 7,0") << 'T' << Rect(7, 0, 138, 199) << true << true;
}

void TestCardStore::UnreadableTargetGivesTheSamePixels()
{
    QFETCH(char, kind);
    QFETCH(TRect, rect);
    QFETCH(bool, inverted);
    QFETCH(bool, embedded);

    std::optional<TCardBitmapsScope> embeddedPictures;
    if (embedded)
        embeddedPictures.emplace();

    // Both images start from the same pixels, so any difference at the end comes from the way of
    // drawing.
    QImage readable = Backdrop(140, 200);
    QImage unreadable = readable;
    TCanvas canvas(&readable);
    Draw(kind, 2, canvas, rect, inverted);
    DrawUnreadable(unreadable, kind, 2, rect, inverted);

    // Without this check the test would also pass if neither draw did anything.
    QVERIFY(readable != Backdrop(140, 200));
    QCOMPARE(unreadable, readable);
}

void TestCardStore::UnreadableTargetFollowsEachSize()
{
    // A scaled table gives neighbouring cards sizes a pixel apart; each keeps its own shape.
    const TRect rects[] = {Rect(3, 4, 100, 154), Rect(3, 4, 101, 154), Rect(3, 4, 100, 155), Rect(3, 4, 74, 100),
                           Rect(3, 4, 101, 154), Rect(3, 4, 100, 154)};
    // The sizes are 97x150, 98x150, 97x151, 71x96, then 98x150 and 97x150 again. A stretched shape
    // kept from an earlier draw and matched by width or height alone would show up, and so would
    // one not renewed on the way back.
    for (const TRect &rect : rects) {
        QImage readable = Backdrop(140, 200);
        QImage unreadable = readable;
        TCanvas canvas(&readable);
        DrawFace(5, canvas, rect, false);
        DrawUnreadable(unreadable, 'F', 5, rect, false);
        QVERIFY2(unreadable == readable, qPrintable(QStringLiteral("%1x%2").arg(rect.Width()).arg(rect.Height())));
    }
}

void TestCardStore::CopyModeComesBack_data()
{
    QTest::addColumn<quint32>("mode");
    QTest::addColumn<bool>("readable");

    // Each mode gives two rows, one for a canvas on an image and one for a canvas on a painter, as
    // the two are drawn in different ways.
    for (const auto &[name, mode] : std::initializer_list<std::pair<const char *, TCopyMode>>{{"SRCCOPY", SRCCOPY}, {"NOTSRCCOPY", NOTSRCCOPY}, {"SRCAND", SRCAND}, {"SRCPAINT", SRCPAINT}}) {
        QTest::addRow("%s, image", name) << quint32(mode) << true;
        QTest::addRow("%s, widget", name) << quint32(mode) << false;
    }
}

void TestCardStore::CopyModeComesBack()
{
    QFETCH(quint32, mode);
    QFETCH(bool, readable);

    QImage image = Backdrop(80, 100);
    // Declared before the canvas so that it is destroyed after it. It stays inactive in the rows
    // that use the image directly.
    QPainter painter;
    TCanvas canvas;
    if (readable) {
        canvas.SetImage(&image);
    } else {
        painter.begin(&image);
        canvas.SetPainter(&painter);
    }
    canvas.SetCopyMode(mode);
    // The draw may switch modes while it works, but the caller's mode must be in place again when
    // it returns.
    DrawBack(1, canvas, Rect(2, 2, 73, 98), true);
    QCOMPARE(canvas.CopyMode(), mode);
}

void TestCardStore::WorkBitmapsFollowTheSize()
{
    QImage image = Backdrop(140, 200);
    TCanvas canvas(&image);
    const auto size = [](const TBitmap *bitmap) { return bitmap->Image().size(); };

    DrawFace(1, canvas, Rect(0, 0, 71, 96), false);
    QCOMPARE(size(BackgroundBuffer()), QSize(71, 96));
    QCOMPARE(size(CardBuffer()), QSize(71, 96));

    // A draw of another size must give both bitmaps the new size, with nothing left at 71 x 96.
    DrawFace(2, canvas, Rect(0, 0, 120, 185), false);
    QCOMPARE(size(BackgroundBuffer()), QSize(120, 185));
    QCOMPARE(size(CardBuffer()), QSize(120, 185));

    // The addresses tell whether the next draw of the same size reuses the memory. constBits is
    // needed here, since bits could detach the image and move it.
    const uchar *background = BackgroundBuffer()->Image().constBits();
    const uchar *card = CardBuffer()->Image().constBits();
    DrawBack(3, canvas, Rect(10, 10, 130, 195), true);
    QCOMPARE(BackgroundBuffer()->Image().constBits(), background);
    QCOMPARE(CardBuffer()->Image().constBits(), card);

    // On a window the background buffer isn't needed, so it takes no new size.
    QPainter painter(&image);
    TCanvas window;
    window.SetPainter(&painter);
    DrawFace(1, window, Rect(0, 0, 90, 140), false);
    QCOMPARE(size(CardBuffer()), QSize(90, 140));
    // It keeps the 120 x 185 of the last draw on an image, while the card buffer has followed to
    // 90 x 140.
    QCOMPARE(size(BackgroundBuffer()), QSize(120, 185));
}

void TestCardStore::EmbeddedPictures()
{
    const TCardBitmapsScope scope;

    for (const QString &name : AllNames()) {
        const TBitmap &bitmap = name == QLatin1String("MASK") ? *MaskBitmap() : Get(name[0].toLatin1(), name.mid(1).toInt());
        QVERIFY2(bitmap.Image().size() == QSize(71, 96), qPrintable(name));
    }
    // The reference points into the store, so it is good only as long as the scope above lives.
    const QImage &mask = MaskBitmap()->Image();
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 71; ++x)
            QCOMPARE(mask.pixel(x, y), TestPictures::IsCorner(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
}

QTEST_MAIN(TestCardStore)
#include "test_cardstore.moc"
