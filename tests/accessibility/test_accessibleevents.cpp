#include "cards/tplayingcard.h"
#include "table/tdeck.h"
#include "table/torvak.h"
#include "tests/fixtures/ttablefixture.h"
#include "toolkit/taccessible.h"
#include "toolkit/tlabel.h"

#include <QAccessible>
#include <QTest>

// Needs a listening accessibility bus: Qt sends accessibility events only while a reader
// could hear them.
class TestAccessibleEvents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ChangesAreAnnouncedWhileNothingIsPainted();

private:
    struct TEvent {
        QObject *Object;
        QAccessible::Event Type;
        bool Marked;
    };
    static QList<TEvent> Events;
    static bool Heard(QObject *object, QAccessible::Event type, bool marked = false);
};

QList<TestAccessibleEvents::TEvent> TestAccessibleEvents::Events;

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
        Events.append({event->object(), event->type(), marked});
    });
}

void TestAccessibleEvents::ChangesAreAnnouncedWhileNothingIsPainted()
{
    Deck = TDeck();
    ClickCount = 0;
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

QTEST_MAIN(TestAccessibleEvents)
#include "test_accessibleevents.moc"
