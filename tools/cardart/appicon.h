// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The window icon: two fanned cards on the green of the table.
namespace AppIcon {

QImage Icon();

} // namespace AppIcon
