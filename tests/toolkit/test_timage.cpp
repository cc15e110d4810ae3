// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/base/errorreport.h"
#include "toolkit/base/exception.h"
#include "toolkit/controls/timage.h"
#include "toolkit/graphics/picturefile.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QImage Picture()
{
    QImage picture(12, 8, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 20, y * 30, 90));
    return picture;
}

QByteArray Written(const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Picture().save(&buffer, format);
    return bytes;
}

// Where a JPEG's scan data begins, after the headers.
qsizetype ScanData(const QByteArray &jpeg)
{
    const qsizetype scan = jpeg.indexOf("\xFF\xDA");
    return scan + 2 + (uchar(jpeg[scan + 2]) << 8 | uchar(jpeg[scan + 3]));
}

} // namespace

// When a picture is read and what a player sees of one that can't be.
class TestTImage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void BrokenPicture_data();
    void BrokenPicture();

private:
    QStringList FShown;
};

void TestTImage::init()
{
    FShown.clear();
    SetErrorReport([this](const QString &message) { FShown.append(message); });
}

void TestTImage::cleanup()
{
    SetErrorReport({});
}

void TestTImage::BrokenPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("atStart");

    const QByteArray jpeg = Written("JPG");
    const QByteArray bitmap = Written("BMP");
    // A second start of the picture where the scan data goes: libjpeg refuses it, while data
    // merely cut short it fills in grey.
    const QByteArray brokenData = jpeg.left(ScanData(jpeg)) + "\xFF\xD8" + jpeg.mid(ScanData(jpeg) + 2);
    QVERIFY(JpegSize(brokenData).isValid());

    // A JPEG is decoded when first shown, so only a fault of its headers stops the start.
    QTest::newRow("JPEG frame header cut") << "cut.jpg" << jpeg.left(jpeg.indexOf("\xFF\xC0") + 6) << true;
    QTest::newRow("JPEG data broken") << "broken.jpg" << brokenData << false;
    QTest::newRow("bitmap header cut") << "cut.bmp" << bitmap.left(30) << true;
}

void TestTImage::BrokenPicture()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, atStart);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    const QString message = QStringLiteral("Picture %1 can't be read").arg(path);

    QWidget window;
    window.resize(100, 100);
    auto *image = new TImage(&window);
    if (atStart) {
        QVERIFY_THROWS_EXCEPTION(Exception, image->SetPicture(path));
        return;
    }
    image->SetPicture(path);
    QCOMPARE(image->Picture(), path);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(FShown, QStringList{message});

    // Once while it stays on the screen, and again each time it is shown: it never goes blank
    // without a word.
    image->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(FShown.size(), 1);
    image->SetVisible(false);
    image->SetVisible(true);
    QTRY_COMPARE(FShown, (QStringList{message, message}));
    QVERIFY_THROWS_EXCEPTION(Exception, image->Graphic());
}

QTEST_MAIN(TestTImage)

#include "test_timage.moc"
