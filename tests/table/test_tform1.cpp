// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/cardstore.h"
#include "cards/tplayingcard.h"
#include "table/torvak.h"
#include "toolkit/base/muldiv.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/timage.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tshape.h"
#include "toolkit/desktop/tscreen.h"
#include "toolkit/forms/tformreader.h"

#include <QScreen>
#include <QScrollBar>
#include <QTest>

// Builds the card table window from its form resource and checks its stored values, scaling, fit
// to the work area, scroll bar, focus and painting. Create and CreateOn set a pretended screen and
// text height before they read the form, because the layout is computed from those numbers. The
// overrides and the Form1 pointer are global state, which cleanup puts back after each test
// function and data row; a test that needs a second form calls cleanup itself. A screen 1024 wide
// with a text height of 16 is the neutral case, where the controls keep their stored bounds.
class TestTForm1 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void ComponentList_data();
    void ComponentList();
    void StoredValues();
    void Scaling_data();
    void Scaling();
    void WindowFontMeasuresThirteen();
    void FitsTheScreen_data();
    void FitsTheScreen();
    void FitIsDecidedBeforeThePlayerSeesIt();
    void StateBeforeAnyGame();
    void FillsWorkArea();
    void HorzScrollBarFollowsVisibleChildren();
    void FocusAndTabOrder();
    void PaintsTable();

private:
    void Create(int screenWidth, int textHeight);
    // On a screen of that size with a task bar 40 pixels high along its bottom.
    void CreateOn(QSize screen, int textHeight);

    // Held for the whole run and declared before FForm, so that even in the destructor the form
    // goes first and the bitmaps after it.
    std::unique_ptr<TCardBitmapsScope> FCardBitmaps;
    std::unique_ptr<TForm1> FForm;
};

void TestTForm1::initTestCase()
{
    // Has to come before the first Create, which reads the form's components from the resource.
    RegisterFormClasses();
    FCardBitmaps = std::make_unique<TCardBitmapsScope>();
}

void TestTForm1::cleanupTestCase()
{
    FCardBitmaps.reset();
}

// Leaves the work area alone: a test that cares about the height sets it beforehand, by CreateOn
// or directly.
void TestTForm1::Create(int screenWidth, int textHeight)
{
    Screen->SetWidthOverride(screenWidth);
    // The height is captured by value, since the measure stays installed after Create has returned
    // and until cleanup.
    TForm::SetTextHeightMeasure([textHeight](const QFont &) { return textHeight; });
    FForm = std::make_unique<TForm1>();
    // Form1 only refers to the form that FForm owns. It is set before the resource is read, so it
    // is already valid while the components are loaded.
    Form1 = FForm.get();
    ReadFormFromResource(*FForm);
}

void TestTForm1::CreateOn(QSize screen, int textHeight)
{
    // 1024 x 768 gives a work area of 1024 x 728. It must be in place before Create, as the fit is
    // worked out from it ahead of showing the window.
    Screen->SetWorkAreaOverride(QRect(0, 0, screen.width(), screen.height() - 40));
    Create(screen.width(), textHeight);
}

// Qt Test calls this after each function and data row, passed or failed. It also runs in the
// middle of some tests, so it must bear being called twice: resetting an empty pointer or override
// does nothing.
void TestTForm1::cleanup()
{
    FForm.reset();
    Form1 = nullptr;
    Screen->SetWidthOverride(std::nullopt);
    Screen->SetWorkAreaOverride(std::nullopt);
    TForm::SetTextHeightMeasure({});
}

