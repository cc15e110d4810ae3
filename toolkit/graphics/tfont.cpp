// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/graphics/tfont.h"

#include "toolkit/base/muldiv.h"

#include <QFontDatabase>

namespace {

// The layout's font is Windows' own: on Windows the system's "MS Sans Serif" is taken,
// elsewhere (Linux, or Qt's headless platform reading a font folder) the font we ship stands in.
void InstallSubstitutions()
{
    static const bool installed = [] {
        SubstituteWhereMissing(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

void SubstituteWhereMissing(const QString &family, const QString &substitute)
{
    // For a family the system has, a substitute would draw only the letters the family lacks
    // (none that the game shows), but with one Qt lists the fallbacks of every font the system
    // has, each read from its file, before the first text is measured: on Windows, where the
    // layout's font is there, that was all of the system's fonts at every start.
    if (QFontDatabase::families().contains(family, Qt::CaseInsensitive))
        return;
    QFont::insertSubstitution(family, substitute);
}

TFont::TFont(QObject *parent)
    : QObject(parent)
{
}

void TFont::SetCharset(int value)
{
    if (value == FCharset)
        return;
    FCharset = value;
    Changed();
}

void TFont::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    Changed();
}

void TFont::SetHeight(int value)
{
    if (value == FHeight)
        return;
    FHeight = value;
    Changed();
}

void TFont::SetName(const QString &value)
{
    if (value == FName)
        return;
    FName = value;
    Changed();
}

int TFont::Size() const
{
    return -MulDiv(FHeight, 72, FPixelsPerInch);
}

void TFont::SetSize(int value)
{
    SetHeight(-MulDiv(value, FPixelsPerInch, 72));
}

void TFont::SetStyle(TFontStyles value)
{
    if (value == FStyle)
        return;
    FStyle = value;
    Changed();
}

void TFont::ScaleSize(int m, int d)
{
    SetSize(MulDiv(Size(), m, d));
}

void TFont::Assign(const TFont &source)
{
    FCharset = source.FCharset;
    FColor = source.FColor;
    FHeight = source.FHeight;
    FName = source.FName;
    FStyle = source.FStyle;
    FPixelsPerInch = source.FPixelsPerInch;
    Changed();
}

QFont TFont::ToQFont() const
{
    InstallSubstitutions();
    QFont font(FName);
    // A positive height includes the internal leading; Qt's pixel size never does.
    font.setPixelSize(qMax(1, FHeight < 0 ? -FHeight : FHeight * 4 / 5));
    font.setBold(FStyle.testFlag(fsBold));
    font.setItalic(FStyle.testFlag(fsItalic));
    font.setUnderline(FStyle.testFlag(fsUnderline));
    font.setStrikeOut(FStyle.testFlag(fsStrikeOut));
    return font;
}

void TFont::Changed()
{
    if (OnChange)
        OnChange();
}
