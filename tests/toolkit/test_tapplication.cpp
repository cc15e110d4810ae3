// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fixtures/tmessagerecorder.h"
#include "toolkit/base/exception.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/tgraphiccontrol.h"
#include "toolkit/forms/tformreader.h"
#include "toolkit/program/tapplication.h"

#include <QStyle>
#include <QTest>
#include <QTimer>

// A form whose create handler fails.
class TFailingForm : public TForm
{
    Q_OBJECT

public:
    // Set before the throw, so a test can tell that the handler ran and not just that something
    // failed.
    bool Created = false;

public slots:
    void FormCreate(QObject *)
    {
        Created = true;
        throw Exception(QStringLiteral("Suit out of range"));
    }
};

// A form whose description names a picture that isn't there.
class TBrokenForm : public TForm
{
    Q_OBJECT

public:
    // Stays false when the reading of the description fails before the create handler's turn.
    bool Created = false;

public slots:
    void FormCreate(QObject *) { Created = true; }
};

// A control whose paint fails.
class TFailingControl : public TGraphicControl
{
    Q_OBJECT

public:
    using TGraphicControl::TGraphicControl;
    int Paints = 0;

protected:
    void Paint() override
    {
        ++Paints;
        throw Exception(QStringLiteral("Back index out of range"));
    }
};

// Puts a recorder in place of the error box and checks what TApplication hands to it: the caption,
// the text, and how often. The remaining tests cover the texts themselves, the message loop, and
// the icon and hint settings.
class TestTApplication : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ExceptionBoxText_data();
    void ExceptionBoxText();
    void TitleFromFileName_data();
    void TitleFromFileName();
    void ExceptionInHandlerIsShownAndProgramGoesOn();
    void ExceptionInPaintIsShown();
    void ExceptionInCreateHandlerIsShownAndCreationEnds();
    void PictureMissingAtTheStartIsShownAndEndsTheProgram();
    void ExceptionCrossingQtIsShownAndWarnedOfInOwnCategory();
    void ProcessMessagesDispatchesPending();
    void IconAndHints();

private:
    struct TShown {
        QString Caption;
        QString Text;
    };
    QList<TShown> FShown;
};

void TestTApplication::init()
{
    FShown.clear();
    // The recorder returns at once, where a real box would hold up the run until someone closed
    // it. It captures this object, so cleanup() takes it away again.
    Application->SetExceptionBox([this](const QString &caption, const QString &text) { FShown.append({caption, text}); });
}

void TestTApplication::cleanup()
{
    Application->SetExceptionBox({});
}

void TestTApplication::ExceptionBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");

    // The rows pin down one comparison: a full stop is added when the last character's code is
    // above that of the full stop, 0x2E. Letters, digits and the slash (0x2F) lie above it; the
    // hyphen (0x2D), the exclamation mark (0x21) and the blank (0x20) lie below.
    QTest::newRow("letter gets a full stop") << "abc"
                                             << "abc.";
    QTest::newRow("full stop stays") << "x."
                                     << "x.";
    QTest::newRow("card message") << "Face index out of range"
                                  << "Face index out of range.";
    QTest::newRow("slash is above the full stop") << "a/"
                                                  << "a/.";
    QTest::newRow("digit") << "code 7"
                           << "code 7.";
    QTest::newRow("hyphen is below") << "a-"
                                     << "a-";
    QTest::newRow("exclamation mark is below") << "Stop!"
                                               << "Stop!";
    QTest::newRow("blank is below") << "a "
                                    << "a ";
    QTest::newRow("empty stays empty") << ""
                                       << "";
}

void TestTApplication::ExceptionBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(TApplication::ExceptionBoxText(message), text);
}

void TestTApplication::TitleFromFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    // The title is the file name up to its first dot, with the first letter kept as it is and the
    // others made lower case: torvak_P becomes torvak_p, while TORVAK_P becomes Torvak_p.
    QTest::newRow("program") << "/opt/torvak/bin/torvak_P"
                             << "torvak_p";
    // A backslash ends a folder as a slash does, on whatever system the test runs.
    QTest::newRow("extension and upper case") << "C:\\Spiele\\TORVAK_P.EXE"
                                              << "Torvak_p";
    QTest::newRow("first dot ends it") << "/x/Torvak.tar.gz"
                                       << "Torvak";
    QTest::newRow("dot in a directory") << "/x.y/Prog"
                                        << "Prog";
}

void TestTApplication::TitleFromFileName()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(TApplication::TitleFromFileName(path), title);
}

