// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Windows API for the toolkit's Windows parts: without the min and max macros, which
// would stand in for std::min and std::max, and without the parts of it nothing here uses.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
