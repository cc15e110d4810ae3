// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/program/tusertext.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include "toolkit/base/windowsapi.h"
#endif

namespace {

void WriteToStream(TUserStream stream, const QString &text)
{
    std::FILE *file = stream == TUserStream::Output ? stdout : stderr;
    std::fputs(text.toLocal8Bit().constData(), file);
    std::fflush(file);
}

#ifdef Q_OS_WIN
// The handle a caller gave the program for the stream, if it leads anywhere.
bool Redirected(TUserStream stream)
{
    const HANDLE handle = GetStdHandle(stream == TUserStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

bool WriteToParentConsole(const QString &text)
{
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return false;
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    bool written = false;
    if (console != INVALID_HANDLE_VALUE) {
        // The console didn't wait for a program without a console of its own: its prompt stands
        // on the last line already, and the text begins below it.
        const QString shown = QLatin1Char('\n') + QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        DWORD done = 0;
        written = WriteConsoleW(console, reinterpret_cast<const wchar_t *>(shown.utf16()), DWORD(shown.size()), &done, nullptr);
        CloseHandle(console);
    }
    FreeConsole();
    return written;
}
#endif

} // namespace

void WriteForUser(TUserStream stream, const QString &text, const QString &caption)
{
#ifdef Q_OS_WIN
    if (Redirected(stream)) {
        WriteToStream(stream, text);
        return;
    }
    if (WriteToParentConsole(text))
        return;
    const UINT sign = stream == TUserStream::Error ? MB_ICONERROR : MB_ICONINFORMATION;
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.trimmed().utf16()), reinterpret_cast<const wchar_t *>(caption.utf16()),
                MB_OK | sign);
#else
    Q_UNUSED(caption);
    WriteToStream(stream, text);
#endif
}
