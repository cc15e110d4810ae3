// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/program/trunningsignal.h"

#ifdef Q_OS_WIN
#include "toolkit/base/windowsapi.h"
#endif

TRunningSignal::TRunningSignal([[maybe_unused]] const QString &name)
{
#ifdef Q_OS_WIN
    // FALSE asks for no ownership: the mutex only has to exist, and it does while a handle to it
    // is open. A call that fails leaves null, which the destructor skips.
    Global = CreateMutexW(nullptr, FALSE, (QStringLiteral("Global\\") + name).toStdWString().c_str());
    Local = CreateMutexW(nullptr, FALSE, (QStringLiteral("Local\\") + name).toStdWString().c_str());
#endif
}

TRunningSignal::~TRunningSignal()
{
#ifdef Q_OS_WIN
    for (void *handle : {Global, Local})
        if (handle)
            CloseHandle(handle);
#endif
}
