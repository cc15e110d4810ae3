// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fixtures/tmessagerecorder.h"
#include "toolkit/program/tplatformfailure.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <optional>

namespace {

// What Qt said while it looked for a platform, as recorded from Qt 6.4 (Debian 12) and 6.8
// (Debian 13): the type, the category and the text of each message, '|' between them.
const char *NoX11Display = "W|qt.qpa.xcb|could not connect to display :205";
// The text stops at the space because the display name is empty. The row that uses it leaves its
// display empty too and expects "DISPLAY is not set" in the line.
const char *NoX11DisplaySet = "W|qt.qpa.xcb|could not connect to display ";
const char *CursorLibraryHint = "W|qt.qpa.plugin|From 6.5.0, xcb-cursor0 or libxcb-cursor0 is needed to load the Qt xcb platform plugin.";
const char *X11NotLoaded = "I|qt.qpa.plugin|Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.";
// Nothing stands between the bars, so this message has no category and can be recognised only by
// its text. The next constant has the same text as a warning, and the rows expect the same line
// from both.
const char *NoWayland64 = "C||Failed to create wl_display (No such file or directory)";
const char *NoWayland68 = "W||Failed to create wl_display (No such file or directory)";
const char *WaylandNotLoaded = "I|qt.qpa.plugin|Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found.";
const char *NotInstalled = "W|qt.qpa.plugin|Could not find the Qt platform plugin \"waylnd\" in \"\"";
// The plugin names stand here in no order, while the "a wrong name" row expects them sorted
// alphabetically in the line.
const char *GaveUp = "F|default|This application failed to start because no Qt platform plugin could be initialized. "
                     "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: wayland-egl, "
                     "minimal, linuxfb, offscreen, xcb, eglfs, vnc, vkkhrdisplay, minimalegl, wayland.\n";

// Every letter but I, W and C counts as fatal, so a mistyped letter in a recorded message turns it
// into a fatal one.
QtMsgType MessageType(QChar letter)
{
    switch (letter.unicode()) {
    case 'I':
        return QtInfoMsg;
    case 'W':
        return QtWarningMsg;
    case 'C':
        return QtCriticalMsg;
    default:
        return QtFatalMsg;
    }
}

// Its category is none of the platform's, so the guard passes it on at once instead of holding it.
const char *DeckShort = "W|torvak.test|the deck is short";

// How a process ends: as QProcess tells it.
struct TEnd {
    QProcess::ExitStatus Status;
    // The exit code after a normal exit. After a crash the ends expected below have the signal
    // number here, or the exception code on Windows.
    int Code;
    // Compares both members, so an exit with code 6 differs from a crash by signal 6. It also
    // supplies the != used on the ends further down.
    bool operator==(const TEnd &) const = default;
};

// QCOMPARE finds this overload through the argument's type and prints both ends with it when they
// differ. An exit with code 3 reads "exited, code 3 (0x3)".
char *toString(const TEnd &end)
{
    // The cast makes the hexadecimal form readable for Windows exception codes: 0xC0000602 is
    // -1073740286 as an int, but is shown as 0xc0000602 in the brackets.
    return QTest::toString(QStringLiteral("%1, code %2 (0x%3)")
                               .arg(end.Status == QProcess::CrashExit ? QStringLiteral("crashed") : QStringLiteral("exited"))
                               .arg(end.Code)
                               .arg(uint(end.Code), 0, 16));
}

// Where Qt ends the program at a fatal message. On Windows Qt fails fast, which ends the
// process with STATUS_FAIL_FAST_EXCEPTION (Wine too); a plain abort() there would be an
// exit with code 3.
#ifdef Q_OS_WIN
const TEnd QtFatalEnd{QProcess::CrashExit, int(0xC0000602u)};
#else
const TEnd QtFatalEnd{QProcess::CrashExit, SIGABRT};
#endif

// Tells a message written as above through Qt's logging, as Qt's code would.
void Tell(const QString &message)
{
    const QStringList parts = message.split(QLatin1Char('|'));
    // Kept in a named variable because the logger stores only the pointer; a temporary would be
    // gone before the message is logged.
    const QByteArray category = parts.at(1).toLatin1();
    // Everything after the second bar is the text, joined again in case it contains bars itself.
    const QByteArray text = parts.mid(2).join(QLatin1Char('|')).toLocal8Bit();
    const QMessageLogger logger(nullptr, 0, nullptr, category.isEmpty() ? nullptr : category.constData());
    // The rows that come through here use only I, W and C messages, so the default case stands for
    // info.
    switch (MessageType(parts.at(0).front())) {
    case QtWarningMsg:
        // The text is passed as an argument, not as the format, so a percent sign in it stays as
        // it is.
        logger.warning("%s", text.constData());
        break;
    case QtCriticalMsg:
        logger.critical("%s", text.constData());
        break;
    default:
        logger.info("%s", text.constData());
        break;
    }
}

// Has the same category as the recorded X11 connection messages, so the guard takes what is logged
// here for the platform's own words.
Q_LOGGING_CATEGORY(lcTestXcb, "qt.qpa.xcb")
Q_LOGGING_CATEGORY(lcTestOther, "torvak.test")

} // namespace

