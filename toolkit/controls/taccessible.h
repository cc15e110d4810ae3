// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QString>

class QWidget;
class TGraphicControl;

// What a screen reader sees of a windowless control: what the control says of itself, and
// the actions it offers. Top-level forms are frames named by their caption.
class TAccessible : public QAccessibleWidget
{
public:
    explicit TAccessible(TGraphicControl *control);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

    // Makes Qt ask this class for every windowless control and every form, and name the
    // application by SetApplicationName. Idempotent.
    static void Install();

    // What a reader calls the application; without it, the executable's file name. Only
    // AT-SPI lists applications; on Windows the windows are named by their captions alone.
    static void SetApplicationName(const QString &name);

    // Has a screen reader say message once, wherever the focus is and without moving it.
    // From Qt 6.8 on this is the window's announcement. An older Qt knows none, and a reader
    // speaks only what changes where the focus is and what shows up to be read; there the
    // message shows on AT-SPI as a notification of the window, which a reader speaks with its
    // role word before it, and on Windows not at all. Does nothing while no reader listens.
    static void Announce(QWidget *window, const QString &message);

private:
    TGraphicControl *Control() const;
};
