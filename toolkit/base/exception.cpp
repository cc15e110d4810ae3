// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/base/exception.h"

// Keeps the UTF-8 bytes as well, so what() can return a pointer into them.
Exception::Exception(const QString &message)
    : FMessage(message)
    , FUtf8(message.toUtf8())
{
}
