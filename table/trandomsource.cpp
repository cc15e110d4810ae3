// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/trandomsource.h"

#include <QDateTime>

int TRandomSource::Random(int Range)
{
    FSeed = FSeed * 134775813u + 1u;
    // The high word of the 64-bit product spreads the state evenly over the range.
    return int((quint64(FSeed) * quint32(Range)) >> 32);
}

quint32 TRandomSource::SeedAt(const QDateTime &Now)
{
    return quint32(Now.toUTC().time().msecsSinceStartOfDay());
}

quint32 TRandomSource::ClockSeed()
{
    return SeedAt(QDateTime::currentDateTime());
}
