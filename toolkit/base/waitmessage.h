// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Dispatches every pending event; when none is pending, first sleeps until one arrives or
// TimeoutMs have passed. Always dispatches at least once. It runs no event loop of its own,
// so a quit of the application doesn't end later waits; the quit itself may wake it once,
// so a caller waiting for a deadline reads its clock again.
void WaitMessage(int TimeoutMs);
