// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// Colours as the layout stores them: 0x00BBGGRR, or a system colour with the top bit set.
using TColor = qint32;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

inline constexpr TColor clWindow = TColor(0x80000005);
inline constexpr TColor clWindowText = TColor(0x80000008);
inline constexpr TColor clBtnFace = TColor(0x8000000F);
inline constexpr TColor clBtnText = TColor(0x80000012);

// System colours come from the application's palette.
QColor ColorToQColor(TColor color);