// Tests the failure reader and the guard separately. The first test hands recorded messages
// straight to the reader and compares the line, the exit code and the explained flag. The other
// two log through Qt with a guard in place: one looks at what is held back and when it comes out,
// the other compares how a guarded process and a plain Qt process end.
class TestTPlatformFailure : public QObject
{
    Q_OBJECT

private slots:
    void LineNamesWhatQtSaid_data();
    void LineNamesWhatQtSaid();
    void HoldsBackOnlyPlatformMessages();
    void EndsWhereQtWouldHaveEnded_data();
    void EndsWhereQtWouldHaveEnded();
};

void TestTPlatformFailure::LineNamesWhatQtSaid_data()
{
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("line");
    // 1 where a platform could not start, 2 where the name asked for is not installed.
    QTest::addColumn<int>("exitCode");
    // False in just those rows whose line ends with the QT_DEBUG_PLUGINS advice: there the line
    // can't give the reason, and Qt's own messages are still needed.
    QTest::addColumn<bool>("explained");

    const QString graphical = QStringLiteral("; the game needs a graphical session");
    const QString debug = QStringLiteral("; run with QT_DEBUG_PLUGINS=1 to see why");
    const QString noWindow = QStringLiteral("torvak_P: can't open a window: ");
    const QString noX11 = noWindow + "no X display at ':205'";
    // The path is the runtime directory set in the test, "/run/user/1000", joined with the row's
    // "wayland-9".
    const QString noWayland = noWindow + "no Wayland compositor at '/run/user/1000/wayland-9'";

    QTest::newRow("DISPLAY not set") << QStringList{NoX11DisplaySet, X11NotLoaded, GaveUp} << QString() << QString()
                                     << noWindow + "no X display (DISPLAY is not set)" + graphical << 1 << true;
    QTest::newRow("no X server, 6.4") << QStringList{NoX11Display, X11NotLoaded, GaveUp} << ":205" << QString()
                                      << noX11 + graphical << 1 << true;
    // The cursor library hint comes although the real cause is the missing X server, so it must
    // not change the line: the same text is expected as for 6.4.
    QTest::newRow("no X server, 6.8") << QStringList{NoX11Display, CursorLibraryHint, X11NotLoaded, GaveUp} << ":205" << QString()
                                      << noX11 + graphical << 1 << true;
    // The plugin can't be loaded at all, display or not; only Qt's own lines say why.
    QTest::newRow("a library missing, 6.4") << QStringList{X11NotLoaded, GaveUp} << ":205" << QString()
                                            << noWindow + "platform 'xcb' could not start" + debug << 1 << false;
    QTest::newRow("a library missing, 6.8") << QStringList{CursorLibraryHint, X11NotLoaded, GaveUp} << ":205" << QString()
                                            << noWindow + "platform 'xcb' could not start" + debug << 1 << false;
    // The name comes from the "Could not find" message and the installed list from the final fatal
    // one, so the reader has to combine the two.
    QTest::newRow("a wrong name") << QStringList{NotInstalled, GaveUp} << ":205" << QString()
                                  << "torvak_P: no platform 'waylnd' is installed (installed: eglfs, linuxfb, minimal, minimalegl, "
                                     "offscreen, vkkhrdisplay, vnc, wayland, wayland-egl, xcb); try 'torvak_P --help'"
                                  << 2 << true;
    QTest::newRow("Wayland then X11, 6.4") << QStringList{NoWayland64, WaylandNotLoaded, NoX11Display, X11NotLoaded, GaveUp}
                                           << ":205"
                                           << "wayland-9" << noWayland + " and no X display at ':205'" + graphical << 1 << true;
    QTest::newRow("Wayland then X11, 6.8")
        << QStringList{NoWayland68, WaylandNotLoaded, NoX11Display, CursorLibraryHint, X11NotLoaded, GaveUp} << ":205"
        << "wayland-9"
        << noWayland + " and no X display at ':205'" + graphical << 1 << true;
    // The connection that failed belongs to the plugin tried then, not to the next one.
    QTest::newRow("Wayland then X11 with a library missing")
        << QStringList{NoWayland68, WaylandNotLoaded, CursorLibraryHint, X11NotLoaded, GaveUp} << ":205"
        << "wayland-9"
        << noWayland + " and platform 'xcb' could not start" + debug << 1 << false;
}

