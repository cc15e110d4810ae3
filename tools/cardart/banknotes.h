// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// Stylised stake notes of our own: a bridge, a map of Europe and the value.
namespace Banknotes {

QImage Note100();
QImage Note200();

} // namespace Banknotes
