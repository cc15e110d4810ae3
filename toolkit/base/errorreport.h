// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <exception>
#include <functional>

// Where an exception that leaves our code at the edge to Qt goes. The application object
// sets it to its error box. Qt lets no exception pass through its frames: one thrown from
// code Qt calls and not caught there is undefined behaviour.
using TErrorReport = std::function<void(const QString &message)>;
void SetErrorReport(TErrorReport report);
void ReportError(const QString &message);

// The message the error box shows for an exception.
QString ExceptionMessage(const std::exception &error);

// Runs code that Qt calls (an event, a paint, a signal, a posted call) and stops every
// exception there: report gets its message. False when one was stopped.
template <class TAction, class TReport = void (*)(const QString &)>
bool Guarded(TAction &&action, TReport &&report = ReportError) noexcept
{
    try {
        std::forward<TAction>(action)();
        return true;
    } catch (const std::exception &error) {
        report(ExceptionMessage(error));
    } catch (...) {
        report(QStringLiteral("Unknown exception"));
    }
    return false;
}
