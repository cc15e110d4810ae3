// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/base/exception.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/tgraphiccontrol.h"
#include "toolkit/forms/tformreader.h"
#include "toolkit/program/tapplication.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QRegularExpression>
#include <QTest>

// A form with a button whose handler, bound by the description, fails; and a create handler
// that fails when asked to.
class TFailingForm : public TForm
{
    Q_OBJECT

public:
    // Shared by all instances: EntryPoints() reads its first form with it false, sets it for the
    // create handler row, and cleanup() puts it back.
    static inline bool FailCreate = false;

public slots:
    void Button1Click(QObject *) { throw Exception(QStringLiteral("Face index out of range")); }
    void FormCreate(QObject *)
    {
        if (FailCreate)
            throw Exception(QStringLiteral("Face index out of range"));
    }
};

// A control whose paint fails while Fail is set.
class TFailingControl : public TGraphicControl
{
    Q_OBJECT

public:
    using TGraphicControl::TGraphicControl;
    bool Fail = true;
    int Paints = 0;
    bool InPaint = false;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The flag drops again only when the base paintEvent() returns normally. An exception from
        // Paint() has to be stopped inside that call, or InPaint would stay set and a later box
        // would look as if it were opened during a paint.
        InPaint = true;
        TGraphicControl::paintEvent(event);
        InPaint = false;
    }

    void Paint() override
    {
        // Counted before the throw, so failing paints count too.
        ++Paints;
        if (Fail)
            throw Exception(QStringLiteral("Back index out of range"));
    }
};

namespace {

// Button1 starts at 150, to the right of the control (10 to 50) and the button (60 to 135) that
// EntryPoints() adds, so a click meant for one doesn't land on another.
const char *FailingFormText = R"(object Form1: TFailingForm
  Width = 300
  Height = 200
  OnCreate = FormCreate
  object Button1: TButton
    Left = 150
    Top = 10
    OnClick = Button1Click
  end
end
)";

void Fail(QObject *)
{
    throw Exception(QStringLiteral("Face index out of range"));
}

// Gives Fail() the signature of the mouse button handlers; the button and the position play no
// part.
void FailOnMouse(QObject *, TMouseButton, int, int)
{
    Fail(nullptr);
}

// Travels through the "entry" column as an int. EntryPoints() switches on it twice: first to
// attach the failing handler, then to set it off. The bound handler and the create handler need no
// attaching, as the form's description names them.
enum TEntry {
    enClick,
    enDblClick,
    enMouseDown,
    enMouseUp,
    enMouseMove,
    enButtonClick,
    enBoundHandler,
    enCreateHandler,
    enAccessibleAction,
    enShortcut
};

} // namespace

// Every place where Qt calls our code stops an exception there: the error box shows it and
// the program goes on, and nothing reaches the application object's last-resort catch.
class TestErrorReport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void EntryPoints_data();
    void EntryPoints();
    void FailingPaintIsReportedOnce();

private:
    struct TShown {
        QString Caption;
        QString Text;
    };
    QList<TShown> FShown;
    // Runs inside the box callback, that is, while the box counts as open. Left empty, it does
    // nothing.
    std::function<void()> FWhileShown;
};

void TestErrorReport::init()
{
    // A warning containing "crossed" fails the running test, even if the box showed the right
    // text. Qt forgets the pattern after each test function, so it is set anew here.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("crossed")));
    FShown.clear();
    FWhileShown = nullptr;
    Application->SetExceptionBox([this](const QString &caption, const QString &text) {
        // Recorded before FWhileShown runs, so a failure reported from inside it would come later
        // in the list.
        FShown.append({caption, text});
        if (FWhileShown)
            FWhileShown();
    });
}

void TestErrorReport::cleanup()
{
    // Cleared even when a check ended the test early. The box callback holds this object and
    // FWhileShown holds references to a test's locals, so neither may stay behind.
    Application->SetExceptionBox({});
    FWhileShown = nullptr;
    TFailingForm::FailCreate = false;
}

void TestErrorReport::EntryPoints_data()
{
    QTest::addColumn<int>("entry");

    QTest::newRow("click") << int(enClick);
    QTest::newRow("double-click") << int(enDblClick);
    QTest::newRow("mouse down") << int(enMouseDown);
    QTest::newRow("mouse up") << int(enMouseUp);
    QTest::newRow("mouse move") << int(enMouseMove);
    QTest::newRow("button click") << int(enButtonClick);
    QTest::newRow("handler bound by the description") << int(enBoundHandler);
    QTest::newRow("create handler") << int(enCreateHandler);
    QTest::newRow("accessibility action") << int(enAccessibleAction);
    QTest::newRow("key shortcut") << int(enShortcut);
}

