// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/base/errorreport.h"

#include "toolkit/base/exception.h"

namespace {

// Built on first use, so it is ready even for static initialisers in other files.
TErrorReport &CurrentReport()
{
    static TErrorReport report;
    return report;
}

} // namespace

void SetErrorReport(TErrorReport report)
{
    CurrentReport() = std::move(report);
}

void ReportError(const QString &message)
{
    if (!CurrentReport())
        qFatal("%s", qPrintable(message)); // no application object to show it
    CurrentReport()(message);
}

QString ExceptionMessage(const std::exception &error)
{
    // what() is UTF-8 here, which fromLocal8Bit would garble where the local encoding differs, so
    // the QString is taken directly.
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        return own->Message();
    return QString::fromLocal8Bit(error.what());
}
