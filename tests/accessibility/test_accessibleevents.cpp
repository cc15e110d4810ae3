// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/tplayingcard.h"
#include "table/torvak.h"
#include "table/trulesdialog.h"
#include "tests/fixtures/ttablefixture.h"
#include "toolkit/controls/taccessible.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/timage.h"
#include "toolkit/controls/tlabel.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <functional>

// Needs a listening accessibility bus: Qt sends accessibility events only while a reader
// could hear them.
class TestAccessibleEvents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ChangesAreAnnouncedWhileNothingIsPainted();
    void EachMoveIsSpokenOnce();
    void QuickKeysLoseNoMessage();
    void TheRulesNameEachLabelAsItStays();

private:
    struct TEvent {
        QObject *Object;
        QAccessible::Event Type;
        bool Marked;
        // A name change's name as it was then.
        QString Name;
    };
    static QList<TEvent> Events;
    // What a reader is given to say: the window's announcements where Qt has them, the names
    // of the notifications shown elsewhere.
    static QStringList Spoken;
    // The windows the announcements came from.
    static QObjectList AnnouncedBy;
    // The notifications shown, by the id a reader holds to ask for the name when it gets there.
    static QList<QAccessible::Id> Shown;
    static bool Heard(QObject *object, QAccessible::Event type, bool marked = false);
};

QList<TestAccessibleEvents::TEvent> TestAccessibleEvents::Events;
QStringList TestAccessibleEvents::Spoken;
QObjectList TestAccessibleEvents::AnnouncedBy;
QList<QAccessible::Id> TestAccessibleEvents::Shown;

bool TestAccessibleEvents::Heard(QObject *object, QAccessible::Event type, bool marked)
{
    for (const TEvent &event : std::as_const(Events))
        if (event.Object == object && event.Type == type && event.Marked == marked)
            return true;
    return false;
}

void TestAccessibleEvents::initTestCase()
{
    TAccessible::Install();
    // The bridge switches on once it has found the bus.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
        bool marked = false;
        if (event->type() == QAccessible::StateChanged) {
            const QAccessible::State changed = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
            marked = changed.selected && changed.checked;
        }
        QString name;
        if (event->type() == QAccessible::NameChanged && event->accessibleInterface())
            name = event->accessibleInterface()->text(QAccessible::Name);
        Events.append({event->object(), event->type(), marked, name});
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement) {
            Spoken.append(static_cast<QAccessibleAnnouncementEvent *>(event)->message());
            AnnouncedBy.append(event->object());
        }
#else
        QAccessibleInterface *iface = event->accessibleInterface();
        if (event->type() == QAccessible::ObjectShow && iface && iface->role() == QAccessible::Notification) {
            Spoken.append(iface->text(QAccessible::Name));
            Shown.append(QAccessible::uniqueId(iface));
        }
#endif
    });
}

void TestAccessibleEvents::ChangesAreAnnouncedWhileNothingIsPainted()
{
    TTableFixture table;
    TForm1 &form = table.Form();
    form.hide();

    TPlayingCard *card = table.Card(1);
    Events.clear();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(card);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(Heard(card, QAccessible::StateChanged, true));
    QVERIFY(Heard(card, QAccessible::NameChanged));

    card->SetShow(soFace);
    card->SetFaceIndex(38);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Herz Dame, markiert"));
    Events.clear();
    form.Button2Click(nullptr);
    QVERIFY(Heard(card, QAccessible::StateChanged, true));
    QVERIFY(Heard(card, QAccessible::NameChanged));

    // A write that changes nothing a reader hears is not announced.
    Events.clear();
    table.Card(6)->SetShow(soBack);
    table.Card(6)->SetFaceIndex(20);
    QVERIFY(Events.isEmpty());

    form.Button4Click(nullptr);
    QVERIFY(Heard(form.Label1, QAccessible::NameChanged));
    QVERIFY(Heard(form.Label2, QAccessible::NameChanged));
}

