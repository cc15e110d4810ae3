// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/tfocusringfilter.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/forms/tform.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QShortcut>
#include <QTest>

namespace {

// The ring inside the style's outline, both of its pixels, in the highlight's colour.
bool RingDrawn(TButton *button)
{
    const QImage image = button->grab().toImage();
    const QRgb highlight = button->palette().color(QPalette::Highlight).rgb();
    const int y = image.height() / 2;
    for (int x = TButton::FocusRingInset; x < TButton::FocusRingInset + TButton::FocusRingWidth; ++x) {
        if (image.pixel(x, y) != highlight || image.pixel(image.width() - 1 - x, y) != highlight)
            return false;
    }
    return true;
}

// A window as the form reader leaves it: two buttons alike but for the focus, a key of the
// window's own that moves no focus, a banknote yet to be laid and a card to turn; and over
// it, opened by F1 as the rules are, a window of its own with one button.
class TFocusWindow
{
public:
    TFocusWindow()
        : Focused(new TButton(Form.ClientWidget()))
        , Twin(new TButton(Form.ClientWidget()))
        , Banknote(new TLabel(Form.ClientWidget()))
        , Card(new TLabel(Form.ClientWidget()))
        , Rules(&Form)
        , Close(new TButton(&Rules))
    {
        Form.resize(300, 100);
        for (TButton *button : {Focused, Twin}) {
            button->SetCaption(QStringLiteral("neues Spiel"));
            Form.AddComponent(button);
        }
        Banknote->SetCaption(QStringLiteral("100"));
        Banknote->SetVisible(false);
        Card->SetCaption(QStringLiteral("back"));
        Form.FinishLoading();
        // Placed after the layout was adapted to the font, which could make them differ by a pixel.
        Focused->setGeometry(10, 10, 120, 40);
        Twin->setGeometry(150, 10, 120, 40);
        Banknote->setGeometry(10, 60, 40, 20);
        Card->setGeometry(60, 60, 40, 20);
        auto *key = new QShortcut(QKeySequence(Qt::Key_Q), &Form);
        QObject::connect(key, &QShortcut::activated, [this] { ++KeyPresses; });

        Close->SetCaption(QStringLiteral("Schließen"));
        Close->setGeometry(10, 10, 120, 40);
        QObject::connect(Close, &TButton::clicked, &Rules, &QDialog::reject);
        // Its one button takes the keyboard as the window opens.
        Close->setFocus();
        Rules.resize(140, 60);
        Rules.setWindowModality(Qt::WindowModal);
        TFocusRingFilter::Register(&Rules);
        auto *help = new QShortcut(QKeySequence(Qt::Key_F1), &Form);
        QObject::connect(help, &QShortcut::activated, &Rules, &QDialog::show);
    }

    // The focus ring as drawn: the focused button's pixels differ from its twin's.
    bool RingShown() const { return Focused->grab().toImage() != Twin->grab().toImage(); }

    TForm Form;
    TButton *Focused;
    TButton *Twin;
    TLabel *Banknote;
    TLabel *Card;
    QDialog Rules;
    TButton *Close;
    int KeyPresses = 0;
};

} // namespace

class TestTFocusRingFilter : public QObject
{
    Q_OBJECT

private slots:
    void RingShowsForTheKeyboard_data();
    void RingShowsForTheKeyboard();
};

void TestTFocusRingFilter::RingShowsForTheKeyboard_data()
{
    // What the player does after the window opened, one letter a step: c a click on the
    // focused button, s Space on it, q the window's own key, t Tab and back, m Shift and
    // Control alone, b a banknote laid on the table, p a card turned, o the rules opened by
    // F1, e and k the rules closed by Escape and by a click on their button.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("drawn");

    QTest::newRow("at the start") << QString() << true;
    QTest::newRow("after a click") << QStringLiteral("c") << false;
    QTest::newRow("Space after a click") << QStringLiteral("cs") << true;
    QTest::newRow("a shortcut after a click") << QStringLiteral("cq") << true;
    QTest::newRow("Tab after a click") << QStringLiteral("ct") << true;
    QTest::newRow("a click after keys") << QStringLiteral("sqc") << false;
    QTest::newRow("modifiers alone after a click") << QStringLiteral("cm") << false;
    QTest::newRow("modifiers alone after a key") << QStringLiteral("csm") << true;
    QTest::newRow("a banknote laid after a click") << QStringLiteral("cb") << false;
    QTest::newRow("a card turned after a click") << QStringLiteral("cp") << false;
    QTest::newRow("the rules closed by Escape") << QStringLiteral("coe") << true;
    QTest::newRow("the rules closed by a click") << QStringLiteral("cok") << true;
    QTest::newRow("a click after the rules") << QStringLiteral("coec") << false;
}

void TestTFocusRingFilter::RingShowsForTheKeyboard()
{
    QFETCH(QString, steps);
    QFETCH(bool, drawn);

    TFocusWindow window;
    window.Form.show();
    QVERIFY(QTest::qWaitForWindowActive(&window.Form));
    QCOMPARE(QApplication::focusWidget(), window.Focused);

    const auto closed = [&window] {
        QTRY_VERIFY(!window.Rules.isVisible());
        // As the rules window gives the table back its activation.
        window.Form.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &window.Form);
    };
    for (QChar step : steps) {
        switch (step.unicode()) {
        case 'c':
            QTest::mouseClick(window.Focused, Qt::LeftButton);
            // Off the button again, or it is drawn as under the pointer.
            QTest::mouseMove(window.Form.windowHandle(), QPoint(280, 90));
            break;
        case 's':
            QTest::keyClick(window.Focused, Qt::Key_Space);
            break;
        case 'q':
            QTest::keyClick(window.Focused, Qt::Key_Q);
            QCOMPARE(window.KeyPresses, 1);
            break;
        case 't':
            QTest::keyClick(window.Focused, Qt::Key_Tab);
            QTest::keyClick(window.Twin, Qt::Key_Backtab);
            break;
        case 'm':
            QTest::keyClick(window.Focused, Qt::Key_Shift, Qt::ShiftModifier);
            QTest::keyClick(window.Focused, Qt::Key_Control, Qt::ControlModifier);
            break;
        case 'b':
            window.Banknote->SetVisible(true);
            break;
        case 'p':
            window.Card->SetCaption(QStringLiteral("face"));
            break;
        case 'o':
            QTest::keyClick(window.Focused, Qt::Key_F1);
            QTRY_VERIFY(window.Rules.isVisible());
            // As a desktop gives a new window the keyboard.
            window.Rules.activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), &window.Rules);
            QCOMPARE(QApplication::focusWidget(), window.Close);
            // Opened by a key, the rules show where the keyboard is.
            QVERIFY(RingDrawn(window.Close));
            break;
        case 'e':
            QTest::keyClick(window.Close, Qt::Key_Escape);
            closed();
            break;
        case 'k':
            QTest::mouseClick(window.Close, Qt::LeftButton);
            closed();
            break;
        }
    }
    QCOMPARE(QApplication::focusWidget(), window.Focused);

    QCOMPARE(window.RingShown(), drawn);
    QCOMPARE(RingDrawn(window.Focused), drawn);
    // One filter serves every window.
    QCOMPARE(QCoreApplication::instance()->findChildren<TFocusRingFilter *>().size(), 1);
}

QTEST_MAIN(TestTFocusRingFilter)
#include "test_tfocusringfilter.moc"
