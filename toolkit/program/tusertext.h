// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where a program's text before any window (its usage, its version, a wrong argument) goes
// so that the user who started it reads it.
enum class TUserStream {
    Output,
    Error
};

// Where the standard stream leads somewhere (a terminal, a pipe, a file), there. A Windows
// program without a console of its own has nowhere to write: it writes to the console it was
// started from, and started from none (a shortcut, Explorer), it shows the text in a message
// box with caption as its title, an error's with the error sign.
void WriteForUser(TUserStream stream, const QString &text, const QString &caption);
