// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program torvak_P: start-up, the message loop until the window is closed, shutdown.
// Returns the exit code.
int TorvakProgram(int argc, char *argv[]);