void TestErrorReport::EntryPoints()
{
    QFETCH(int, entry);

    TForm::SetTextHeightMeasure([](const QFont &) { return 16; });
    TFailingForm form;
    ReadForm(form, QString::fromUtf8(FailingFormText), QStringLiteral("TEST"));
    TForm::SetTextHeightMeasure({});
    auto *control = new TGraphicControl(form.ClientWidget());
    control->SetBounds(10, 10, 40, 40);
    // Without tracking, Qt sends a widget move events only while a button is held, and the mouse
    // move row presses none.
    control->setMouseTracking(true);
    auto *button = new TButton(form.ClientWidget());
    button->setGeometry(60, 10, 75, 25);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWindow *surface = form.windowHandle();
    // The middle of the 40 x 40 control, in the form's coordinates, because the mouse events below
    // are sent to the form's window and Qt finds the widget itself.
    const QPoint onControl = control->mapTo(&form, QPoint(20, 20));

    switch (entry) {
    case enClick:
        control->SetOnClick(Fail);
        break;
    case enDblClick:
        control->SetOnDblClick(Fail);
        break;
    case enMouseDown:
        control->OnMouseDown = FailOnMouse;
        break;
    case enMouseUp:
        control->OnMouseUp = FailOnMouse;
        break;
    case enMouseMove:
        control->OnMouseMove = [](QObject *, int, int) { Fail(nullptr); };
        break;
    case enButtonClick:
        button->SetOnClick(Fail);
        break;
    case enAccessibleAction:
        control->SetOnClick(Fail);
        break;
    case enShortcut:
        control->SetOnClick(Fail);
        control->SetShortcut(QKeySequence(Qt::Key_1));
        // Qt matches a shortcut only in the active window, so the key must wait for the
        // activation.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        break;
    default:
        break;
    }

    // The second round shows that a reported failure leaves the entry point working.
    for (int time = 1; time <= 2; ++time) {
        switch (entry) {
        case enClick:
        case enMouseDown:
        case enMouseUp:
            // One click is a press and a release, so it sets off all three kinds of handler; just
            // the one attached above fails, which makes one report a round.
            QTest::mouseClick(surface, Qt::LeftButton, {}, onControl);
            break;
        case enDblClick:
            QTest::mouseDClick(surface, Qt::LeftButton, {}, onControl);
            break;
        case enMouseMove:
            // Shifted by a pixel each round, so the second move is a real change of position too.
            QTest::mouseMove(surface, onControl + QPoint(time, 0));
            break;
        case enButtonClick:
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        case enBoundHandler:
            QTest::mouseClick(qobject_cast<TButton *>(form.Components(0)), Qt::LeftButton);
            break;
        case enCreateHandler: {
            // Set only now, so the outer form was read without a failure.
            TFailingForm::FailCreate = true;
            TFailingForm another;
            ReadForm(another, QString::fromUtf8(FailingFormText), QStringLiteral("TEST"));
            break;
        }
        case enAccessibleAction: {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY(accessible && accessible->actionInterface());
            accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            break;
        }
        case enShortcut:
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_1);
            break;
        }
        // Once for each time, and the program goes on.
        QCOMPARE(FShown.size(), time);
        QCOMPARE(FShown.back().Caption, Application->Title());
        QCOMPARE(FShown.back().Text, QStringLiteral("Face index out of range."));
    }
}

void TestErrorReport::FailingPaintIsReportedOnce()
{
    QWidget window;
    window.resize(200, 100);
    auto *first = new TFailingControl(&window);
    first->SetBounds(10, 10, 20, 20);
    auto *second = new TFailingControl(&window);
    second->SetBounds(40, 10, 20, 20);
    auto *button = new TButton(&window);
    button->setGeometry(100, 10, 75, 25);
    int clicks = 0;
    button->SetOnClick([&clicks](QObject *) { ++clicks; });

    // The box has a message loop of its own: the controls paint and fail again while it is
    // open, and the button still takes clicks. It is never opened from inside a paint.
    bool boxDuringPaint = false;
    // Set before the window is shown, so that it is in place for the first report.
    FWhileShown = [&] {
        boxDuringPaint = boxDuringPaint || first->InPaint || second->InPaint;
        first->repaint();
        second->repaint();
        QTest::mouseClick(button, Qt::LeftButton);
        // Gives reports queued by those repaints the chance to come up while the first box is
        // still open.
        QCoreApplication::processEvents();
    };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The report comes from the message loop after the paint, hence the wait. Two failing controls
    // still make one report.
    QTRY_COMPARE(FShown.size(), 1);
    QCOMPARE(FShown[0].Text, QStringLiteral("Back index out of range."));
    QVERIFY(!boxDuringPaint);
    QCOMPARE(clicks, 1);

    // Once the box is closed the controls keep failing, silently; the window stays usable.
    const int paints = first->Paints;
    for (int i = 0; i < 3; ++i) {
        first->repaint();
        second->repaint();
        QCoreApplication::processEvents();
    }
    QVERIFY(first->Paints > paints);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 2);
    QCOMPARE(FShown.size(), 1);

    // A control that painted again and then fails anew is reported anew.
    first->Fail = false;
    first->repaint();
    first->Fail = true;
    first->repaint();
    QTRY_COMPARE(FShown.size(), 2);
    // Lets a surplus report arrive before the number is checked again.
    QCoreApplication::processEvents();
    QCOMPARE(FShown.size(), 2);
}

int main(int argc, char *argv[])
{
    // The tests reach the program through Application, so the TApplication must exist before they
    // run.
    TApplication application(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    TestErrorReport test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_errorreport.moc"
