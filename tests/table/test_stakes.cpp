// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/tplayingcard.h"
#include "table/torvak.h"
#include "tests/fixtures/ttablefixture.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/timage.h"
#include "toolkit/controls/tlabel.h"

#include <QTest>

namespace {

// Checks the stake captions and their pictures: a click on one of Label3 to Label6 shows the
// matching one of Image1 to Image4 at its place on the table, and a new game hides all four and
// moves them back. The helpers take snapshots of bounds, captions and visibility, so a test can
// also show that nothing else changed. The screen width given to the fixture sets the scale of the
// expected rectangles.
QList<QRect> Bounds(const TForm1 &form)
{
    QList<QRect> bounds;
    // The cast result is used directly, so this relies on every component of the form being a
    // widget.
    for (int i = 0; i < form.ComponentCount(); ++i)
        bounds << qobject_cast<QWidget *>(form.Components(i))->geometry();
    return bounds;
}

QStringList Captions(const TForm1 &form)
{
    return {form.Label3->Caption(), form.Label4->Caption(), form.Label5->Caption(), form.Label6->Caption()};
}

QList<bool> Shown(const TForm1 &form)
{
    return {form.Image1->Visible(), form.Image2->Visible(), form.Image3->Visible(), form.Image4->Visible()};
}

} // namespace

class TestStakes : public QObject
{
    Q_OBJECT

private slots:
    void CaptionShowsItsPicture_data();
    void CaptionShowsItsPicture();
    void NewGameTakesThemAllOff();
    void PressOnShownPictureIsNoClick();
};

void TestStakes::CaptionShowsItsPicture_data()
{
    QTest::addColumn<int>("caption"); // 3..6
    QTest::addColumn<int>("picture"); // 1..4
    QTest::addColumn<QRect>("bounds");

    // On a screen 1280 wide Top, Width and Height are scaled by 1.25; Left is not.
    QTest::newRow("Spieler 1, 100 Euro") << 3 << 1 << QRect(920, 50, 313, 150);
    QTest::newRow("Spieler 1, 200 Euro") << 4 << 2 << QRect(920, 240, 313, 150);
    QTest::newRow("Spieler 2, 100 Euro") << 5 << 3 << QRect(920, 440, 313, 150);
    QTest::newRow("Spieler 2, 200 Euro") << 6 << 4 << QRect(920, 630, 313, 150);
}

void TestStakes::CaptionShowsItsPicture()
{
    QFETCH(int, caption);
    QFETCH(int, picture);
    QFETCH(QRect, bounds);

    TTableFixture table(1280);
    TForm1 &form = table.Form();
    // Captions are numbered from 3 and pictures from 1, hence the two offsets into these lists.
    TLabel *label = QList<TLabel *>{form.Label3, form.Label4, form.Label5, form.Label6}[caption - 3];
    TImage *image = QList<TImage *>{form.Image1, form.Image2, form.Image3, form.Image4}[picture - 1];
    const QStringList captions = Captions(form);

    table.ClickAt(label->geometry().center());

    QCOMPARE(image->geometry(), bounds);
    QList<bool> shown{false, false, false, false};
    shown[picture - 1] = true;
    QCOMPARE(Shown(form), shown);

    // The picture may now cover its caption; a click on the caption itself changes nothing.
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(image->geometry(), bounds);
    QCOMPARE(Shown(form), shown);
    QCOMPARE(Captions(form), captions);
}

void TestStakes::NewGameTakesThemAllOff()
{
    TTableFixture table(1280);
    TForm1 &form = table.Form();
    // The handlers are called directly because a picture already shown may cover another caption.
    // The mixed order shows that no picture depends on the one before it.
    form.Label6Click(nullptr);
    form.Label4Click(nullptr);
    form.Label3Click(nullptr);
    form.Label5Click(nullptr);
    QCOMPARE(Shown(form), (QList<bool>{true, true, true, true}));

    form.Button1Click(nullptr);

    QCOMPARE(Shown(form), (QList<bool>{false, false, false, false}));
    // Left goes back from 920 to 800, while the scaled top and size stay as they were.
    QCOMPARE(form.Image1->geometry(), QRect(800, 50, 313, 150));
    QCOMPARE(form.Image2->geometry(), QRect(800, 240, 313, 150));
    QCOMPARE(form.Image3->geometry(), QRect(800, 440, 313, 150));
    QCOMPARE(form.Image4->geometry(), QRect(800, 630, 313, 150));
}

void TestStakes::PressOnShownPictureIsNoClick()
{
    // On a screen 1920 wide the 100-euro picture lies over player 1's fifth card.
    TTableFixture table(1920);
    TForm1 &form = table.Form();
    form.Button1Click(nullptr);
    form.Label3Click(nullptr);
    // The scale is 1.875 at this width: top 40 becomes 75, width 250 becomes 468.75 and is rounded
    // to 469, height 120 becomes 225. Left stays 920.
    QCOMPARE(form.Image1->geometry(), QRect(920, 75, 469, 225));
    const QPoint overCard(1200, 200);
    QVERIFY(form.PlayingCard5->geometry().contains(overCard));
    // Taken after the picture is shown, so any later difference comes from the press or the
    // release.
    const QList<QRect> before = Bounds(form);
    const QList<int> faces = table.Faces(0, 9);

    // childAt returns the topmost child at the point, which proves the picture lies in front of
    // the card.
    QWidget *pressed = form.ClientWidget()->childAt(overCard);
    QCOMPARE(pressed, form.Image1);
    QTest::mousePress(pressed, Qt::LeftButton, {}, pressed->mapFrom(form.ClientWidget(), overCard));
    QVERIFY(form.Image1->Dragging());
    // The release goes to the pressed control wherever the mouse is; here, over the table's left edge.
    QTest::mouseRelease(pressed, Qt::LeftButton, {}, pressed->mapFrom(form.ClientWidget(), QPoint(5, 600)));

    QVERIFY(!form.Image1->Dragging());
    QVERIFY(!form.PlayingCard5->Selected());
    QCOMPARE(int(ClickCount), 0);
    // The release at the left edge ends the drag without moving the picture there.
    QCOMPARE(Bounds(form), before);
    QCOMPARE(table.Faces(0, 9), faces);
    QVERIFY(form.Image1->Visible());
}

QTEST_MAIN(TestStakes)
#include "test_stakes.moc"