void TestTForm1::ComponentList_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("bounds"); // labels size themselves: only their place is checked

    const int cardLeft[] = {40, 180, 320, 460, 600};
    for (int i = 0; i < 10; ++i) {
        const QString name = QStringLiteral("PlayingCard%1").arg(i + 1);
        // Two rows of five: i = 7 is PlayingCard8, with i % 5 = 2 at left 320 and, being past the
        // first five, at top 408.
        QTest::newRow(qPrintable(name)) << i << name << "TPlayingCard" << QRect(cardLeft[i % 5], i < 5 ? 80 : 408, 120, 185);
    }
    // A size of 0 x 0 tells ComponentList to compare the position only.
    QTest::newRow("Label1") << 10 << "Label1"
                            << "TLabel" << QRect(80, 280, 0, 0);
    QTest::newRow("Label2") << 11 << "Label2"
                            << "TLabel" << QRect(80, 608, 0, 0);
    QTest::newRow("Shape1") << 12 << "Shape1"
                            << "TShape" << QRect(752, 333, 250, 5);
    QTest::newRow("Label3") << 13 << "Label3"
                            << "TLabel" << QRect(808, 104, 0, 0);
    QTest::newRow("Label4") << 14 << "Label4"
                            << "TLabel" << QRect(808, 224, 0, 0);
    QTest::newRow("Label5") << 15 << "Label5"
                            << "TLabel" << QRect(808, 416, 0, 0);
    QTest::newRow("Label6") << 16 << "Label6"
                            << "TLabel" << QRect(808, 548, 0, 0);
    // The positions follow the order in the form, not the names: Image4 comes before Image2,
    // Image1 and Image3. The loops in other tests rely on the cards being components 0 to 9.
    QTest::newRow("Image4") << 17 << "Image4"
                            << "TImage" << QRect(800, 504, 250, 120);
    QTest::newRow("Image2") << 18 << "Image2"
                            << "TImage" << QRect(800, 192, 250, 120);
    QTest::newRow("Image1") << 19 << "Image1"
                            << "TImage" << QRect(800, 40, 250, 120);
    QTest::newRow("Image3") << 20 << "Image3"
                            << "TImage" << QRect(800, 352, 250, 120);
    QTest::newRow("Button1") << 21 << "Button1"
                             << "TButton" << QRect(64, 312, 135, 45);
    QTest::newRow("Button2") << 22 << "Button2"
                             << "TButton" << QRect(248, 312, 135, 45);
    QTest::newRow("Button3") << 23 << "Button3"
                             << "TButton" << QRect(432, 312, 135, 45);
    QTest::newRow("Button4") << 24 << "Button4"
                             << "TButton" << QRect(608, 312, 135, 45);
}

void TestTForm1::ComponentList()
{
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, bounds);

    Create(1024, 16);
    QCOMPARE(FForm->ComponentCount(), 25);
    QObject *component = FForm->Components(position);
    QCOMPARE(component->objectName(), name);
    QCOMPARE(QString::fromLatin1(component->metaObject()->className()), className);
    // The published field of the same name refers to it.
    const QHash<QString, QObject *> fields = {
        {"PlayingCard1", FForm->PlayingCard1}, {"PlayingCard2", FForm->PlayingCard2}, {"PlayingCard3", FForm->PlayingCard3}, {"PlayingCard4", FForm->PlayingCard4}, {"PlayingCard5", FForm->PlayingCard5}, {"PlayingCard6", FForm->PlayingCard6}, {"PlayingCard7", FForm->PlayingCard7}, {"PlayingCard8", FForm->PlayingCard8}, {"PlayingCard9", FForm->PlayingCard9}, {"PlayingCard10", FForm->PlayingCard10}, {"Label1", FForm->Label1}, {"Label2", FForm->Label2}, {"Label3", FForm->Label3}, {"Label4", FForm->Label4}, {"Label5", FForm->Label5}, {"Label6", FForm->Label6}, {"Shape1", FForm->Shape1}, {"Image1", FForm->Image1}, {"Image2", FForm->Image2}, {"Image3", FForm->Image3}, {"Image4", FForm->Image4}, {"Button1", FForm->Button1}, {"Button2", FForm->Button2}, {"Button3", FForm->Button3}, {"Button4", FForm->Button4}};
    // A name missing from the table yields a null pointer, so the comparison fails instead of
    // passing unnoticed.
    QCOMPARE(fields.value(name), component);

    const QRect actual = qobject_cast<QWidget *>(component)->geometry();
    QCOMPARE(actual.topLeft(), bounds.topLeft());
    if (bounds.width() > 0)
        QCOMPARE(actual.size(), bounds.size());
}

