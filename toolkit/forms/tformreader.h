// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class TForm;

// Reads a form description into a form:
//
//   object Form1: TForm1
//     Caption = "Title"
//     Font.Height = -11
//     OnCreate = FormCreate
//     object Label1: TLabel
//       Left = 80
//     end
//   end
//
// Controls are created in the order they stand, owned by the form; every property is
// written through its setter in the order it is stored; an event names a handler of the
// form. Values are integers (decimal ones within 32 bits signed, $ hexadecimal ones within 32
// bits unsigned), "strings" (\n, \" and \\ escaped), identifiers (true, false,
// handler, colour and enumeration names) and sets such as [fsBold]. An enumerated property
// takes only a name of its own enumeration, a set only names of its own; colour names go to
// plain numbers only. Blank lines and lines starting with # are skipped. Any fault raises
// Exception naming the line, and so does a field the form publishes that no control of the
// description fills. The form finishes loading after the last line (TForm::FinishLoading),
// OnCreate last.
void ReadForm(TForm &form, const QString &text, const QString &source);

// The same from the description named after the form's class (":/forms/TFORM1" for TForm1).
void ReadFormFromResource(TForm &form);
