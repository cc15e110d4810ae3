// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/base/logging.h"

// Defines the category once; files that include the header share it.
Q_LOGGING_CATEGORY(lcTorvak, "torvak")