void TestTForm1::StoredValues()
{
    Create(1024, 16);

    QCOMPARE(FForm->objectName(), QStringLiteral("Form1"));
    QCOMPARE(FForm->Caption(), QStringLiteral("             T O R V A K  "));
    QCOMPARE(FForm->Color(), clGreen);
    QCOMPARE(FForm->Font()->Name(), QStringLiteral("MS Sans Serif"));
    // 11 pixels at 96 per inch are 11 x 72 / 96 = 8.25, the 8 points that Scaling expects for this
    // font.
    QCOMPARE(FForm->Font()->Height(), -11);
    QCOMPARE(FForm->Align(), int(alClient));
    QVERIFY(!FForm->VertScrollBar()->Visible());
    QVERIFY(FForm->Scaled());
    QCOMPARE(FForm->PixelsPerInch(), 96);
    // The window's own bounds are never scaled.
    QCOMPARE(FForm->geometry(), QRect(75, 188, 1167, 681));

    for (int i = 0; i < 10; ++i) {
        auto *card = qobject_cast<TPlayingCard *>(FForm->Components(i));
        QCOMPARE(card->FaceIndex(), i == 0 ? 26 : 1);
        // Index 26 goes with value 13 of suit 1 and index 1 with value 1 of suit 0, which agrees
        // with 13 x suit + value.
        QCOMPARE(card->Value(), i == 0 ? 13 : 1);
        QCOMPARE(card->Suit(), i == 0 ? 1 : 0);
        QCOMPARE(card->ToolIndex(), 0);
        QCOMPARE(card->BackIndex(), 1);
        QCOMPARE(card->Show(), soBack);
        QVERIFY(!card->Selected());
        // Only player 1's cards answer clicks.
        QCOMPARE(bool(card->OnClick()), i < 5);
    }

    for (TLabel *label : {FForm->Label1, FForm->Label2, FForm->Label3, FForm->Label4, FForm->Label5, FForm->Label6}) {
        // The labels keep a font of their own, so a change of the window's font doesn't reach
        // them. Scaling therefore checks label and button sizes separately.
        QVERIFY(!label->ParentFont());
        QCOMPARE(label->Font()->Color(), clWhite);
        QCOMPARE(label->Font()->Size(), 12);
        QVERIFY(label->AutoSize());
    }
    QVERIFY(!FForm->Label1->OnClick());
    QVERIFY(FForm->Label3->OnClick());
    QCOMPARE(FForm->Shape1->Brush()->Color(), clLime);

    // The two pictures are shared: each is decoded once for its two controls.
    QCOMPARE(FForm->Image1->Picture(), QStringLiteral(":/pictures/banknote100.jpg"));
    QCOMPARE(FForm->Image2->Picture(), QStringLiteral(":/pictures/banknote200.jpg"));
    // Equal cache keys mean shared pixel data. Two separate decodings of the same file would get
    // different keys although they look alike.
    QCOMPARE(FForm->Image1->Graphic().cacheKey(), FForm->Image3->Graphic().cacheKey());
    QCOMPARE(FForm->Image2->Graphic().cacheKey(), FForm->Image4->Graphic().cacheKey());
    for (TImage *image : {FForm->Image1, FForm->Image2, FForm->Image3, FForm->Image4}) {
        QVERIFY(image->Stretch());
        QCOMPARE(image->DragMode(), int(dmAutomatic));
        QVERIFY(!image->Graphic().isNull());
    }

    const QStringList hints = {"Startet ein neues Spiel", "maximal 3 Karten anklicken, die werden dann getauscht",
                               "zeigt die Karten von allen Spielern", "ermittelt den Gewinner"};
    const QStringList captions = {"neues Spiel", " Karten tauschen", "alle Karten zeigen", "gewonnen"};
    const QList<TButton *> buttons = {FForm->Button1, FForm->Button2, FForm->Button3, FForm->Button4};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(buttons[i]->Caption(), captions[i]);
        QCOMPARE(buttons[i]->toolTip(), hints[i]);
        QCOMPARE(buttons[i]->TabOrder(), i);
        QVERIFY(buttons[i]->OnClick());
        // Unlike the labels, the buttons use the window's font.
        QCOMPARE(buttons[i]->font(), FForm->font());
    }
}

