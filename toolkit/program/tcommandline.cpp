// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/program/tcommandline.h"

#include <QByteArrayView>

#include <algorithm>
#include <array>

namespace {

// The options QGuiApplication, QApplication and the X11 platform read from the command
// line, each with one dash or two, and whether its value follows as the next argument.
struct TQtOption {
    // Stored without dashes and compared exactly, case included.
    QByteArrayView Name;
    bool TakesValue;
};

constexpr std::array QtOptions{
    TQtOption{"platform", true},
    TQtOption{"platformpluginpath", true},
    TQtOption{"platformtheme", true},
    TQtOption{"plugin", true},
    TQtOption{"qwindowgeometry", true},
    TQtOption{"qwindowicon", true},
    TQtOption{"qwindowtitle", true},
    TQtOption{"session", true},
    TQtOption{"display", true},
    TQtOption{"geometry", true},
    TQtOption{"name", true},
    TQtOption{"title", true},
    TQtOption{"visual", true},
    TQtOption{"style", true},
    TQtOption{"stylesheet", true},
    TQtOption{"qmljsdebugger", false},
    TQtOption{"dialogs", false},
    TQtOption{"fontengine", false},
    TQtOption{"reverse", false},
    TQtOption{"widgetcount", false},
    TQtOption{"sync", false},
    TQtOption{"nograb", false},
    TQtOption{"dograb", false},
    TQtOption{"testability", false},
};

// The result points into the constant table, so it stays valid; null means Qt has no such option
// here.
const TQtOption *QtOption(QByteArrayView name)
{
    const auto found = std::find_if(QtOptions.begin(), QtOptions.end(),
                                    [name](const TQtOption &option) { return option.Name == name; });
    return found == QtOptions.end() ? nullptr : &*found;
}

} // namespace

TCommandLine ReadCommandLine(int argc, const char *const argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        if (argument == "-h" || argument == "--help")
            return {TCommandLine::TAction::Help, {}};
        if (argument == "-v" || argument == "--version")
            return {TCommandLine::TAction::Version, {}};

        const TQtOption *option = nullptr;
        bool valueAttached = false;
        // The size is tested first because front() needs a character. An empty argument or a lone
        // "-" leaves option null and ends as Error.
        if (argument.size() > 1 && argument.front() == '-') {
            QByteArrayView name = argument.sliced(argument.startsWith("--") ? 2 : 1);
            const qsizetype equals = name.indexOf('=');
            // For "-platform=xcb" the name looked up is "platform" and the value is already used
            // up, so the next argument is judged on its own.
            valueAttached = equals >= 0;
            if (valueAttached)
                name = name.first(equals);
            option = QtOption(name);
        }
        if (!option)
            return {TCommandLine::TAction::Error, QString::fromLocal8Bit(argv[i])};
        // Steps over the value so that it isn't judged as an argument: in "-title -h" the "-h" is
        // the title, not a call for help. Where the value is missing at the end, i passes argc,
        // the loop stops and the result is still Run.
        if (option->TakesValue && !valueAttached)
            ++i;
    }
    // Each argument was an option of Qt's or the value of one, or there were none; the default
    // Action is Run.
    return {};
}
