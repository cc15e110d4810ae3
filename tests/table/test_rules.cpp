// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/handscore.h"
#include "table/torvak.h"
#include "table/trulesdialog.h"
#include "tests/accessibility/accessiblequery.h"
#include "tests/fixtures/ttablefixture.h"
#include "toolkit/controls/taccessible.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/tgraphiccontrol.h"
#include "toolkit/controls/timage.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <vector>

namespace {

void Type(Qt::Key key)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, key);
}

TRulesDialog *Rules(TForm1 &form)
{
    const auto dialogs = form.findChildren<TRulesDialog *>();
    return dialogs.size() == 1 ? dialogs.front() : nullptr;
}

// Every object under an accessible object that tells a reader it has the focus, depth first.
void CollectFocused(QAccessibleInterface *iface, QList<QAccessibleInterface *> &focused)
{
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (child->state().focused)
            focused << child;
        CollectFocused(child, focused);
    }
}

// Every name the reader finds under an accessible object, depth first, by role.
void CollectNames(QAccessibleInterface *iface, QAccessible::Role role, QStringList &names)
{
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (child->role() == role)
            names << child->text(QAccessible::Name);
        CollectNames(child, role, names);
    }
}

} // namespace

class TestRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void PointsAreTheGames_data();
    void PointsAreTheGames();
    void KeysAreTheTables_data();
    void KeysAreTheTables();
    void F1OpensOverTheTable_data();
    void F1OpensOverTheTable();
    void ReaderReadsTheRules();
    void OnlyTheButtonHasTheFocus();
};

void TestRules::initTestCase()
{
    TAccessible::Install();
}

// What the window tells a player is what the game scores: a row of each kind in the order
// the window lists them.
void TestRules::PointsAreTheGames_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<std::vector<int>>("ranks");

    QTest::newRow("pair") << 0 << std::vector<int>{1, 1, 8, 9, 11};
    QTest::newRow("two pairs") << 1 << std::vector<int>{1, 1, 8, 8, 11};
    QTest::newRow("three") << 2 << std::vector<int>{1, 1, 1, 8, 11};
    QTest::newRow("full house") << 3 << std::vector<int>{1, 1, 1, 8, 8};
    QTest::newRow("four") << 4 << std::vector<int>{1, 1, 1, 1, 8};
    QTest::newRow("queen to eight") << 5 << std::vector<int>{12, 11, 10, 9, 8};
    QTest::newRow("king to nine") << 6 << std::vector<int>{13, 12, 11, 10, 9};
    QTest::newRow("ace to ten") << 7 << std::vector<int>{1, 13, 12, 11, 10};
}

void TestRules::PointsAreTheGames()
{
    QFETCH(int, row);
    QFETCH(std::vector<int>, ranks);
    QCOMPARE(int(ScoreRanks(ranks)), TRulesDialog::PointsTable[row].Points);
}

// The keys the window names are the ones the table binds to its controls: the cards' keys as
// a range, each player's two stake keys as a pair.
void TestRules::KeysAreTheTables_data()
{
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QString>("row");

    QTest::newRow("player 1's cards") << QStringList{"PlayingCard1", "PlayingCard2", "PlayingCard3", "PlayingCard4", "PlayingCard5"}
                                      << "%1 bis %2: klickt die Karten von Spieler 1 an, von links";
    QTest::newRow("player 1's stakes") << QStringList{"Label3", "Label4"} << "%1, %2: 100 oder 200 Euro für Spieler 1";
    QTest::newRow("player 2's stakes") << QStringList{"Label5", "Label6"} << "%1, %2: 100 oder 200 Euro für Spieler 2";
}

void TestRules::KeysAreTheTables()
{
    QFETCH(QStringList, controls);
    QFETCH(QString, row);

    TTableFixture table;
    QStringList keys;
    for (const QString &name : controls) {
        const auto *control = table.Form().ClientWidget()->findChild<TGraphicControl *>(name);
        QVERIFY2(control, qPrintable(name));
        keys << control->Shortcut().toString();
    }
    // A range names its ends only: the keys between run one after another.
    for (qsizetype i = 1; i + 1 < keys.size(); ++i)
        QCOMPARE(keys[i].front().unicode(), keys[i - 1].front().unicode() + 1);

    TRulesDialog rules(&table.Form());
    QStringList tables;
    for (const QLabel *label : rules.findChildren<QLabel *>()) {
        if (label->accessibleName().startsWith(QStringLiteral("Tasten. ")))
            tables << label->accessibleName();
    }
    QCOMPARE(tables.size(), 1);
    const QString expected = row.arg(keys.front(), keys.back());
    QVERIFY2(tables.front().contains(expected), qPrintable(tables.front() + QStringLiteral("\nlacks ") + expected));
}

