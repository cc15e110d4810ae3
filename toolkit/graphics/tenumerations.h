// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// The enumerations and sets of the controls' properties. Registered by name, so that a form
// description says "Align = alClient" or "Font.Style = [fsBold]", and the reader takes a
// name only for a property of its own type.
namespace Toolkit {
Q_NAMESPACE

// Where a form sits in its parent; alClient fills it.
enum TAlign {
    alNone,
    alTop,
    alBottom,
    alLeft,
    alRight,
    alClient
};
Q_ENUM_NS(TAlign)

// Whether a press on a control starts dragging it by itself.
enum TDragMode {
    dmManual,
    dmAutomatic
};
Q_ENUM_NS(TDragMode)

// The standard mouse pointers, numbered as layouts store them.
enum TCursor {
    crDefault = 0,
    crArrow = -2,
    crDrag = -12,
    crNoDrop = -13,
    crHandPoint = -21
};
Q_ENUM_NS(TCursor)

enum TBrushStyle {
    bsSolid,
    bsClear
};
Q_ENUM_NS(TBrushStyle)

enum TFontStyle {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8
};
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_FLAG_NS(TFontStyles)

} // namespace Toolkit

Q_DECLARE_OPERATORS_FOR_FLAGS(Toolkit::TFontStyles)

using Toolkit::TAlign;
using enum Toolkit::TAlign;
using Toolkit::TDragMode;
using enum Toolkit::TDragMode;
using Toolkit::TCursor;
using enum Toolkit::TCursor;
using Toolkit::TBrushStyle;
using enum Toolkit::TBrushStyle;
using Toolkit::TFontStyle;
using Toolkit::TFontStyles;
using enum Toolkit::TFontStyle;
