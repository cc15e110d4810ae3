#pragma once

// Dispatches every pending event; when none is pending, first sleeps until one arrives or
// TimeoutMs have passed. Always dispatches at least once. It runs no event loop of its own,
// so a quit of the application can't cut it short.
void WaitMessage(int TimeoutMs);