void TestRules::F1OpensOverTheTable_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("closed by Escape") << false;
    QTest::newRow("closed by its button") << true;
}

void TestRules::F1OpensOverTheTable()
{
    QFETCH(bool, byButton);

    TTableFixture table;
    TForm1 &form = table.Form();
    QVERIFY(table.Activate());
    Type(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.Button2);

    for (int round = 1; round <= 2; ++round) {
        Type(Qt::Key_F1);
        TRulesDialog *rules = Rules(form);
        QVERIFY2(rules, "F1 opens one rules window, also the second time");
        QTRY_VERIFY(rules->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), rules);
        QVERIFY(rules->isModal());
        // A dialog of the table's, which a window manager puts over it and frames for
        // closing only.
        QCOMPARE(rules->windowHandle()->transientParent(), form.windowHandle());
        QCOMPARE(rules->windowType(), Qt::Dialog);
        QCOMPARE(rules->windowFlags() & (Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint),
                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        QCOMPARE(rules->geometry().center(), form.geometry().center());

        // The table's keys don't reach it while the rules are open.
        Type(Qt::Key_Q);
        QVERIFY(!form.Image1->Visible());

        if (byButton)
            QTest::mouseClick(rules->findChild<QPushButton *>(QStringLiteral("CloseButton")), Qt::LeftButton);
        else
            Type(Qt::Key_Escape);
        QTRY_VERIFY(!rules->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), &form);
        QCOMPARE(QApplication::focusWidget(), form.Button2);
    }
    // And the table plays on by keys as before.
    Type(Qt::Key_Q);
    QVERIFY(form.Image1->Visible());
}

void TestRules::ReaderReadsTheRules()
{
    TTableFixture table;
    TForm1 &form = table.Form();
    QVERIFY(table.Activate());
    Type(Qt::Key_F1);
    TRulesDialog *rules = Rules(form);
    QVERIFY(rules);
    QTRY_VERIFY(rules->isVisible());

    QAccessibleInterface *dialog = Interface(rules);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("Torvak – Spielregeln"));

    QStringList texts;
    CollectNames(dialog, QAccessible::StaticText, texts);
    // Whole rows, each table in one label: a reader that reads a dialog's longer labels as it
    // opens hears every row with its points or its key.
    QStringList points;
    for (const TRulesDialog::TPointsRow &row : TRulesDialog::PointsTable)
        points << QStringLiteral("%1: %2 Punkte").arg(QString::fromUtf8(row.Hand)).arg(row.Points);
    QVERIFY2(texts.contains(QStringLiteral("Punkte. ") + points.join(QStringLiteral("; ")) + QLatin1Char('.')),
             qPrintable(texts.join(QLatin1Char('\n'))));
    const QStringList keys = texts.filter(QStringLiteral("Tasten. "));
    QCOMPARE(keys.size(), 1);
    for (const char *key : {"1 bis 5: klickt", "Q, W: 100", "A, S: 100", "F1: zeigt", "Esc: schließt"})
        QVERIFY2(keys.front().contains(QString::fromUtf8(key)), key);
    QVERIFY(texts.filter(QStringLiteral("bis zu drei Karten tauschen")).size() == 1);

    QStringList buttons;
    CollectNames(dialog, QAccessible::Button, buttons);
    QCOMPARE(buttons, QStringList{QStringLiteral("Schließen")});
}

// The reader hears one focus in the window, its button, also when it opens again.
void TestRules::OnlyTheButtonHasTheFocus()
{
    TTableFixture table;
    TForm1 &form = table.Form();
    QVERIFY(table.Activate());
    for (int round = 1; round <= 2; ++round) {
        Type(Qt::Key_F1);
        TRulesDialog *rules = Rules(form);
        QVERIFY(rules);
        QTRY_COMPARE(QApplication::activeWindow(), rules);

        QList<QAccessibleInterface *> focused;
        CollectFocused(Interface(rules), focused);
        QStringList seen;
        for (QAccessibleInterface *iface : focused)
            seen << QStringLiteral("%1 \"%2\" (%3)").arg(iface->role()).arg(iface->text(QAccessible::Name), QString::fromLatin1(iface->object()->metaObject()->className()));
        QVERIFY2(seen.size() == 1, qPrintable(seen.join(QStringLiteral("; "))));
        QCOMPARE(focused.front()->object(), rules->findChild<QPushButton *>(QStringLiteral("CloseButton")));

        Type(Qt::Key_Escape);
        QTRY_COMPARE(QApplication::activeWindow(), &form);
    }
}

QTEST_MAIN(TestRules)
#include "test_rules.moc"
