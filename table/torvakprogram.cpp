// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/torvakprogram.h"

#include "cards/cardstore.h"
#include "table/torvak.h"
#include "toolkit/controls/taccessible.h"
#include "toolkit/program/tapplication.h"
#include "toolkit/program/tcommandline.h"
#include "toolkit/program/tplatformfailure.h"
#include "toolkit/program/trunningsignal.h"
#include "toolkit/program/tusertext.h"

namespace {

constexpr const char *Usage =
    "Usage: torvak_P [QT-OPTION]...\n"
    "Five-card poker for two players at one screen.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "  -v, --version  print the name and version and exit\n"
    "\n"
#ifdef Q_OS_WIN
    "Qt's own options work as well, such as -platform NAME and -style STYLE.\n"
    "In the game, F1 shows the rules and the keys.\n";
#else
    "Qt's own options work as well, such as -platform NAME, -display DISPLAY\n"
    "and -style STYLE. In the game, F1 shows the rules and the keys.\n"
    "The manual page: man torvak_P\n";
#endif

// The caption of a message box that shows the above where no console does.
constexpr const char *Caption = "Torvak";

// Destroys the window, and with it its cards, when it goes out of scope.
struct TFormsGuard {
    ~TFormsGuard()
    {
        Application->DestroyForms();
        Form1 = nullptr;
    }
};

} // namespace

int TorvakProgram(int argc, char *argv[])
{
    // Answered before Qt looks for a display: these work in a terminal without one.
    const TCommandLine commandLine = ReadCommandLine(argc, argv);
    switch (commandLine.Action) {
    case TCommandLine::TAction::Help:
        WriteForUser(TUserStream::Output, QString::fromUtf8(Usage), QString::fromLatin1(Caption));
        return 0;
    case TCommandLine::TAction::Version:
        WriteForUser(TUserStream::Output, QStringLiteral("Torvak " TORVAK_VERSION "\n"), QString::fromLatin1(Caption));
        return 0;
    case TCommandLine::TAction::Error:
        WriteForUser(TUserStream::Error,
                     QStringLiteral("torvak_P: unknown option or argument '%1'\nTry 'torvak_P --help' for more information.\n")
                         .arg(commandLine.Unknown),
                     QString::fromLatin1(Caption));
        return 2;
    case TCommandLine::TAction::Run:
        break;
    }
    // The name the setup program looks for (packaging/windows/torvak.nsi).
    const TRunningSignal running(QStringLiteral("io.github.torvak.Torvak"));

    // The one id by which desktops find the menu entry, the icon and the software-centre
    // entry of the window's program.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.torvak.Torvak"));
    // Over ssh or with a mistyped -platform, one line that says so rather than Qt's advice
    // to reinstall and a core dump.
    TPlatformGuard platformGuard(QStringLiteral("torvak_P"), argc, argv);
    TApplication application(argc, argv);
    platformGuard.Release();
    TAccessible::SetApplicationName(QStringLiteral("Torvak"));
    return Application->Execute([] {
        // The card pictures exist before the first card is created and go only after the
        // window has taken its cards with it: the guard ends before the scope does.
        TCardBitmapsScope cardBitmaps;
        TFormsGuard forms;
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    });
}
