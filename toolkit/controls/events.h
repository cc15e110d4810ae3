// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaType>
#include <QObject>

#include <functional>

// Event links of the controls. A form description binds them by handler name.
using TNotifyEvent = std::function<void(QObject *Sender)>;

enum class TMouseButton {
    mbLeft,
    mbRight,
    mbMiddle
};
using TMouseEvent = std::function<void(QObject *Sender, TMouseButton Button, int X, int Y)>;
using TMouseMoveEvent = std::function<void(QObject *Sender, int X, int Y)>;

Q_DECLARE_METATYPE(TNotifyEvent)