void TestTForm1::Scaling_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<QRect>("card1");
    QTest::addColumn<QPoint>("card6");
    QTest::addColumn<QRect>("button1");
    QTest::addColumn<int>("labelPoints");
    QTest::addColumn<int>("buttonPoints");

    QTest::newRow("1024 wide, text 16: as stored") << 1024 << 16 << QRect(40, 80, 120, 185) << QPoint(40, 408) << QRect(64, 312, 135, 45) << 12 << 8;
    // Edges are scaled and the size is what lies between them: the card's bottom 265 x 1.25 =
    // 331.25 becomes 331, less the top at 100 makes 231.
    QTest::newRow("1280 wide, text 16") << 1280 << 16 << QRect(50, 100, 150, 231) << QPoint(50, 510) << QRect(80, 390, 169, 56) << 15 << 10;
    QTest::newRow("800 wide, text 16") << 800 << 16 << QRect(31, 63, 94, 144) << QPoint(31, 319) << QRect(50, 244, 105, 35) << 9 << 6;
    // The text height scales bounds and label fonts by 13/16, 12 points becoming 9.75 and so 10,
    // but leaves the window's font and with it the buttons at 8.
    QTest::newRow("1024 wide, text 13") << 1024 << 13 << QRect(33, 65, 97, 150) << QPoint(33, 332) << QRect(52, 254, 110, 36) << 10 << 8;
    // Shows that the two ratios are applied one after the other with rounding between: 408 x 13/16
    // = 331.5 becomes 332, and 332 x 1.25 = 415. A single step would give 414.
    QTest::newRow("1280 wide, text 13") << 1280 << 13 << QRect(41, 81, 122, 188) << QPoint(41, 415) << QRect(65, 318, 138, 45) << 13 << 10;
}

void TestTForm1::Scaling()
{
    QFETCH(int, screenWidth);
    QFETCH(int, textHeight);
    QFETCH(QRect, card1);
    QFETCH(QPoint, card6);
    QFETCH(QRect, button1);
    QFETCH(int, labelPoints);
    QFETCH(int, buttonPoints);

    Create(screenWidth, textHeight);
    QCOMPARE(FForm->PlayingCard1->geometry(), card1);
    QCOMPARE(FForm->PlayingCard6->pos(), card6);
    QCOMPARE(FForm->Button1->geometry(), button1);
    for (TLabel *label : {FForm->Label1, FForm->Label2, FForm->Label3, FForm->Label4, FForm->Label5, FForm->Label6}) {
        QCOMPARE(label->Font()->Size(), labelPoints);
        // Points to pixels at 96 per inch: 12 points are 16 pixels.
        QCOMPARE(label->font().pixelSize(), MulDiv(labelPoints, 96, 72));
    }
    QCOMPARE(FForm->Font()->Size(), buttonPoints);
    for (TButton *button : {FForm->Button1, FForm->Button2, FForm->Button3, FForm->Button4})
        QCOMPARE(button->font().pixelSize(), MulDiv(buttonPoints, 96, 72));
    // The window keeps its stored bounds at each of these scales; only what is inside it changes.
    QCOMPARE(FForm->geometry(), QRect(75, 188, 1167, 681));
}

