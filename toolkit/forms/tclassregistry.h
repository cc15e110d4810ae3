// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QWidget;

using TComponentFactory = std::function<QWidget *(QWidget *parent)>;

// The classes a form description may name, each with the way to create one.
class TClassRegistry
{
public:
    // Registering a class again replaces its factory. Returns the factory replaced, empty
    // when the class was unknown, so that one put in place for a while can be taken back.
    static TComponentFactory Register(const QString &className, TComponentFactory factory);

    // Forgets a class.
    static void Unregister(const QString &className);

    template <class T>
    static void Register()
    {
        Register(QString::fromLatin1(T::staticMetaObject.className()), [](QWidget *parent) { return new T(parent); });
    }

    // A new control of that class on parent, or nullptr when the class is unknown.
    static QWidget *Create(const QString &className, QWidget *parent);
};
