// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

// What a screen reader gets for a control; a control without an interface ends the test.
inline QAccessibleInterface *Interface(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", object->metaObject()->className());
    return iface;
}

inline QString NameOf(QObject *object)
{
    return Interface(object)->text(QAccessible::Name);
}
