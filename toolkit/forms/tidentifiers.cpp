// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/forms/tidentifiers.h"

#include "toolkit/graphics/tcolor.h"
#include "toolkit/graphics/tfont.h"

#include <QHash>

namespace {

// Turns the constant names of form descriptions into numbers through one hash table. IdentToInt
// searches the table that Identifiers() hands out by reference and returns a copy of the number,
// or nothing for a name not listed.
const QHash<QString, int> &Identifiers()
{
    // Filled on the first call and kept until the program ends, so later lookups don't build it
    // again.
    static const QHash<QString, int> identifiers = {
        {QStringLiteral("clBlack"), clBlack},
        {QStringLiteral("clMaroon"), clMaroon},
        {QStringLiteral("clGreen"), clGreen},
        {QStringLiteral("clOlive"), clOlive},
        {QStringLiteral("clNavy"), clNavy},
        {QStringLiteral("clPurple"), clPurple},
        {QStringLiteral("clTeal"), clTeal},
        {QStringLiteral("clGray"), clGray},
        {QStringLiteral("clSilver"), clSilver},
        {QStringLiteral("clRed"), clRed},
        {QStringLiteral("clLime"), clLime},
        {QStringLiteral("clYellow"), clYellow},
        {QStringLiteral("clBlue"), clBlue},
        {QStringLiteral("clFuchsia"), clFuchsia},
        {QStringLiteral("clAqua"), clAqua},
        {QStringLiteral("clWhite"), clWhite},
        {QStringLiteral("clWindow"), clWindow},
        {QStringLiteral("clWindowText"), clWindowText},
        {QStringLiteral("clBtnFace"), clBtnFace},
        {QStringLiteral("clBtnText"), clBtnText},
        {QStringLiteral("DEFAULT_CHARSET"), DEFAULT_CHARSET},
    };
    return identifiers;
}

} // namespace

std::optional<int> IdentToInt(const QString &name)
{
    const auto found = Identifiers().constFind(name);
    // Names match exactly, case included: "clRed" is found, while "clred" gives nullopt, which a
    // caller can tell from any real number.
    if (found == Identifiers().constEnd())
        return std::nullopt;
    return *found;
}