void TestTApplication::ExceptionInHandlerIsShownAndProgramGoesOn()
{
    QWidget window;
    auto *button = new TButton(&window);
    int clicks = 0;
    button->SetOnClick([&clicks](QObject *) {
        ++clicks;
        throw Exception(QStringLiteral("Face index out of range"));
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Returns normally although the handler throws, so the exception was stopped on the way.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
    QCOMPARE(FShown.size(), 1);
    QCOMPARE(FShown[0].Caption, Application->Title());
    QCOMPARE(FShown[0].Text, QStringLiteral("Face index out of range."));

    // The handler is still attached and the button still answers after the first failure.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 2);
    QCOMPARE(FShown.size(), 2);
}

void TestTApplication::ExceptionInPaintIsShown()
{
    QWidget window;
    window.resize(100, 100);
    auto *control = new TFailingControl(&window);
    control->SetBounds(10, 10, 20, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Reported from the message loop once the paint is over.
    QTRY_VERIFY(!FShown.isEmpty());
    // The box is filled later than the paint that failed, so the count shows that Paint() itself
    // was reached.
    QVERIFY(control->Paints > 0);
    QCOMPARE(FShown[0].Text, QStringLiteral("Back index out of range."));
}

void TestTApplication::ExceptionInCreateHandlerIsShownAndCreationEnds()
{
    TFailingForm form;
    // ReadForm() binds FormCreate and calls it. The failure is reported from inside and ReadForm()
    // returns as usual, or the checks below wouldn't be reached.
    ReadForm(form, QStringLiteral("object Form1: TFailingForm\n  OnCreate = FormCreate\nend\n"), QStringLiteral("TEST"));
    QVERIFY(form.Created);
    QCOMPARE(FShown.size(), 1);
    QCOMPARE(FShown[0].Text, QStringLiteral("Suit out of range."));
}

void TestTApplication::PictureMissingAtTheStartIsShownAndEndsTheProgram()
{
    TBrokenForm *form = nullptr;
    bool ran = false;
    // Execute() runs the start-up code and turns an exception from it into the exit code 1.
    // CreateForm() throws here, so neither the flag nor Run() is reached.
    const int code = Application->Execute([&] {
        Application->CreateForm(form);
        ran = true;
        Application->Run();
    });
    QCOMPARE(code, 1);
    QVERIFY(!ran);
    // The form object was made and the pointer set before its description failed; only its create
    // handler was left out.
    QVERIFY(form && !form->Created);
    QCOMPARE(FShown.size(), 1);
    // The text names the description, the line in it and the picture, so the faulty entry can be
    // found from the box alone.
    QCOMPARE(FShown[0].Text, QStringLiteral("TBROKENFORM, line 5: Picture :/pictures/none.jpg can't be read."));
    // The failed form still exists after Execute(), so it is removed before the next test.
    Application->DestroyForms();
}

namespace {

// An object that fails at an event no guard stands before.
class TUnguarded : public QObject
{
public:
    // Throws straight out of event(), ahead of the handlers where the toolkit's controls would
    // stop an exception.
    bool event(QEvent *) override { throw Exception(QStringLiteral("Value out of range")); }
};

} // namespace

void TestTApplication::ExceptionCrossingQtIsShownAndWarnedOfInOwnCategory()
{
    QList<TMessageRecorder::TMessage> logged;
    {
        const TMessageRecorder recorder;
        TUnguarded object;
        QEvent event(QEvent::User);
        // The event is delivered through the application object, and the exception has to be
        // stopped there: one that came back out of sendEvent() would end the test before its
        // checks.
        QCoreApplication::sendEvent(&object, &event);
        // Copied out, because the messages are checked after the recorder is gone.
        logged = recorder.Messages();
    }

    QCOMPARE(FShown.size(), 1);
    QCOMPARE(FShown[0].Text, QStringLiteral("Value out of range."));
    QCOMPARE(logged.size(), 1);
    QCOMPARE(logged[0].Type, QtWarningMsg);
    // A category of its own lets the program's warnings be filtered apart from Qt's.
    QCOMPARE(logged[0].Category, QStringLiteral("torvak"));
    QVERIFY(logged[0].Message.contains(QLatin1String("Value out of range")));
}

void TestTApplication::ProcessMessagesDispatchesPending()
{
    bool fired = false;
    // Even a timer of zero fires only from the message loop, so the flag can't be set before
    // ProcessMessages() runs.
    QTimer::singleShot(0, this, [&fired] { fired = true; });
    Application->ProcessMessages();
    QVERIFY(fired);
}

void TestTApplication::IconAndHints()
{
    // An application without an icon would give an empty pixmap here.
    QCOMPARE(QApplication::windowIcon().pixmap(32).size(), QSize(32, 32));
    QVERIFY(Application->ShowHint());
    QCOMPARE(Application->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
}

int main(int argc, char *argv[])
{
    // Built before the tests, which use Application from init() onwards.
    TApplication application(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    TestTApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_tapplication.moc"
