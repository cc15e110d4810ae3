// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace Cards {
Q_NAMESPACE

// Which of its three pictures a card shows. Registered by name so that a form
// description can say "Show = soBack".
enum TShowOption : quint8 {
    soFace = 0,
    soTool = 1,
    soBack = 2
};
Q_ENUM_NS(TShowOption)

} // namespace Cards

using Cards::TShowOption;
using enum Cards::TShowOption;
