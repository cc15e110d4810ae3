// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/base/exception.h"

// Raised by the card unit only, always with one of its fixed messages.
class EPlayingCard : public Exception
{
public:
    using Exception::Exception;
};
