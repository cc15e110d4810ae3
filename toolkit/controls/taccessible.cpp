// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/taccessible.h"

#include "toolkit/base/errorreport.h"
#include "toolkit/controls/tgraphiccontrol.h"

#include <QAccessibleObject>
#include <QCoreApplication>
#include <QWidget>

// What only AT-SPI, the readers' bus on Linux, needs: the application as an object of the
// tree, and before Qt 6.8 a stand-in for announcements. On Windows, UI Automation knows
// the windows alone and no application, and before Qt 6.8 has nothing to announce with.
#if QT_CONFIG(accessibility_atspi_bridge)
#define TORVAK_ATSPI 1
#else
#define TORVAK_ATSPI 0
#endif

namespace {

QString &StoredApplicationName()
{
    static QString name;
    return name;
}

#if TORVAK_ATSPI
// The application as a reader lists it: by the name it was given, not by the file name Qt
// uses, which is also the window class on X11 and so can't simply be changed.
class TAccessibleApplication : public QAccessibleApplication
{
public:
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && !StoredApplicationName().isEmpty())
            return StoredApplicationName();
        return QAccessibleApplication::text(t);
    }
};
#endif

#if TORVAK_ATSPI && QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// A message to be spoken: a notification of no size, child of the window for its place in
// the path a reader shows, but not one of the window's children in the tree, so that a walk
// of the table never meets it.
class TAnnouncement : public QAccessibleObject
{
public:
    TAnnouncement(QObject *holder, const QString &message)
        : QAccessibleObject(holder)
        , FMessage(message)
    {
    }

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? FMessage : QString(); }

private:
    const QString FMessage;
};

// Messages kept alive after they were sent, for a reader that asks for the name only when
// it gets to the event: a few moves in quick succession must each still be there.
constexpr int KeptAnnouncements = 8;
QString AnnouncementHolderName()
{
    return QStringLiteral("TAccessible announcement");
}
#endif

QAccessibleInterface *Factory(const QString &key, QObject *object)
{
#if TORVAK_ATSPI
    // Asked before Qt makes its own for the application.
    if (object == QCoreApplication::instance())
        return new TAccessibleApplication;
#endif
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

void TAccessible::SetApplicationName(const QString &name)
{
    StoredApplicationName() = name;
}

void TAccessible::Announce(QWidget *window, const QString &message)
{
    if (!window || message.isEmpty() || !QAccessible::isActive())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(window, message);
    QAccessible::updateAccessibility(&announcement);
#elif TORVAK_ATSPI
    // One object for each message, never renamed: a reader skips a second show of the same
    // object that comes before it has handled the first, and reads the name late.
    const QList<QObject *> kept = window->findChildren<QObject *>(AnnouncementHolderName(), Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i + KeptAnnouncements <= kept.size(); ++i)
        delete kept[i];
    auto *holder = new QObject(window);
    holder->setObjectName(AnnouncementHolderName());
    auto *iface = new TAnnouncement(holder, message);
    QAccessible::registerAccessibleInterface(iface);
    QAccessibleEvent shown(iface, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

void TAccessible::Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed);
}
