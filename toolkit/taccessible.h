#pragma once

#include <QAccessibleWidget>
#include <QString>

class TGraphicControl;

// What a screen reader sees of a windowless control: the name the control gives of itself,
// and a press for the controls that react to a click.
class TAccessible : public QAccessibleWidget
{
public:
    explicit TAccessible(TGraphicControl *control);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    // Makes Qt ask this class for every windowless control. Idempotent.
    static void Install();
    // Tells a listening screen reader when the control's name is no longer what it said.
    static void NotifyNameChange(TGraphicControl *control, QString &lastName);

private:
    TGraphicControl *Control() const;
};
