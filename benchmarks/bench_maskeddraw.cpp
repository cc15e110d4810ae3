// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/cardstore.h"
#include "toolkit/graphics/tbitmap.h"
#include "toolkit/graphics/tcanvas.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>

// DrawMaskedCard against one plain stretching copy of the same picture to the same rectangle,
// both onto a painter's surface, as a card paints on the window.
class BenchMaskedDraw : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void Draw_data();
    void Draw();

private:
    std::unique_ptr<TCardBitmapsScope> FCardBitmaps;
};

void BenchMaskedDraw::initTestCase()
{
    FCardBitmaps = std::make_unique<TCardBitmapsScope>();
}

void BenchMaskedDraw::cleanupTestCase()
{
    FCardBitmaps.reset();
}

void BenchMaskedDraw::Draw_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("masked");

    QTest::newRow("masked 71x96") << QSize(71, 96) << true;
    QTest::newRow("plain 71x96") << QSize(71, 96) << false;
    QTest::newRow("masked 120x185") << QSize(120, 185) << true;
    QTest::newRow("plain 120x185") << QSize(120, 185) << false;
}

void BenchMaskedDraw::Draw()
{
    QFETCH(QSize, size);
    QFETCH(bool, masked);

    // A window's surface in the display's format, the table's green behind the card.
    QImage surface(400, 400, QImage::Format_RGB32);
    surface.fill(QColor(0, 128, 0));
    QPainter painter(&surface);
    TCanvas canvas;
    canvas.SetPainter(&painter);
    TBitmap &face = GetFace(38);
    const TRect rect = Rect(40, 80, 40 + size.width(), 80 + size.height());
    const TRect picture = Rect(0, 0, face.Width(), face.Height());

    // The work bitmaps take the new size here, not inside the measurement.
    DrawMaskedCard(face, canvas, rect, false);

    if (masked) {
        QBENCHMARK {
            DrawMaskedCard(face, canvas, rect, false);
        }
    } else {
        QBENCHMARK {
            canvas.SetCopyMode(SRCCOPY);
            canvas.CopyRect(rect, *face.Canvas(), picture);
        }
    }
    canvas.SetPainter(nullptr);
}

QTEST_MAIN(BenchMaskedDraw)
#include "bench_maskeddraw.moc"