void TestTForm1::WindowFontMeasuresThirteen()
{
    // The window's "MS Sans Serif" at 11 pixels is DejaVu Sans here, 13 pixels high against
    // the 16 its description was laid out for, so the real program scales the layout by
    // 13/16 before the screen width.
    Create(1024, 16);
    // An empty function removes the fixed height that Create installed, so the next line measures
    // the real font.
    TForm::SetTextHeightMeasure({});
    QCOMPARE(TForm::MeasureTextHeight(FForm->Font()->ToQFont()), 13);
}

namespace {

// Every control's bounds and font, in the window's order, and the window's font.
struct TLayout {
    QList<QRect> Bounds;
    // The six labels' sizes in points, then the window's own as the seventh.
    QList<int> Points;
    bool operator==(const TLayout &) const = default;
};

TLayout LayoutOf(const TForm1 &form)
{
    TLayout layout;
    for (int i = 0; i < form.ComponentCount(); ++i)
        layout.Bounds.append(qobject_cast<QWidget *>(form.Components(i))->geometry());
    // The buttons' fonts are left out, since they follow the window's font, which is appended
    // last.
    for (TLabel *label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5, form.Label6})
        layout.Points.append(label->Font()->Size());
    layout.Points.append(form.Font()->Size());
    return layout;
}

// Lets QCOMPARE print both layouts on a failure. It is found through the namespace of TLayout, and
// the caller frees the result with delete[], hence qstrdup.
char *toString(const TLayout &layout)
{
    QString text;
    for (const QRect &bounds : layout.Bounds)
        text += QStringLiteral("%1,%2 %3x%4; ").arg(bounds.x()).arg(bounds.y()).arg(bounds.width()).arg(bounds.height());
    for (int points : layout.Points)
        text += QStringLiteral("%1pt ").arg(points);
    return qstrdup(qPrintable(text));
}

} // namespace

void TestTForm1::FitsTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("textHeight");
    // True where the table scaled by the screen's width alone is already low enough for the work
    // area, false where the height has to shrink it further.
    QTest::addColumn<bool>("widthDecides");

    // The text height DejaVu Sans gives the window's font here, and Wine's 16.
    QTest::newRow("1024 x 768") << QSize(1024, 768) << 13 << true;
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << 13 << true;
    // Image4 ends at 504 + 120 = 624, which is 507 at text height 13. Times 1920 / 1024 that makes
    // 951, within the work area's 1040.
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 13 << true;
    QTest::newRow("1920 x 1080 at 125 %") << QSize(1536, 864) << 13 << true;
    QTest::newRow("1920 x 1080 at 150 %, 1280 x 720") << QSize(1280, 720) << 13 << true;
    // The same edge at 507 x 2.5 comes to about 1268, far below the 1040 pixels there are.
    QTest::newRow("2560 x 1080") << QSize(2560, 1080) << 13 << false;
    QTest::newRow("3440 x 1440") << QSize(3440, 1440) << 13 << false;
    QTest::newRow("3840 x 1080") << QSize(3840, 1080) << 13 << false;
    QTest::newRow("5120 x 1440") << QSize(5120, 1440) << 13 << false;
    QTest::newRow("1024 x 768, text 16") << QSize(1024, 768) << 16 << true;
    QTest::newRow("1280 x 1024, text 16") << QSize(1280, 1024) << 16 << true;
    // Without the 13/16 the edge lies at 624 x 1.875 = 1170, so the same screen that fitted at
    // text height 13 now needs the height's ratio.
    QTest::newRow("1920 x 1080, text 16") << QSize(1920, 1080) << 16 << false;
    QTest::newRow("1920 x 1080 at 125 %, text 16") << QSize(1536, 864) << 16 << false;
    QTest::newRow("1920 x 1080 at 150 %, text 16") << QSize(1280, 720) << 16 << false;
    QTest::newRow("2560 x 1080, text 16") << QSize(2560, 1080) << 16 << false;
}

