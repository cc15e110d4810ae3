// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/torvak.h"
#include "table/torvakprogram.h"

// Registers the card class before TorvakProgram creates the window that needs it.
int main(int argc, char *argv[])
{
    RegisterFormClasses();
    return TorvakProgram(argc, argv);
}