// The messages go to Read directly and not through Qt's logging, so the fatal one at the end of
// each row doesn't end the test program.
void TestTPlatformFailure::LineNamesWhatQtSaid()
{
    QFETCH(QStringList, messages);
    QFETCH(QString, display);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, line);
    QFETCH(int, exitCode);
    QFETCH(bool, explained);

    TPlatformFailure failure;
    for (const QString &message : messages) {
        const QStringList parts = message.split(QLatin1Char('|'));
        failure.Read(MessageType(parts.at(0).front()), parts.at(1), parts.mid(2).join(QLatin1Char('|')));
    }
    // Each row ends with Qt's fatal message, and the reader must have taken it as the sign that no
    // platform is left to try.
    QVERIFY(failure.GaveUp);
    // The places are filled from the row, not from the environment of the machine that runs the
    // test.
    TDisplayPlaces places;
    places.X11Display = display;
    places.WaylandDisplay = waylandDisplay;
    places.RuntimeDir = QStringLiteral("/run/user/1000");
    QCOMPARE(PlatformFailureText(failure, places, QStringLiteral("torvak_P")), line);
    QCOMPARE(failure.ExitCode(), exitCode);
    QCOMPARE(failure.Explained(), explained);
}

void TestTPlatformFailure::HoldsBackOnlyPlatformMessages()
{
    // Held back are what the platform says; anything else passes at once, so that what came
    // before a hang or a crash while the application is created is seen.
    const TMessageRecorder recorder;
    // Has to follow the recorder as it grows: the same reference shows one message inside the
    // block and three after it.
    const QList<TMessageRecorder::TMessage> &logged = recorder.Messages();
    {
        const char *argv[] = {"torvak_P"};
        // Created after the recorder, so that what the guard lets through reaches the recorder.
        // The block ends its life before the last checks.
        TPlatformGuard guard(QStringLiteral("torvak_P"), 1, argv);
        qCWarning(lcTestXcb, "could not connect to display :205");
        qCWarning(lcTestOther, "the deck is short");
        // Logged without a platform category, yet held: the guard must know it by its text.
        qCritical("Failed to create wl_display (No such file or directory)");
        // Of the three messages only the one from the foreign category has come through so far.
        QCOMPARE(logged.size(), 1);
        QCOMPARE(logged[0].Message, QStringLiteral("the deck is short"));
        guard.Release();
    }
    // One passed on earlier plus the two held. The held ones come out on release in the order they
    // were logged, after the one that overtook them.
    QCOMPARE(logged.size(), 3);
    QCOMPARE(logged[1].Category, QStringLiteral("qt.qpa.xcb"));
    QCOMPARE(logged[1].Message, QStringLiteral("could not connect to display :205"));
    QCOMPARE(logged[2].Type, QtCriticalMsg);
}

void TestTPlatformFailure::EndsWhereQtWouldHaveEnded_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QStringList>("messages");
    // Whether the program ends; -1 where Qt's versions read the variable each its own way.
    QTest::addColumn<int>("aborts");

    const QByteArray warnings("QT_FATAL_WARNINGS");
    const QByteArray criticals("QT_FATAL_CRITICALS");
    // The platform starts after what it said: the program ends on the guard's release.
    QTest::newRow("a warning held, warnings fatal") << warnings << QByteArray("1") << QStringList{NoX11Display} << 1;
    QTest::newRow("a critical held, criticals fatal") << criticals << QByteArray("1") << QStringList{NoWayland64} << 1;
    // The one message is a warning, which the criticals variable doesn't count, so the program
    // lives on.
    QTest::newRow("a warning held, criticals fatal") << criticals << QByteArray("1") << QStringList{NoX11Display} << 0;
    // A value that isn't a number still makes the first warning fatal.
    QTest::newRow("not a number") << warnings << QByteArray("yes") << QStringList{NoX11Display} << 1;
    // The second message is an info message, so just one warning is counted and the limit of 2
    // isn't reached. In the next row both are warnings and the second ends the program.
    QTest::newRow("one warning, the second fatal") << warnings << QByteArray("2") << QStringList{NoX11Display, X11NotLoaded} << 0;
    QTest::newRow("the second warning, fatal") << warnings << QByteArray("2") << QStringList{NoX11Display, NoX11Display} << 1;
    // At a message passed on, at once: after those held before it.
    QTest::newRow("a warning passed on") << warnings << QByteArray("2") << QStringList{NoX11Display, DeckShort} << 1;
    // No end is laid down for this row; the guarded run only has to end as Qt alone does.
    QTest::newRow("a negative number") << warnings << QByteArray("-1") << QStringList{NoX11Display} << -1;
}

