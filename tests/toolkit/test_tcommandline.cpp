// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/program/tcommandline.h"

#include <QStringList>
#include <QTest>

#include <vector>

using TAction = TCommandLine::TAction;
// The test table stores its columns by metatype, so the enumeration has to be declared as one
// before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(TAction)

class TestTCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void Reads_data();
    void Reads();
};

// Each row holds the arguments after the program's name, the action expected and the argument
// reported as unknown, which is empty unless the action is Error.
void TestTCommandLine::Reads_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<TAction>("action");
    QTest::addColumn<QString>("unknown");

    QTest::newRow("nothing") << QStringList{} << TAction::Run << "";
    QTest::newRow("help") << QStringList{"--help"} << TAction::Help << "";
    QTest::newRow("short help") << QStringList{"-h"} << TAction::Help << "";
    QTest::newRow("version") << QStringList{"--version"} << TAction::Version << "";
    QTest::newRow("short version") << QStringList{"-v"} << TAction::Version << "";
    // Reading stops at the first argument that decides, so the later --help changes nothing.
    QTest::newRow("first decides") << QStringList{"--version", "--help"} << TAction::Version << "";
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << TAction::Error << "--frobnicate";
    QTest::newRow("unknown before help") << QStringList{"-x", "--help"} << TAction::Error << "-x";
    QTest::newRow("plain argument") << QStringList{"game.sav"} << TAction::Error << "game.sav";
    QTest::newRow("help as a prefix") << QStringList{"--helpme"} << TAction::Error << "--helpme";
    QTest::newRow("lone dash") << QStringList{"-"} << TAction::Error << "-";
    // Qt's own, with their values: a value is never read as an option of ours.
    QTest::newRow("platform") << QStringList{"-platform", "offscreen"} << TAction::Run << "";
    QTest::newRow("platform, two dashes") << QStringList{"--platform", "wayland"} << TAction::Run << "";
    // Here --help is the value of -display and is passed over, so the result is Run, not Help.
    QTest::newRow("display's value") << QStringList{"-display", "--help"} << TAction::Run << "";
    QTest::newRow("style attached") << QStringList{"-style=Fusion", "-reverse"} << TAction::Run << "";
    QTest::newRow("style apart") << QStringList{"-style", "Fusion"} << TAction::Run << "";
    QTest::newRow("flag takes no value") << QStringList{"-reverse", "--version"} << TAction::Version << "";
    QTest::newRow("then unknown") << QStringList{"-platform", "xcb", "--what"} << TAction::Error << "--what";
    // With nothing left to skip, the reader has to stop at the count instead of stepping past it.
    QTest::newRow("value missing") << QStringList{"-platform"} << TAction::Run << "";
}

void TestTCommandLine::Reads()
{
    QFETCH(QStringList, arguments);
    QFETCH(TAction, action);
    QFETCH(QString, unknown);

    // The program's name takes argv[0], so the row without arguments still passes a count of 1.
    std::vector<QByteArray> bytes{"torvak_P"};
    for (const QString &argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    // These pointers lead into bytes, which has to stay alive and unchanged until the reading is
    // done.
    std::vector<const char *> argv;
    for (const QByteArray &argument : bytes)
        argv.push_back(argument.constData());

    // Unlike main's, this argv has no null pointer at its end.
    const TCommandLine read = ReadCommandLine(int(argv.size()), argv.data());
    QCOMPARE(read.Action, action);
    QCOMPARE(read.Unknown, unknown);
}

// No application object is created, so the reading has to work before there is one.
QTEST_APPLESS_MAIN(TestTCommandLine)
#include "test_tcommandline.moc"
