// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/forms/tclassregistry.h"

#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/timage.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tshape.h"

#include <QHash>

namespace {

// Maps class names to the functions that create controls. Register, Unregister and Create all go
// through the one table held here, which is built on first use, so it already has its built-in
// entries when a class is registered during static initialization.
QHash<QString, TComponentFactory> &Classes()
{
    // The toolkit's own controls are always known; a static initializer in a static library
    // could be dropped by the linker.
    static QHash<QString, TComponentFactory> classes = {
        {QStringLiteral("TButton"), [](QWidget *parent) -> QWidget * { return new TButton(parent); }},
        {QStringLiteral("TImage"), [](QWidget *parent) -> QWidget * { return new TImage(parent); }},
        {QStringLiteral("TLabel"), [](QWidget *parent) -> QWidget * { return new TLabel(parent); }},
        {QStringLiteral("TShape"), [](QWidget *parent) -> QWidget * { return new TShape(parent); }},
    };
    return classes;
}

} // namespace

TComponentFactory TClassRegistry::Register(const QString &className, TComponentFactory factory)
{
    TComponentFactory &known = Classes()[className];
    // After the swap the parameter holds the previous factory. For a new name operator[] has just
    // inserted an empty one, so an empty one goes back.
    std::swap(known, factory);
    return factory;
}

void TClassRegistry::Unregister(const QString &className)
{
    Classes().remove(className);
}

QWidget *TClassRegistry::Create(const QString &className, QWidget *parent)
{
    const auto found = Classes().constFind(className);
    return found == Classes().constEnd() ? nullptr : (*found)(parent);
}