// Run normally, this starts the same program twice for the row and compares the two ends. The
// children come back into this function with TORVAK_TEST_CHILD set and return from one of the
// branches below, so they never start children of their own.
void TestTPlatformFailure::EndsWhereQtWouldHaveEnded()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    QFETCH(QStringList, messages);
    QFETCH(int, aborts);

    // Qt aborts the process it ends: the row runs in a process of its own, this test's program,
    // once with the guard and once as Qt alone would have it.
    const QByteArray mode = qgetenv("TORVAK_TEST_CHILD");
    if (mode == "qt") {
        for (const QString &message : messages)
            Tell(message);
        return;
    }
    if (mode == "guard") {
        const char *argv[] = {"torvak_P"};
        TPlatformGuard guard(QStringLiteral("torvak_P"), 1, argv);
        for (const QString &message : messages)
            Tell(message);
        // The held messages are told here, and a fatal one among them ends the process here, so
        // the line below is printed only if the program survives.
        guard.Release();
        // Reads the variable from the environment after the release, so the parent can check that
        // it has its original value again.
        std::fprintf(stderr, "released, %s=%s\n", variable.constData(), qgetenv(variable.constData()).constData());
        return;
    }
    // Returns how the child ended, or nothing if it didn't start or finish within 30 seconds; the
    // output is filled in only when it finished.
    const auto run = [&](const QString &how, QString *output) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TORVAK_TEST_CHILD"), how);
        // An abort is what is due: no stack trace, no core.
        environment.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QTEST_DISABLE_CORE_DUMP"), QStringLiteral("1"));
        environment.insert(QString::fromLatin1(variable), QString::fromLatin1(value));
        child.setProcessEnvironment(environment);
        // Qt Test writes its log to standard output, while the "released" line goes to standard
        // error; merged, both can be searched in one text.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // "Function:tag" limits the child to this single row. It is passed as one argument without
        // a shell, so the spaces and commas in a tag do no harm.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("EndsWhereQtWouldHaveEnded:%1").arg(QString::fromLatin1(QTest::currentDataTag()))});
        if (!child.waitForFinished(30000))
            return std::optional<TEnd>();
        *output = QString::fromLocal8Bit(child.readAll());
        return std::optional<TEnd>({child.exitStatus(), child.exitCode()});
    };
    QString qtOutput;
    const std::optional<TEnd> qtEnd = run(QStringLiteral("qt"), &qtOutput);
    QVERIFY2(qtEnd, "Qt alone did not finish");
    // Qt Test's exit code is the number of failures, so 0 means that the child ran its row to the
    // end without one.
    const TEnd exited{QProcess::NormalExit, 0};
    // Taken from what Qt really did and not from the row, so it also holds for the row with -1.
    const bool qtAborts = *qtEnd != exited;
    if (aborts >= 0)
        QCOMPARE(*qtEnd, aborts == 1 ? QtFatalEnd : exited);
    QString output;
    const std::optional<TEnd> end = run(QStringLiteral("guard"), &output);
    QVERIFY2(end, "the guarded run did not finish");
    QCOMPARE(*end, *qtEnd);
    // Each message said, in its order, the released variable back for Qt.
    qsizetype from = 0;
    for (const QString &message : messages) {
        // Section 2 onwards is the text without type and category. The search starts after the
        // previous hit, which checks the order as well.
        from = output.indexOf(message.section(QLatin1Char('|'), 2), from);
        QVERIFY2(from >= 0, qPrintable(output));
        // Moves past the start of this hit, so a row with the same message twice needs it twice in
        // the output.
        ++from;
    }
    const QString released = QStringLiteral("released, %1=%2").arg(QString::fromLatin1(variable), QString::fromLatin1(value));
    // Exactly one of the two must be true: either Qt aborts and the line is missing, or it doesn't
    // and the line is there with the row's value.
    QVERIFY2(output.contains(released) != qtAborts, qPrintable(output));
}

// Needs only a QCoreApplication, so no real platform plugin is loaded in the parent or the
// children.
QTEST_GUILESS_MAIN(TestTPlatformFailure)
#include "test_tplatformfailure.moc"
