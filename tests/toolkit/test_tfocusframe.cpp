// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/tbutton.h"
#include "toolkit/forms/tform.h"

#include <QApplication>
#include <QImage>
#include <QShortcut>
#include <QTest>

namespace {

// A window as the form reader leaves it: two buttons alike but for the focus, and a key of
// the window's own that moves no focus.
class TFocusWindow
{
public:
    TFocusWindow()
        : Focused(new TButton(Form.ClientWidget()))
        , Twin(new TButton(Form.ClientWidget()))
    {
        Form.resize(300, 100);
        for (TButton *button : {Focused, Twin}) {
            button->SetCaption(QStringLiteral("neues Spiel"));
            Form.AddComponent(button);
        }
        Form.FinishLoading();
        // Placed after the layout was adapted to the font, which could make them differ by a pixel.
        Focused->setGeometry(10, 10, 120, 40);
        Twin->setGeometry(150, 10, 120, 40);
        auto *key = new QShortcut(QKeySequence(Qt::Key_Q), &Form);
        QObject::connect(key, &QShortcut::activated, [this] { ++KeyPresses; });
    }

    // The focus frame as drawn: the focused button's pixels differ from its twin's.
    bool FrameDrawn() const { return Focused->grab().toImage() != Twin->grab().toImage(); }

    // The ring inside the style's outline, both of its pixels, in the highlight's colour.
    bool RingDrawn() const
    {
        const QImage image = Focused->grab().toImage();
        const QRgb highlight = Focused->palette().color(QPalette::Highlight).rgb();
        const int y = image.height() / 2;
        for (int x = TButton::FocusRingInset; x < TButton::FocusRingInset + TButton::FocusRingWidth; ++x) {
            if (image.pixel(x, y) != highlight || image.pixel(image.width() - 1 - x, y) != highlight)
                return false;
        }
        return true;
    }

    TForm Form;
    TButton *Focused;
    TButton *Twin;
    int KeyPresses = 0;
};

} // namespace

class TestTFocusFrame : public QObject
{
    Q_OBJECT

private slots:
    void FrameShowsForTheKeyboard_data();
    void FrameShowsForTheKeyboard();
};

void TestTFocusFrame::FrameShowsForTheKeyboard_data()
{
    // What the player does after the window opened, one letter a step: c a click on the
    // focused button, s Space on it, q the window's own key, t Tab and back.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("drawn");

    QTest::newRow("at the start") << QString() << true;
    QTest::newRow("after a click") << QStringLiteral("c") << false;
    QTest::newRow("Space after a click") << QStringLiteral("cs") << true;
    QTest::newRow("a shortcut after a click") << QStringLiteral("cq") << true;
    QTest::newRow("Tab after a click") << QStringLiteral("ct") << true;
    QTest::newRow("a click after keys") << QStringLiteral("sqc") << false;
}

void TestTFocusFrame::FrameShowsForTheKeyboard()
{
    QFETCH(QString, steps);
    QFETCH(bool, drawn);

    TFocusWindow window;
    window.Form.show();
    QVERIFY(QTest::qWaitForWindowActive(&window.Form));
    QCOMPARE(QApplication::focusWidget(), window.Focused);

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
        }
    }
    QCOMPARE(QApplication::focusWidget(), window.Focused);

    QCOMPARE(window.FrameDrawn(), drawn);
    QCOMPARE(window.RingDrawn(), drawn);
}

QTEST_MAIN(TestTFocusFrame)
#include "test_tfocusframe.moc"
