// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// While it lives, the program says that it runs. On Windows it holds the mutexes Global\NAME
// and Local\NAME, which a setup program looks for before it replaces or removes files that
// Windows keeps open while the program runs; the local one is there where another account's
// program holds the global. Elsewhere it does nothing.
class TRunningSignal
{
public:
    explicit TRunningSignal(const QString &name);
    ~TRunningSignal();
    TRunningSignal(const TRunningSignal &) = delete;
    TRunningSignal &operator=(const TRunningSignal &) = delete;

private:
#ifdef Q_OS_WIN
    void *Global = nullptr;
    void *Local = nullptr;
#endif
};
