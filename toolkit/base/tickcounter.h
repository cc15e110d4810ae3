// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <functional>

// Milliseconds since its first call, 32 bits wide: it wraps to 0 after 49.7 days, so
// differences are taken modulo 2^32. Only differences mean anything.
quint32 GetTickCount();

// Where code that measures time reads it; tests put a clock of their own in.
using TTickCounter = std::function<quint32()>;
