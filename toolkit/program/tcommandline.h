// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the command line asks of a program before any window exists: to run, to print its
// usage or version, or nothing it understands. Qt's own options (-platform, -display,
// -style, …) are let through with their values for the application object to take.
struct TCommandLine {
    enum class TAction {
        Run,
        Help,
        Version,
        Error
    };
    TAction Action = TAction::Run;
    // With Error: the argument that was not understood.
    QString Unknown;
};

// Reads argv[1] onwards, up to the first argument that decides: -h or --help, -v or
// --version, or one not understood (an option Qt doesn't take, or a plain argument).
TCommandLine ReadCommandLine(int argc, const char *const argv[]);
