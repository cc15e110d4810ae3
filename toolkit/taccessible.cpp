#include "taccessible.h"

#include "errorreport.h"
#include "tlabel.h"
#include "tshape.h"

namespace {

QAccessibleInterface *Factory(const QString &key, QObject *object)
{
    // Qt asks once for each class up the chain; the base class is enough to answer.
    if (key != QLatin1String("TGraphicControl"))
        return nullptr;
    if (auto *control = qobject_cast<TGraphicControl *>(object))
        return new TAccessible(control);
    return nullptr;
}

QString PressAction()
{
    return QAccessibleActionInterface::pressAction();
}

} // namespace

TAccessible::TAccessible(TGraphicControl *control)
    : QAccessibleWidget(control, QAccessible::Graphic)
{
}

TGraphicControl *TAccessible::Control() const
{
    return static_cast<TGraphicControl *>(widget());
}

QAccessible::Role TAccessible::role() const
{
    const TGraphicControl *control = Control();
    if (control->OnClick())
        return QAccessible::Button;
    if (qobject_cast<const TLabel *>(control))
        return QAccessible::StaticText;
    if (qobject_cast<const TShape *>(control))
        return QAccessible::Separator;
    return QAccessible::Graphic;
}

QString TAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return Control()->AccessibleName();
    return QAccessibleWidget::text(t);
}

QStringList TAccessible::actionNames() const
{
    if (Control()->OnClick() && Control()->isEnabled())
        return {PressAction()};
    return {};
}

void TAccessible::doAction(const QString &actionName)
{
    if (actionName == PressAction() && actionNames().contains(actionName))
        Guarded([this] { Control()->Click(); });
}

void TAccessible::Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void TAccessible::NotifyNameChange(TGraphicControl *control, QString &lastName)
{
    if (!QAccessible::isActive())
        return;
    QString name = control->AccessibleName();
    if (name == lastName)
        return;
    lastName = std::move(name);
    QAccessibleEvent event(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}
