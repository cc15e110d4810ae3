// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/tlabel.h"
#include "toolkit/forms/tform.h"
#include "toolkit/forms/tformreader.h"
#include "toolkit/graphics/tcolor.h"

#include <QFontMetrics>
#include <QTest>

// Checks that a label takes its size from its caption and font, keeps its position while doing so,
// and covers what lies beneath it. Most tests share a parent and label that init() builds anew and
// cleanup() destroys, while MeasuresItself() reads its own label from form text. Expected sizes
// are computed from the metrics of the label's current font rather than fixed in pixels, so they
// hold whatever font the platform supplies.
class TestTLabel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void SizesToCaption_data();
    void SizesToCaption();
    void SizesToFont();
    void PaintsOpaqueInParentColour();
    void MeasuresItself_data();
    void MeasuresItself();

private:
    std::unique_ptr<QWidget> FParent;
    // Belongs to FParent as its child, so it is valid only between init() and cleanup().
    TLabel *FLabel = nullptr;
};

void TestTLabel::init()
{
    FParent = std::make_unique<QWidget>();
    FParent->resize(400, 200);
    QPalette palette = FParent->palette();
    palette.setColor(QPalette::Window, ColorToQColor(clGreen));
    FParent->setPalette(palette);
    FLabel = new TLabel(FParent.get());
    // The position is what the size tests compare with afterwards; the 50 by 20 size is replaced
    // once the label measures itself.
    FLabel->SetBounds(30, 40, 50, 20);
    FLabel->Font()->SetHeight(-16);
    FLabel->Font()->SetColor(clWhite);
}

void TestTLabel::cleanup()
{
    FParent.reset();
}

void TestTLabel::SizesToCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("one line") << "Label1" << QStringList{"Label1"};
    QTest::newRow("stake caption") << "Spieler 1\n100 Euro, klick hier" << QStringList{"Spieler 1", "100 Euro, klick hier"};
    // An empty caption still takes one line's height and the width of a single blank.
    QTest::newRow("empty measures a blank") << "" << QStringList{" "};
    QTest::newRow("no wrapping at blanks") << "Punkte = 200 und noch viel mehr Text" << QStringList{"Punkte = 200 und noch viel mehr Text"};
}

void TestTLabel::SizesToCaption()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, lines);

    FLabel->SetCaption(caption);
    const QFontMetrics metrics(FLabel->font());
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // The widest line sets the width and the number of lines the height: the stake caption has two
    // lines, so it is 2 * metrics.height() high.
    QCOMPARE(FLabel->size(), QSize(width, int(lines.size()) * metrics.height()));
    QCOMPARE(FLabel->pos(), QPoint(30, 40));
}

void TestTLabel::SizesToFont()
{
    FLabel->SetCaption(QStringLiteral("Label1"));
    const QSize small = FLabel->size();
    FLabel->Font()->SetSize(15);
    // 15 points at 96 dots per inch are 15 * 96 / 72 = 20 pixels, up from the 16 set in init().
    QCOMPARE(FLabel->font().pixelSize(), 20);
    QVERIFY(FLabel->width() > small.width());
    QCOMPARE(FLabel->height(), QFontMetrics(FLabel->font()).height());
    QCOMPARE(FLabel->pos(), QPoint(30, 40));
}

void TestTLabel::PaintsOpaqueInParentColour()
{
    // Something red lies under the label; the label covers it with the parent's green.
    auto *under = new QWidget(FParent.get());
    under->setGeometry(20, 30, 100, 60);
    QPalette red = under->palette();
    red.setColor(QPalette::Window, Qt::red);
    under->setPalette(red);
    under->setAutoFillBackground(true);
    // A newer sibling is stacked above older ones, so without this the red widget would hide the
    // label.
    FLabel->raise();
    FParent->setAutoFillBackground(true);
    FLabel->SetCaption(QStringLiteral("I"));
    // Off before the bounds are set, so that the label keeps its 60 by 30 pixels instead of
    // shrinking to the narrow letter.
    FLabel->SetAutoSize(false);
    FLabel->SetBounds(30, 40, 60, 30);

    const QImage image = FParent->grab().toImage();
    // x 25, y 35 is inside the red widget but left of and above the label, which starts at 30, 40.
    // The next point, 88, 68, is near the label's bottom right corner, which ends at 89, 69, well
    // away from the text.
    QCOMPARE(QColor(image.pixel(25, 35)), QColor(Qt::red));
    QCOMPARE(QColor(image.pixel(88, 68)), ColorToQColor(clGreen));
    // Only pure white counts, so the blended edges of the letter are ignored; one such pixel
    // proves that the text was drawn.
    int white = 0;
    for (int y = 40; y < 70; ++y)
        for (int x = 30; x < 90; ++x)
            white += QColor(image.pixel(x, y)) == QColor(Qt::white);
    QVERIFY(white > 0);
}

void TestTLabel::MeasuresItself_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixelSize");

    // Read with a caption and then a font, neither of which it had measured itself by.
    QTest::newRow("when loading is complete") << ""
                                              << "Spieler 1\n100 Euro, klick hier" << 20;
    QTest::newRow("on a caption change") << "caption"
                                         << "Punkte = 170" << 20;
    // The caption stays as read and only the font grows, from 20 to 26 pixels.
    QTest::newRow("on a font change") << "font"
                                      << "Spieler 1\n100 Euro, klick hier" << 26;
}

void TestTLabel::MeasuresItself()
{
    QFETCH(QString, change);
    QFETCH(QString, caption);
    QFETCH(int, pixelSize);

    // The measure is static and would outlive this form, so it is cleared again once the form has
    // been read.
    TForm::SetTextHeightMeasure([](const QFont &) { return 16; });
    TForm form;
    // The 3 by 4 size in the text fits no caption, so a label that kept it would fail the
    // comparison at the end.
    ReadForm(form, QStringLiteral("object Form1: TForm\n"
                                  "  object Label1: TLabel\n"
                                  "    Left = 8\n"
                                  "    Top = 9\n"
                                  "    Width = 3\n"
                                  "    Height = 4\n"
                                  "    Caption = \"Spieler 1\\n100 Euro, klick hier\"\n"
                                  "    Font.Height = -20\n"
                                  "  end\n"
                                  "end\n"),
             QStringLiteral("TEST"));
    TForm::SetTextHeightMeasure({});
    auto *label = qobject_cast<TLabel *>(form.Components(0));
    QVERIFY(label);
    // An empty change takes neither branch, leaving the size the label got from loading alone.
    if (change == QLatin1String("caption"))
        label->SetCaption(caption);
    else if (change == QLatin1String("font"))
        label->Font()->SetHeight(-pixelSize);

    // The expected size from the font's own metrics.
    const QFont font = label->font();
    QCOMPARE(font.pixelSize(), pixelSize);
    const QFontMetrics metrics(font);
    const QStringList lines = caption.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    QCOMPARE(label->geometry(), QRect(8, 9, width, int(lines.size()) * metrics.height()));
}

QTEST_MAIN(TestTLabel)
#include "test_tlabel.moc"
