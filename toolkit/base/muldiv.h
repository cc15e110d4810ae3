// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// a * b / c rounded to the nearest integer, halves away from zero, with a 64-bit
// intermediate product. Returns -1 when c is 0 or the result doesn't fit, as the
// platform function of that name does.
int MulDiv(int a, int b, int c);