// Played by the handlers, as the mouse does; the keys and Orca are the end-to-end test's.
void TestAccessibleEvents::EachMoveIsSpokenOnce()
{
    TTableFixture table;
    TForm1 &form = table.Form();
    QVERIFY(table.Activate());
    form.Button1->setFocus();
    const auto row = [&table](int first) {
        QStringList names;
        for (int p = first; p <= first + 4; ++p)
            names << table.Card(p)->AccessibleName();
        return QStringLiteral("Spieler %1: ").arg(first / 5 + 1) + names.join(QStringLiteral(", "));
    };
    const auto click = [&form, &table](int p) { return [&form, &table, p] { form.PlayingCardClick(table.Card(p)); }; };

    struct TMove {
        const char *What;
        std::function<void()> Play;
        std::function<QString()> Heard;
    };
    const TMove moves[] = {
        {"new game", [&] { form.Button1Click(nullptr); }, [&] { return row(0); }},
        {"card 2", click(1), [&] { return QStringLiteral("%1, markiert").arg(table.Card(1)->AccessibleName().section(',', 0, 0)); }},
        {"card 2 again", click(1), [&] { return table.Card(1)->AccessibleName(); }},
        {"card 4", click(3), [&] { return table.Card(3)->AccessibleName(); }},
        {"card 5 past the allowance", click(4), [&] { return table.Card(4)->AccessibleName() + QStringLiteral(": keine Markierung mehr frei"); }},
        {"exchange", [&] { form.Button2Click(nullptr); }, [&] { return row(0); }},
        {"show all", [&] { form.Button3Click(nullptr); }, [&] { return row(5); }},
        {"points", [&] { form.Button4Click(nullptr); },
         [&] { return form.Label1->AccessibleName() + QStringLiteral(". ") + form.Label2->AccessibleName(); }},
        {"stake", [&] { form.Label6Click(nullptr); }, [] { return QStringLiteral("200-Euro-Schein, Spieler 2"); }},
    };
    for (const TMove &move : moves) {
        Spoken.clear();
        AnnouncedBy.clear();
        move.Play();
        QCOMPARE(Spoken, QStringList{move.Heard()});
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QCOMPARE(AnnouncedBy, QObjectList{&form});
#endif
        QVERIFY2(!move.Heard().contains(QStringLiteral("verdeckte Karte")), move.What);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form.Button1));
    }
}

// Keys typed faster than a reader speaks lose no message. Eight keys in a row, each a
// message, the card keys past the three marks included. A notification's name is asked for
// only when the reader gets to it, so each must still be there then; an announcement
// carries its message.
void TestAccessibleEvents::QuickKeysLoseNoMessage()
{
    TTableFixture table;
    TForm1 &form = table.Form();
    QVERIFY(table.Activate());
    form.Button1->setFocus();
    form.Button1Click(nullptr);

    Spoken.clear();
    Shown.clear();
    for (const Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_Q, Qt::Key_W, Qt::Key_A, Qt::Key_S})
        QTest::keyClick(QApplication::focusWidget(), key);
    QCOMPARE(Spoken.size(), 8);
    QVERIFY(Spoken[3].endsWith(QStringLiteral(": keine Markierung mehr frei")));
    QCOMPARE(Spoken[7], QStringLiteral("200-Euro-Schein, Spieler 2"));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    const auto readLate = [] {
        QStringList names;
        for (const QAccessible::Id id : std::as_const(Shown)) {
            QAccessibleInterface *iface = QAccessible::accessibleInterface(id);
            names << (iface ? iface->text(QAccessible::Name) : QStringLiteral("(gone)"));
        }
        return names;
    };
    QCOMPARE(readLate(), Spoken);

    // A ninth lets the first go: the messages of a long game don't pile up in the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
    QCOMPARE(Spoken.size(), 9);
    Spoken[0] = QStringLiteral("(gone)");
    QCOMPARE(readLate(), Spoken);
#endif
}

// A reader keeps the names it is told and reads a window out from them as it opens: on a
// loaded machine Orca read the rules from a name the points' label had only while it was
// made (its table's cells, a line each), the change after it not yet taken in.
void TestAccessibleEvents::TheRulesNameEachLabelAsItStays()
{
    TTableFixture table;
    TForm1 &form = table.Form();
    QVERIFY(table.Activate());
    Events.clear();
    QTest::keyClick(&form, Qt::Key_F1);
    auto *rules = form.findChild<TRulesDialog *>();
    QVERIFY(rules);
    QTRY_VERIFY(rules->isVisible());
    int told = 0;
    for (const TEvent &event : std::as_const(Events)) {
        auto *label = qobject_cast<QLabel *>(event.Object);
        if (event.Type != QAccessible::NameChanged || !label || label->window() != rules)
            continue;
        ++told;
        QCOMPARE(event.Name, QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name));
    }
    QVERIFY(told > 0);
    rules->close();
}

QTEST_MAIN(TestAccessibleEvents)
#include "test_accessibleevents.moc"