void TestTForm1::FitsTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(int, textHeight);
    QFETCH(bool, widthDecides);

    // The width's ratio alone, as on a work area with room for any table.
    Screen->SetWorkAreaOverride(QRect(0, 0, screen.width(), 100000));
    Create(screen.width(), textHeight);
    const TLayout byWidth = LayoutOf(*FForm);
    const int bottomByWidth = FForm->LayoutBottom();
    // Drops the first form and its very high work area; the values to compare with have been
    // copied out by now.
    cleanup();

    CreateOn(screen, textHeight);
    // Taken before the window is shown, to prove below that the fit was foreseen and not corrected
    // afterwards.
    const TLayout fitted = LayoutOf(*FForm);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QCOMPARE(FForm->frameGeometry(), Screen->WorkArea());
    // Foreseen right: showing the window changes nothing.
    QCOMPARE(LayoutOf(*FForm), fitted);
    // Known only now: the real window frame takes its share of the work area's height.
    const QRect client = FForm->contentsRect();

    if (widthDecides) {
        // Checks the row's own claim first, so that a wrong flag in the data fails here and not as
        // a puzzling difference in layout.
        QVERIFY(bottomByWidth <= client.height());
        QCOMPARE(fitted, byWidth);
        return;
    }
    QVERIFY2(bottomByWidth > client.height(), "the width alone would cut the table off");
    // Player 2's row and everything under it inside the client area, pictures not yet put
    // down included, and the table as large as that allows.
    for (int i = 0; i < FForm->ComponentCount(); ++i) {
        const QRect bounds = qobject_cast<QWidget *>(FForm->Components(i))->geometry();
        QVERIFY2(client.contains(bounds), qPrintable(FForm->Components(i)->objectName()));
    }
    // The unused strip may be at most a hundredth of the height, rounded down: 10 pixels for a
    // client area 1000 high.
    QVERIFY2(client.height() - FForm->LayoutBottom() <= client.height() / 100,
             qPrintable(QStringLiteral("%1 of %2 used").arg(FForm->LayoutBottom()).arg(client.height())));
    // One ratio for everything: the rows alike, the cards' shape and the fonts as the cards.
    const QSize card = FForm->PlayingCard1->size();
    // (each edge rounded on its own, twice with the text height's step before)
    for (int i = 0; i < 10; ++i) {
        const QSize size = qobject_cast<QWidget *>(FForm->Components(i))->size();
        QVERIFY(qAbs(size.width() - card.width()) <= 3 && qAbs(size.height() - card.height()) <= 3);
    }
    // The card as the text height left it, before the fit: 97 x 150 for 13.
    const QSize adapted(MulDiv(160, textHeight, 16) - MulDiv(40, textHeight, 16), MulDiv(265, textHeight, 16) - MulDiv(80, textHeight, 16));
    // Compares the proportions by cross-multiplying, which avoids a division: the width may be up
    // to 2 pixels off what the card's height calls for at 97 : 150.
    QVERIFY(qAbs(card.width() * adapted.height() - card.height() * adapted.width()) <= 2 * adapted.height());
    const qreal ratio = qreal(card.height()) / adapted.height();
    // A label has been through both steps: 12 points become 10 at text height 13, and the fit's
    // ratio applies to those 10.
    QVERIFY(qAbs(FForm->Label1->Font()->Size() - MulDiv(12, textHeight, 16) * ratio) <= 1);
    // The window's font starts from its stored 8 points, as the text height doesn't touch it.
    QVERIFY(qAbs(FForm->Font()->Size() - 8 * ratio) <= 1);
    QCOMPARE(FForm->Button1->font().pixelSize(), FForm->Font()->ToQFont().pixelSize());
}

