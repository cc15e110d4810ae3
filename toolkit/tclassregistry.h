#pragma once

#include <QString>

#include <functional>

class QWidget;

using TComponentFactory = std::function<QWidget *(QWidget *parent)>;

// The classes a form description may name, each with the way to create one.
class TClassRegistry
{
public:
    // A class keeps the factory it was first registered with, so a test can put its own in
    // place before the form registers the real one.
    static void Register(const QString &className, TComponentFactory factory);

    // Forgets a class, so that a factory a test put in place doesn't outlive what it uses.
    static void Unregister(const QString &className);

    template <class T>
    static void Register()
    {
        Register(QString::fromLatin1(T::staticMetaObject.className()), [](QWidget *parent) { return new T(parent); });
    }

    // A new control of that class on parent, or nullptr when the class is unknown.
    static QWidget *Create(const QString &className, QWidget *parent);
};
