#include "tbitmap.h"
#include "tcanvas.h"

#include <QTest>

class TestTCanvas : public QObject
{
    Q_OBJECT

private slots:
    void CopyRect_data();
    void CopyRect();
    void CopyRectStretchesByRepeatingPixels();
    void SameSizeKeepsStorage();
};

void TestTCanvas::CopyRect_data()
{
    QTest::addColumn<quint32>("mode");
    QTest::addColumn<QRgb>("dest");
    QTest::addColumn<QRgb>("source");
    QTest::addColumn<QRgb>("expected");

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
    target.Canvas()->CopyRect(Rect(1, 1, 3, 3), *picture.Canvas(), Rect(0, 0, 2, 2));

    QCOMPARE(qRgb(qRed(target.Image().pixel(1, 1)), qGreen(target.Image().pixel(1, 1)), qBlue(target.Image().pixel(1, 1))), expected);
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
    target.Canvas()->CopyRect(Rect(0, 0, 6, 3), *picture.Canvas(), Rect(0, 0, 2, 1));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            QCOMPARE(target.Image().pixel(x, y), x < 3 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
}

void TestTCanvas::SameSizeKeepsStorage()
{
    TBitmap bitmap(10, 20);
    const qint64 key = bitmap.Image().cacheKey();
    bitmap.SetWidth(10);
    bitmap.SetHeight(20);
    QCOMPARE(bitmap.Image().cacheKey(), key);
    bitmap.SetWidth(11);
    QVERIFY(bitmap.Image().cacheKey() != key);
    QCOMPARE(bitmap.Width(), 11);
    QCOMPARE(bitmap.Height(), 20);
}

QTEST_MAIN(TestTCanvas)
#include "test_tcanvas.moc"
