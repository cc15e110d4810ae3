// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/base/muldiv.h"

#include <QtGlobal>

#include <limits>

// Divides magnitudes and puts the sign back last, so that adding half the divisor rounds both
// signs alike: -7 * 1 / 2 gives (7 + 1) / 2 = 4, returned as -4.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const qint64 product = qint64(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const qint64 magnitude = product < 0 ? -product : product;
    const qint64 divisor = c < 0 ? -qint64(c) : qint64(c);
    const qint64 quotient = (magnitude + divisor / 2) / divisor;
    if (quotient > std::numeric_limits<int>::max())
        return -1;
    return int(negative ? -quotient : quotient);
}
