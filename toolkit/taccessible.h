#pragma once

#include <QAccessibleWidget>
#include <QString>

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

    // Makes Qt ask this class for every windowless control and every form. Idempotent.
    static void Install();

private:
    TGraphicControl *Control() const;
};
