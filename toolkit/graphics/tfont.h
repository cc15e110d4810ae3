// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/graphics/tcolor.h"
#include "toolkit/graphics/tenumerations.h"

#include <QFont>
#include <QObject>
#include <QString>

#include <functional>

// A character set is a plain number; the layout names only this one.
inline constexpr int DEFAULT_CHARSET = 1;

// Qt draws substitute wherever family is asked for, unless the system has that family.
void SubstituteWhereMissing(const QString &family, const QString &substitute);

// A font as the layout describes it. Height is in pixels, negative for the character
// height without internal leading (the usual case); Size is in points at PixelsPerInch.
class TFont : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Charset READ Charset WRITE SetCharset)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(Toolkit::TFontStyles Style READ Style WRITE SetStyle)

public:
    explicit TFont(QObject *parent = nullptr);

    int Charset() const { return FCharset; }
    void SetCharset(int value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    int Height() const { return FHeight; }
    void SetHeight(int value);
    QString Name() const { return FName; }
    void SetName(const QString &value);
    int Size() const;
    void SetSize(int value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value);

    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value) { FPixelsPerInch = value; }

    // Scales the point size by m / d, as a layout's proportional rescaling does.
    void ScaleSize(int m, int d);
    void Assign(const TFont &source);
    // Every attribute set, so that a widget given this font inherits nothing of its parent's.
    QFont ToQFont() const;

    std::function<void()> OnChange;

private:
    void Changed();

    int FCharset = DEFAULT_CHARSET;
    TColor FColor = clWindowText;
    int FHeight = -11;
    QString FName = QStringLiteral("MS Sans Serif");
    TFontStyles FStyle;
    int FPixelsPerInch = 96;
};
