// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// Named constants a form description may use where a property holds a number
// (colours, alignments, drag modes, font styles, ...).
void RegisterIdentifier(const QString &name, int value);
std::optional<int> IdentToInt(const QString &name);