void TestTForm1::FitIsDecidedBeforeThePlayerSeesIt()
{
    // A compositor sizes the window itself, smaller than foreseen, before its first frame.
    CreateOn(QSize(2560, 1080), 13);
    FForm->show();
    // Comes before the wait for exposure, so the new size arrives while the layout may still
    // change.
    FForm->resize(2560, 900);
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QVERIFY(FForm->LayoutBottom() <= 900);
    // With the line above this allows 891 to 900: the table was fitted anew to the smaller window
    // and still fills it.
    QVERIFY(FForm->LayoutBottom() > 890);

    // Once the player has seen it, the table stays as it is: a smaller window, a new work
    // area (the window follows it) and a larger one leave it alone.
    FForm->ClientWidget()->grab();
    // The grab paints the table, and from then on the layout counts as seen. Taking the copy after
    // it gives the state that must last.
    const TLayout seen = LayoutOf(*FForm);
    FForm->resize(2560, 700);
    Screen->SetWorkAreaOverride(QRect(0, 0, 2560, 1080));
    QScreen *screen = QGuiApplication::primaryScreen();
    // The signal carries the real screen's geometry, but the window is expected to go to the
    // overridden work area.
    emit screen->availableGeometryChanged(screen->availableGeometry());
    QCOMPARE(FForm->frameGeometry(), Screen->WorkArea());
    QCOMPARE(LayoutOf(*FForm), seen);
    // The layout of this form is settled for good, so the second case needs a new one.
    cleanup();

    // Nor is it fitted again once the game has moved a control, shown or not.
    CreateOn(QSize(2560, 1080), 13);
    // Moves a picture that is still hidden, before the window is first shown; that alone must be
    // enough to stop the fitting.
    FForm->Image1->SetLeft(920);
    const TLayout played = LayoutOf(*FForm);
    FForm->show();
    // The same resize that led to a new fit above.
    FForm->resize(2560, 900);
    QCOMPARE(LayoutOf(*FForm), played);
}

void TestTForm1::StateBeforeAnyGame()
{
    Create(1024, 16);
    for (int i = 0; i < 10; ++i) {
        auto *card = qobject_cast<TPlayingCard *>(FForm->Components(i));
        QCOMPARE(card->Show(), soBack);
        QCOMPARE(card->BackIndex(), 1);
    }
    QCOMPARE(FForm->Label1->Caption(), QStringLiteral("Label1"));
    QCOMPARE(FForm->Label2->Caption(), QStringLiteral("Label2"));
    QCOMPARE(FForm->Label3->Caption(), QStringLiteral("Spieler 1\n100 Euro, klick hier"));
    QCOMPARE(FForm->Label4->Caption(), QStringLiteral("Spieler 1\n200 Euro, klick hier"));
    QCOMPARE(FForm->Label5->Caption(), QStringLiteral("Spieler 2\n100 Euro, klick hier"));
    QCOMPARE(FForm->Label6->Caption(), QStringLiteral("Spieler 2\n200 Euro, klick hier"));
    const int lineHeight = QFontMetrics(FForm->Label3->font()).height();
    for (TLabel *label : {FForm->Label3, FForm->Label4, FForm->Label5, FForm->Label6}) {
        // 9 characters, the line break and 20 more: the break counts as a single character.
        QCOMPARE(label->Caption().size(), 30);
        // The label sizes itself to its text, so two lines of caption must give exactly two line
        // heights.
        QCOMPARE(label->height(), 2 * lineHeight);
    }
    for (TImage *image : {FForm->Image1, FForm->Image2, FForm->Image3, FForm->Image4})
        QVERIFY(!image->Visible());
}

void TestTForm1::FillsWorkArea()
{
    Create(1024, 16);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    QCOMPARE(FForm->frameGeometry(), Screen->WorkArea());

    // The user may move and resize it; a change of the work area puts it back.
    FForm->setGeometry(10, 20, 300, 200);
    QCOMPARE(FForm->geometry(), QRect(10, 20, 300, 200));
    QScreen *screen = QGuiApplication::primaryScreen();
    // Emitted by hand, as the real screen doesn't change during the test.
    emit screen->availableGeometryChanged(screen->availableGeometry());
    QCOMPARE(FForm->frameGeometry(), Screen->WorkArea());
}

