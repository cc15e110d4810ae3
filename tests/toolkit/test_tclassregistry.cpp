// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fixtures/tfactoryinplace.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/forms/tclassregistry.h"

#include <QTest>
#include <QWidget>

#include <memory>

// Checks that a class name in the registry stands for one factory at a time, and that a replaced
// factory can be had back. Both tests see the registry through MadeBy, which has a control made
// and reads its maker's name off it. The registry is shared by the tests, so each has to leave
// TTestControl unregistered: the first removes it by hand, the second by the scopes of its
// TFactoryInPlace objects.
class TestTClassRegistry : public QObject
{
    Q_OBJECT

private slots:
    void ASecondRegistrationReplaces();
    void AFactoryInPlaceGivesBackThePreviousOne();
};

namespace {

// A factory that says which one made the control, through its object name.
TComponentFactory Named(const char *name)
{
    // Captures the pointer, not the characters: name has to outlive the factory, as string
    // literals do.
    return [name](QWidget *parent) {
        auto *widget = new QWidget(parent);
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
}

// What the registry makes of className now: the maker's name, "" when the class is unknown.
QString MadeBy(const QString &className)
{
    QWidget parent;
    QWidget *made = TClassRegistry::Create(className, &parent);
    // The name is copied out before parent goes and deletes the control with it.
    return made ? made->objectName() : QString();
}

const QString TestClass = QStringLiteral("TTestControl");

} // namespace

void TestTClassRegistry::ASecondRegistrationReplaces()
{
    QCOMPARE(MadeBy(TestClass), QString());
    QVERIFY(!TClassRegistry::Register(TestClass, Named("first")));
    QCOMPARE(MadeBy(TestClass), QStringLiteral("first"));
    // Register hands back the factory it displaces, still callable; for a new name that is an
    // empty one, false above.
    const TComponentFactory replaced = TClassRegistry::Register(TestClass, Named("second"));
    QCOMPARE(MadeBy(TestClass), QStringLiteral("second"));
    QWidget parent;
    QCOMPARE(replaced(&parent)->objectName(), QStringLiteral("first"));
    TClassRegistry::Unregister(TestClass);
    QCOMPARE(MadeBy(TestClass), QString());
}

void TestTClassRegistry::AFactoryInPlaceGivesBackThePreviousOne()
{
    {
        const TFactoryInPlace outer(TestClass, Named("outer"));
        {
            const TFactoryInPlace inner(TestClass, Named("inner"));
            QCOMPARE(MadeBy(TestClass), QStringLiteral("inner"));
        }
        QCOMPARE(MadeBy(TestClass), QStringLiteral("outer"));
    }
    QCOMPARE(MadeBy(TestClass), QString());

    // The toolkit's own classes come back too.
    {
        const TFactoryInPlace label(QStringLiteral("TLabel"), Named("test's"));
        QCOMPARE(MadeBy(QStringLiteral("TLabel")), QStringLiteral("test's"));
    }
    // A plain QWidget from the test's factory would fail this cast.
    QWidget parent;
    QVERIFY(qobject_cast<TLabel *>(TClassRegistry::Create(QStringLiteral("TLabel"), &parent)));
}

QTEST_MAIN(TestTClassRegistry)
#include "test_tclassregistry.moc"
