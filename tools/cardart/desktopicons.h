// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

#include <utility>

// The icon for desktop menus: the window icon at the sizes of the hicolor theme, enlarged by
// whole factors so that its pixels stay sharp.
namespace DesktopIcons {

QList<std::pair<int, QImage>> Icons(const QImage &icon);
QByteArray PngFile(const QImage &picture);

} // namespace DesktopIcons
