/*
 * Puts up the real table window for a test, drives it with mouse events and reads its cards back.
 * The constructor sets the screen width and text height, builds and shows the form, then ties its
 * tick counter and seed clock to the fixture. Form1, Screen and the text measure are shared by the
 * whole process, so fixtures must not overlap; the destructor resets them.
 */
#include "tests/game/ttablefixture.h"

#include "cards/tcardbitmapsscope.h"
#include "table/torvak.h"
#include "cards/tplayingcard.h"
#include "toolkit/tscreen.h"

#include <QTest>

TTableFixture::TTableFixture(int ScreenWidth)
    : FCardBitmaps(std::make_unique<TCardBitmapsScope>())
    , FClock(std::make_unique<TFakeClock>())
{
    Screen->SetWidthOverride(ScreenWidth);
    TForm::SetTextHeightMeasure([](const QFont &) { return 16; });
    FForm = std::make_unique<TForm1>();
    Form1 = FForm.get();
    FForm->CreateFromResource();
    // Shown, so that the client area has its size and the mouse finds the controls on it.
    FForm->show();
    FForm->TickCounter = [this] { return FClock->Now(); };
    // Seed is read at the call, so a test can change it between deals or even inside a pause.
    FForm->SeedClock = [this] {
        ++Reseeds;
        return Seed;
    };
}

TTableFixture::~TTableFixture()
{
    // The form goes while Form1, the clock and the overrides are still in place.
    FForm.reset();
    Form1 = nullptr;
    Screen->SetWidthOverride(std::nullopt);
    TForm::SetTextHeightMeasure({});
}

TPlayingCard *TTableFixture::Card(int Position) const
{
    return qobject_cast<TPlayingCard *>(FForm->Components(Position));
}

namespace {

QWidget *TopmostAt(const TForm1 &form, QPoint point, QPoint &local)
{
    QWidget *client = form.ClientWidget();
    QWidget *target = client->childAt(point);
    if (!target)
        qFatal("No control at %d, %d of the client area", point.x(), point.y());
    // Mouse events carry the control's own coordinates: for a control at 100, 50 the client point
    // 110, 70 becomes 10, 20.
    local = target->mapFrom(client, point);
    return target;
}

} // namespace

void TTableFixture::ClickAt(QPoint Point) const
{
    QPoint local;
    QWidget *target = TopmostAt(*FForm, Point, local);
    QTest::mouseClick(target, Qt::LeftButton, {}, local);
}

void TTableFixture::DoubleClickAt(QPoint Point) const
{
    QPoint local;
    QWidget *target = TopmostAt(*FForm, Point, local);
    // What the platform delivers: press, release, then the second press as a double-click.
    QTest::mouseClick(target, Qt::LeftButton, {}, local);
    QTest::mouseDClick(target, Qt::LeftButton, {}, local);
    QTest::mouseRelease(target, Qt::LeftButton, {}, local);
}

QString TTableFixture::Shows() const
{
    QString shows;
    for (int p = 0; p <= 9; ++p) {
        if (p == 5)
            shows += QLatin1Char(' ');
        shows += Card(p)->Show() == soFace ? QLatin1Char('F') : QLatin1Char('B');
    }
    return shows;
}

QList<int> TTableFixture::Faces(int First, int Last) const
{
    QList<int> faces;
    for (int p = First; p <= Last; ++p)
        faces << Card(p)->FaceIndex();
    return faces;
}