void TestTForm1::HorzScrollBarFollowsVisibleChildren()
{
    Create(1024, 16);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // At 1024 wide the visible controls fit: the furthest fixed edge is the bar's, at 752 + 250 =
    // 1002.
    FForm->setGeometry(0, 0, 1024, 700);
    QVERIFY(!FForm->HorzScrollBarShown());
    QVERIFY(FForm->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff);

    // A hidden picture past the right edge doesn't count.
    FForm->Image1->SetLeft(920);
    QVERIFY(!FForm->HorzScrollBarShown());
    FForm->Image1->SetVisible(true);
    QVERIFY(FForm->HorzScrollBarShown());
    // HorzScrollBarShown answers at once, while the bar widget itself may need a turn of the event
    // loop, so this check is retried.
    QTRY_VERIFY(FForm->horizontalScrollBar()->isVisible());
    // The picture ends at 920 + 250 = 1170, and the bar scrolls just far enough to bring that edge
    // into view.
    QCOMPARE(FForm->horizontalScrollBar()->maximum(), 920 + 250 - FForm->viewport()->width());

    FForm->Image1->SetVisible(false);
    QVERIFY(!FForm->HorzScrollBarShown());
    QTRY_VERIFY(!FForm->horizontalScrollBar()->isVisible());

    // Moving a shown picture back inside takes the bar away too; a wider window does as well.
    FForm->Image2->SetLeft(920);
    FForm->Image2->SetVisible(true);
    QVERIFY(FForm->HorzScrollBarShown());
    // Its right edge is now 800 + 250 = 1050, still past 1024, so the bar stays until the window
    // is 1100 wide.
    FForm->Image2->SetLeft(800);
    QVERIFY(FForm->HorzScrollBarShown());
    FForm->resize(1100, 700);
    QVERIFY(!FForm->HorzScrollBarShown());

    // Nothing scrolls down: below the bottom edge is cut off.
    FForm->resize(1100, 300);
    QVERIFY(FForm->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff);
}

void TestTForm1::FocusAndTabOrder()
{
    Create(1024, 16);
    FForm->show();
    FForm->activateWindow();
    // Without an active window there is no focus widget, and the comparisons below would see null.
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    QCOMPARE(QApplication::focusWidget(), FForm->Button1);
    // Ends with Button1 again, so the loop also checks that Tab wraps round after the last button.
    for (TButton *next : {FForm->Button2, FForm->Button3, FForm->Button4, FForm->Button1}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TestTForm1::PaintsTable()
{
    Create(1024, 16);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // Makes the client area large enough for the pixels read below, whatever the size of the work
    // area.
    FForm->setGeometry(0, 0, 1024, 700);
    const QImage image = FForm->ClientWidget()->grab().toImage();
    const QColor green(0, 128, 0);

    // A face-down card: the table shows in its corner, the card inside.
    const QRect card = FForm->PlayingCard1->geometry();
    QCOMPARE(QColor(image.pixel(card.topLeft())), green);
    QVERIFY(QColor(image.pixel(card.center())) != green);
    // The lime bar with its black outline.
    const QRect bar = FForm->Shape1->geometry();
    // The bar is 5 pixels high, from 333 to 337. Its centre at 335 lies inside the outline.
    QCOMPARE(QColor(image.pixel(bar.center())), QColor(0, 255, 0));
    QCOMPARE(QColor(image.pixel(bar.topLeft())), QColor(Qt::black));
    // QRect's right() is the last column that belongs to the bar, 1001 here, and not the one after
    // it.
    QCOMPARE(QColor(image.pixel(bar.right(), bar.center().y())), QColor(Qt::black));
    // The table around everything.
    QCOMPARE(QColor(image.pixel(5, 5)), green);
}

// Creates the QApplication that widgets need before the tests run.
QTEST_MAIN(TestTForm1)
#include "test_tform1.moc"
