// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/desktop/tscreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
// Answers questions about the primary screen through one shared object: a set override comes
// first, then Qt's screen, and last a fixed 1024 by 768 when Qt has none.
TScreen TheScreen;
} // namespace

TScreen *Screen = &TheScreen;

int TScreen::Width() const
{
    if (FWidthOverride)
        return *FWidthOverride;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 1024;
}

QRect TScreen::WorkArea() const
{
    if (FWorkAreaOverride)
        return *FWorkAreaOverride;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}
