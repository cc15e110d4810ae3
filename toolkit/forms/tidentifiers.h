// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// Named constants a form description may use where a property holds a plain number: colours
// and character sets. The names of an enumeration or a set belong to its own type.
std::optional<int> IdentToInt(const QString &name);
