#include "toolkit/taccessible.h"

#include "toolkit/errorreport.h"
#include "toolkit/tgraphiccontrol.h"

namespace {

QAccessibleInterface *Factory(const QString &key, QObject *object)
{
    // Qt asks once for each class up the chain; the base classes are enough to answer.
    if (key == QLatin1String("TGraphicControl")) {
        if (auto *control = qobject_cast<TGraphicControl *>(object))
            return new TAccessible(control);
    } else if (key == QLatin1String("TForm")) {
        // A frame named by its caption, as for any top-level widget. Asked by the class name
        // alone, so that the form's own includes need not come back here.
        auto *form = qobject_cast<QWidget *>(object);
        if (form && form->isWindow())
            return new QAccessibleWidget(form, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

TAccessible::TAccessible(TGraphicControl *control)
    : QAccessibleWidget(control, QAccessible::Graphic)
{
    control->ReaderAttached();
}

TGraphicControl *TAccessible::Control() const
{
    return static_cast<TGraphicControl *>(widget());
}

QAccessible::Role TAccessible::role() const
{
    return Control()->AccessibleRole();
}

QAccessible::State TAccessible::state() const
{
    return Control()->AccessibleState(QAccessibleWidget::state());
}

QString TAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return Control()->AccessibleName();
    case QAccessible::Description:
        return Control()->AccessibleDescription();
    default:
        return QAccessibleWidget::text(t);
    }
}

QStringList TAccessible::actionNames() const
{
    return Control()->AccessibleActionNames();
}

void TAccessible::doAction(const QString &actionName)
{
    Guarded([this, &actionName] { Control()->DoAccessibleAction(actionName); });
}

QStringList TAccessible::keyBindingsForAction(const QString &actionName) const
{
    const QKeySequence key = Control()->Shortcut();
    if (actionName == QAccessibleActionInterface::pressAction() && !key.isEmpty())
        return {key.toString(QKeySequence::NativeText)};
    return {};
}

void TAccessible::Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed);
}
