// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// The program's own warnings, apart from Qt's: QT_LOGGING_RULES="torvak.warning=false" quiets
// them alone.
Q_DECLARE_LOGGING_CATEGORY(lcTorvak)
