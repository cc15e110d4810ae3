// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/desktop/tscreen.h"
#include "toolkit/desktop/tworkareaplacement.h"
#include "toolkit/forms/tform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

// Checks that a placement fits a window, frame included, to the work area of the primary screen.
// Two things trigger it: the window being shown and the screen reporting a changed work area. The
// tests move the window away to a known rectangle, set off a trigger and compare, also for a
// hidden window, a destroyed placement and a form that places itself by its alignment.
class TestTWorkAreaPlacement : public QObject
{
    Q_OBJECT

private slots:
    void FillsOnShowAndAfterEachWorkAreaChange();
    void FillsThePrimaryScreenFromAnother();
    void LeavesAHiddenWindowAlone();
    void LeavesTheWindowAloneOnceGone();
    void FormPlacesItselfOnlyWhileFillingItsScreen();
};

namespace {

const QRect Moved(10, 20, 300, 200);

// Emits the screen's own signal with the geometry unchanged, so listeners react although the real
// work area stays the same.
void ChangeWorkArea()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    emit screen->availableGeometryChanged(screen->availableGeometry());
}

void ShowAndWait(QWidget &window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

} // namespace

void TestTWorkAreaPlacement::FillsOnShowAndAfterEachWorkAreaChange()
{
    QWidget window;
    window.setGeometry(Moved);
    TWorkAreaPlacement placement(&window);
    ShowAndWait(window);
    QCOMPARE(window.frameGeometry(), Screen->WorkArea());

    // The user may move and resize it; a change of the work area puts it back.
    window.setGeometry(Moved);
    // Makes sure the move took effect; otherwise the comparison after the change would prove
    // nothing.
    QCOMPARE(window.geometry(), Moved);
    ChangeWorkArea();
    QCOMPARE(window.frameGeometry(), Screen->WorkArea());

    // Shown again, placed again.
    window.hide();
    window.setGeometry(Moved);
    ShowAndWait(window);
    QCOMPARE(window.frameGeometry(), Screen->WorkArea());
}

void TestTWorkAreaPlacement::FillsThePrimaryScreenFromAnother()
{
    QScreen *primary = QGuiApplication::primaryScreen();
    QScreen *other = nullptr;
    for (QScreen *screen : QGuiApplication::screens())
        if (screen != primary)
            other = screen;
    QVERIFY2(other, "the test's platform has a second screen");

    // Stored on the other screen, smaller than the work area: both the screen and the size
    // change as it is placed.
    QWidget window;
    window.setGeometry(QRect(other->geometry().topLeft() + QPoint(75, 100), QSize(600, 400)));
    TWorkAreaPlacement placement(&window);
    ShowAndWait(window);
    QCOMPARE(window.frameGeometry(), Screen->WorkArea());
    QCOMPARE(window.windowHandle()->screen(), primary);
}

void TestTWorkAreaPlacement::LeavesAHiddenWindowAlone()
{
    QWidget window;
    window.setGeometry(Moved);
    TWorkAreaPlacement placement(&window);
    // Even a direct request leaves the window alone while it is hidden.
    placement.Place();
    ChangeWorkArea();
    QCOMPARE(window.geometry(), Moved);
}

void TestTWorkAreaPlacement::LeavesTheWindowAloneOnceGone()
{
    QWidget window;
    auto placement = std::make_unique<TWorkAreaPlacement>(&window);
    ShowAndWait(window);
    // From here on neither trigger may act: the work area change and the second showing are both
    // tried.
    placement.reset();
    window.setGeometry(Moved);
    ChangeWorkArea();
    QCOMPARE(window.geometry(), Moved);
    window.hide();
    ShowAndWait(window);
    QCOMPARE(window.geometry(), Moved);
}

void TestTWorkAreaPlacement::FormPlacesItselfOnlyWhileFillingItsScreen()
{
    TForm form;
    form.setGeometry(Moved);
    ShowAndWait(form);
    QCOMPARE(form.geometry(), Moved);

    // Aligned to the client area while shown: placed at once.
    form.SetAlign(alClient);
    QCOMPARE(form.frameGeometry(), Screen->WorkArea());

    // Giving up the alignment has to end the placing too, so the next change leaves the form where
    // it was moved.
    form.SetAlign(alNone);
    form.setGeometry(Moved);
    ChangeWorkArea();
    QCOMPARE(form.geometry(), Moved);

    // A form inside another widget never places itself.
    QWidget parent;
    // Declared after its parent, so it is destroyed first and the parent doesn't delete it a
    // second time.
    TForm inner(&parent);
    inner.setGeometry(Moved);
    inner.SetAlign(alClient);
    ShowAndWait(parent);
    ChangeWorkArea();
    QCOMPARE(inner.geometry(), Moved);
}

QTEST_MAIN(TestTWorkAreaPlacement)
#include "test_tworkareaplacement.moc"
