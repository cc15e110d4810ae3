// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/base/exception.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/timage.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tshape.h"
#include "toolkit/forms/tform.h"
#include "toolkit/forms/tformreader.h"

#include <QTest>

#ifdef Q_OS_WIN
#include "toolkit/base/windowsapi.h"
#else
#include <dlfcn.h>
#include <execinfo.h>
#endif

#include <limits>

namespace {

// The file of the code of each frame that called the caller, innermost first.
#ifdef Q_OS_WIN
QStringList CallerFiles()
{
    void *frames[512];
    // The 1 skips the frame of CallerFiles itself, as the loop from 1 does in the other variant,
    // so both lists begin with the caller.
    const int count = RtlCaptureStackBackTrace(1, 512, frames, nullptr);
    QStringList files;
    for (int i = 0; i < count; ++i) {
        HMODULE module = nullptr;
        wchar_t name[MAX_PATH];
        // The first flag makes the second argument an address inside the module instead of a name;
        // the other leaves the module's reference count alone, so there is no handle to release.
        const bool found = GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                              static_cast<LPCWSTR>(frames[i]), &module)
                           && GetModuleFileNameW(module, name, MAX_PATH) > 0;
        // A frame without a known file still gets an entry, an empty one. The list's length is
        // then the depth of the stack, which FailingSetterUnwindsOnlyThroughOurCode relies on when
        // it subtracts one list from another.
        files.append(found ? QString::fromWCharArray(name) : QString());
    }
    return files;
}
#else
QStringList CallerFiles()
{
    // A stack deeper than 512 frames would lose its outermost ones, and two such lists could no
    // longer be lined up from their outer ends.
    void *frames[512];
    const int count = backtrace(frames, 512);
    QStringList files;
    // Frame 0 is CallerFiles itself.
    for (int i = 1; i < count; ++i) {
        Dl_info info;
        // dladdr returns 0 for an address that lies in no loaded file; the frame is then kept as
        // an empty entry, so the count stays right.
        files.append(dladdr(frames[i], &info) && info.dli_fname ? QString::fromLocal8Bit(info.dli_fname) : QString());
    }
    return files;
}
#endif

} // namespace

// A small form with one published field of each kind, two handlers and two plain properties,
// one of whose setter always fails.
class TTestForm : public TForm
{
    Q_OBJECT
    Q_PROPERTY(int Number MEMBER Number)
    Q_PROPERTY(int Trap READ Trap WRITE SetTrap)

public:
    TTestForm()
    {
        // Publishing ties a name in the description to a field of this class. ReadForm puts the
        // control of that name into the field, and refuses a description that leaves a published
        // field empty; that is why the short descriptions below declare Label1 and Button1 even
        // where a test has no use for them.
        Publish(QStringLiteral("Label1"), Label1);
        Publish(QStringLiteral("Button1"), Button1);
    }

    TLabel *Label1 = nullptr;
    TButton *Button1 = nullptr;
    // The senders in the order of their clicks; both controls share ThingClick, so the sender is
    // what tells them apart.
    QList<QObject *> Clicks;
    int Creates = 0;
    // Starts at -1 to tell a create handler that never ran from one that ran before there were
    // controls, which would leave 0.
    int ControlsAtCreate = -1;
    int Number = 0;
    QStringList TrapCallers;

    int Trap() const { return 0; }
    void SetTrap(int)
    {
        // The stack is recorded before the throw, because by the time the exception is caught
        // these frames are gone.
        TrapCallers = CallerFiles();
        throw Exception(QStringLiteral("Trap sprung"));
    }

public slots:
    void ThingClick(QObject *Sender) { Clicks.append(Sender); }
    void FormCreate(QObject *Sender)
    {
        // A failed QCOMPARE returns from the handler at once, so with a wrong sender Creates stays
        // 0 and the test's own count fails as well.
        QCOMPARE(Sender, this);
        ++Creates;
        ControlsAtCreate = ComponentCount();
    }
};

// Drives ReadForm with descriptions held as text and looks at the form it fills, or at the message
// of the exception it throws. The \"TEST\" passed along is the source's name, which heads each
// message before the line number. Qt Test runs init and cleanup around every row of a table too,
// so no row sees a form that another has filled.
class TestTFormReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ReadsControlsAndPropertiesInOrder();
    void BindsHandlersByName();
    void AppliesPropertiesInStoredOrder_data();
    void AppliesPropertiesInStoredOrder();
    void ReadsEnumerationsByTheirNames_data();
    void ReadsEnumerationsByTheirNames();
    void ReadsNumbersToTheEdgesOfTheirRange_data();
    void ReadsNumbersToTheEdgesOfTheirRange();
    void FailingSetterUnwindsOnlyThroughOurCode();
    void Faults_data();
    void Faults();

private:
    std::unique_ptr<TTestForm> FForm;
};

namespace {

// The layout is uneven and has to be read all the same: blanks around the colon and the equals
// sign are optional, so \"object  Shape1 :TShape\" and \"Left=20\" mean the same as their evenly
// spaced forms. In this raw string the backslashes reach the reader as they stand, and it is the
// reader that has to resolve them.
const char *Description = R"(# comment lines and blank lines are skipped
object Form1: TTestForm
  Caption = "  two  blanks  "
  Color = clGreen
  Font.Height = -11
  Font.Style = [fsBold, fsItalic]
  OnCreate = FormCreate

  object Label1: TLabel
    Left = 8
    Top = 9
    Caption = "first\nsecond \"quoted\" back\\slash"
    Font.Color = clWhite
    Font.Height = -16
    ParentFont = false
    OnClick = ThingClick
  end
  object  Shape1 :TShape
    Left=20
    Top =  30
    Width = 40
    Height = 5
    Brush.Color = $00ff00
  end
  object Button1: TButton
    Left = 64
    Top = 312
    Width = 135
    Height = 45
    Caption = " Karten tauschen"
    TabOrder = 0
    OnClick = ThingClick
  end
end
)";

} // namespace

void TestTFormReader::init()
{
    // A fixed text height makes the tests independent of the fonts installed. It is set before the
    // form exists, so the form never meets another measure.
    TForm::SetTextHeightMeasure([](const QFont &) { return 16; });
    FForm = std::make_unique<TTestForm>();
}

void TestTFormReader::cleanup()
{
    // The form goes first, while the measure it was made under is still in place. The measure
    // belongs to the class, not to the form, and would otherwise stay set after the test.
    FForm.reset();
    TForm::SetTextHeightMeasure({});
}

void TestTFormReader::ReadsControlsAndPropertiesInOrder()
{
    ReadForm(*FForm, QString::fromUtf8(Description), QStringLiteral("TEST"));

    QCOMPARE(FForm->objectName(), QStringLiteral("Form1"));
    // The blanks inside the quotes belong to the value, at both ends and in the middle.
    QCOMPARE(FForm->Caption(), QStringLiteral("  two  blanks  "));
    QCOMPARE(FForm->Color(), clGreen);
    QCOMPARE(FForm->Font()->Style(), fsBold | fsItalic);

    // Shape1 has no published field and yet counts as a component: publishing decides which fields
    // are filled, not which controls are made. The components keep the order of the description.
    QCOMPARE(FForm->ComponentCount(), 3);
    QCOMPARE(FForm->Components(0)->objectName(), QStringLiteral("Label1"));
    QCOMPARE(FForm->Components(1)->objectName(), QStringLiteral("Shape1"));
    QCOMPARE(FForm->Components(2)->objectName(), QStringLiteral("Button1"));
    QCOMPARE(FForm->Label1, FForm->Components(0));
    QCOMPARE(FForm->Button1, FForm->Components(2));
    // Owned by the window: they sit on its client area and go with it.
    QCOMPARE(FForm->Label1->parentWidget(), FForm->ClientWidget());

    // The reader turns \\n into a line feed, \\\" into a quote and a doubled backslash into a
    // single one.
    QCOMPARE(FForm->Label1->Caption(), QStringLiteral("first\nsecond \"quoted\" back\\slash"));
    QCOMPARE(FForm->Label1->Font()->Height(), -16);
    QCOMPARE(FForm->Label1->Font()->Color(), clWhite);
    QVERIFY(!FForm->Label1->ParentFont());
    QCOMPARE(FForm->Label1->Left(), 8);

    // With no field to hold it, the shape is fetched by its place in the list; the cast gives null
    // if another class was made.
    auto *shape = qobject_cast<TShape *>(FForm->Components(1));
    QVERIFY(shape);
    QCOMPARE(shape->geometry(), QRect(20, 30, 40, 5));
    // Green is the middle one of the three colour bytes, so $00ff00 comes out as clLime whichever
    // end red is on; this line can't show a swap of red and blue.
    QCOMPARE(shape->Brush()->Color(), clLime);
    QCOMPARE(FForm->Button1->Caption(), QStringLiteral(" Karten tauschen"));

    // The create event runs once, after the whole description has been read.
    QCOMPARE(FForm->Creates, 1);
    // OnCreate stands above the three objects in the text, so a handler run as soon as it was
    // bound would have found 0 controls.
    QCOMPARE(FForm->ControlsAtCreate, 3);
}

void TestTFormReader::BindsHandlersByName()
{
    ReadForm(*FForm, QString::fromUtf8(Description), QStringLiteral("TEST"));
    // The label's handler is called directly with the label as its sender, while the button is
    // clicked and has to pass itself on. Clicks then shows both the order and the right sender for
    // each.
    FForm->Label1->OnClick()(FForm->Label1);
    FForm->Button1->click();
    QCOMPARE(FForm->Clicks, (QList<QObject *>{FForm->Label1, FForm->Button1}));
}

void TestTFormReader::AppliesPropertiesInStoredOrder_data()
{
    QTest::addColumn<QString>("properties");
    QTest::addColumn<bool>("parentFont");
    QTest::addColumn<QString>("caption");

    // Setting a part of its font cuts a label loose from its parent's font; ParentFont set
    // afterwards ties it again. The later of two captions stands.
    QTest::newRow("font, then ParentFont") << "Font.Height = -20\n    ParentFont = true\n    Caption = \"a\"\n    Caption = \"b\"" << true << "b";
    // The same kinds of line in another order: ParentFont becomes true first, the height then cuts
    // the font loose, so false is left, and the caption ends as \"a\".
    QTest::newRow("ParentFont, then font") << "ParentFont = true\n    Caption = \"b\"\n    Font.Height = -20\n    Caption = \"a\"" << false << "a";
}

void TestTFormReader::AppliesPropertiesInStoredOrder()
{
    QFETCH(QString, properties);
    QFETCH(bool, parentFont);
    QFETCH(QString, caption);

    // The row's text goes in at %1, inside Label1, and its own line breaks make it several
    // property lines.
    ReadForm(*FForm,
             QStringLiteral("object Form1: TTestForm\n  object Label1: TLabel\n    %1\n  end\n  object Button1: TButton\n  end\nend\n")
                 .arg(properties),
             QStringLiteral("TEST"));
    QCOMPARE(FForm->Label1->ParentFont(), parentFont);
    QCOMPARE(FForm->Label1->Caption(), caption);
}

void TestTFormReader::ReadsEnumerationsByTheirNames_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("line");
    // One int column serves all the enumerations, so each row casts its expected value.
    QTest::addColumn<int>("expected");

    // Every enumerated property a description can set; the cursors are negative numbers and
    // the font styles a set.
    QTest::newRow("alignment") << "Form1"
                               << "Align = alBottom" << int(alBottom);
    QTest::newRow("empty set") << "Form1"
                               << "Font.Style = []" << 0;
    QTest::newRow("set of two") << "Form1"
                                << "Font.Style = [fsUnderline, fsStrikeOut]" << int(fsUnderline | fsStrikeOut);
    QTest::newRow("brush style") << "Shape1"
                                 << "Brush.Style = bsClear" << int(bsClear);
    QTest::newRow("drag mode") << "Image1"
                               << "DragMode = dmAutomatic" << int(dmAutomatic);
    // Cursors are the negative case: a reader that took names for unsigned numbers would fail in
    // this row and the drag cursor's.
    QTest::newRow("cursor") << "Image1"
                            << "Cursor = crHandPoint" << int(crHandPoint);
    QTest::newRow("drag cursor") << "Image1"
                                 << "DragCursor = crNoDrop" << int(crNoDrop);
}

void TestTFormReader::ReadsEnumerationsByTheirNames()
{
    QFETCH(QString, owner);
    QFETCH(QString, line);
    QFETCH(int, expected);

    // Gives the row's line to the object it is meant for and an empty string to the other two. For
    // \"Shape1\" only %2 is filled, and %1 and %3 leave blank lines, which the reader skips.
    const auto at = [&](const char *name) { return owner == QLatin1String(name) ? line : QString(); };
    ReadForm(*FForm,
             QStringLiteral("object Form1: TTestForm\n  %1\n"
                            "  object Label1: TLabel\n  end\n  object Button1: TButton\n  end\n"
                            "  object Shape1: TShape\n    %2\n  end\n"
                            "  object Image1: TImage\n    %3\n  end\nend\n")
                 .arg(at("Form1"), at("Shape1"), at("Image1")),
             QStringLiteral("TEST"));

    // The form itself isn't among the children of its client area, so it is picked out by name;
    // the controls are looked up there.
    QObject *object = owner == FForm->objectName() ? FForm.get() : FForm->ClientWidget()->findChild<QObject *>(owner);
    // What stands before the first blank is the property's path: \"Font.Style = []\" gives Font
    // and Style, \"Align = alBottom\" gives Align alone.
    const QStringList path = line.section(QLatin1Char(' '), 0, 0).split(QLatin1Char('.'));
    // For a path of two, the first property holds an object, such as the font, and the last one is
    // read from that object.
    if (path.size() == 2)
        object = object->property(path.first().toLatin1().constData()).value<QObject *>();
    // Null when the control wasn't made or when the first part of the path holds no object;
    // reading on would go through a null pointer.
    QVERIFY(object);
    const QVariant value = object->property(path.last().toLatin1().constData());
    // Held as the property's own type, not as a bare number.
    QVERIFY(value.metaType() != QMetaType::fromType<int>());
    QCOMPARE(value.toInt(), expected);
}

void TestTFormReader::ReadsNumbersToTheEdgesOfTheirRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("largest") << "2147483647" << std::numeric_limits<int>::max();
    QTest::newRow("smallest") << "-2147483648" << std::numeric_limits<int>::min();
    // Hexadecimal numbers are taken as a pattern of 32 bits: $FFFFFFFF has them all set, which is
    // -1 as a signed int, and $80000000 has only the sign bit, the smallest int. Decimal numbers
    // of that size are refused, as the rows of Faults show.
    QTest::newRow("largest hexadecimal") << "$FFFFFFFF" << -1;
    QTest::newRow("hexadecimal with the top bit") << "$80000000" << std::numeric_limits<int>::min();
}

void TestTFormReader::ReadsNumbersToTheEdgesOfTheirRange()
{
    QFETCH(QString, text);
    QFETCH(int, expected);

    ReadForm(*FForm,
             QStringLiteral("object Form1: TTestForm\n  Number = %1\n  object Label1: TLabel\n  end\n"
                            "  object Button1: TButton\n  end\nend\n")
                 .arg(text),
             QStringLiteral("TEST"));
    // Number is bound straight to the field, so what is compared is the value the reader handed
    // over, with no setter in between.
    QCOMPARE(FForm->Number, expected);
}

void TestTFormReader::FailingSetterUnwindsOnlyThroughOurCode()
{
    // Qt lets no exception pass through its frames (one thrown from code Qt calls and not
    // caught there is undefined behaviour): between the setter and the reader's caller, every
    // frame the exception unwinds must be ours.
    const QStringList outside = CallerFiles();
    try {
        ReadForm(*FForm, QStringLiteral("object Form1: TTestForm\n  Trap = 1\nend\n"), QStringLiteral("TEST"));
        // Returns from the test, so the checks below run only after an exception has been caught.
        QFAIL("no exception");
    } catch (const Exception &error) {
        // The reader keeps the setter's own message and puts the source and the line in front of
        // it.
        QCOMPARE(error.Message(), QStringLiteral("TEST, line 2: Trap sprung"));
    }
    // Had the setter not run, TrapCallers would be empty, the loop below would have nothing to
    // compare and the test would pass without having checked a frame.
    QVERIFY(FForm->TrapCallers.size() > outside.size());
    // Both lists end with the same frames, from this test function outwards, so cutting off as
    // many as outside has leaves those between the setter and this function. With 20 frames
    // outside and 27 in TrapCallers, the first 7 are checked.
    const QStringList inside = FForm->TrapCallers.mid(0, FForm->TrapCallers.size() - outside.size());
    // The first file in outside is the one this test's code is in. A frame of Qt would name Qt's
    // own library, so the check holds as long as the toolkit is linked into the same file as the
    // test and Qt isn't.
    for (const QString &file : inside)
        QCOMPARE(file, outside.first());
}

void TestTFormReader::Faults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QString head = QStringLiteral("object Form1: TTestForm\n");
    QTest::newRow("unknown class") << head + "  object X: TNoSuchClass\n  end\nend\n"
                                   << "TEST, line 2: unknown class TNoSuchClass";
    QTest::newRow("unknown property") << head + "  Colour = clGreen\nend\n"
                                      << "TEST, line 2: TTestForm has no property Colour";
    QTest::newRow("unknown part") << head + "  Font.Weight = 3\nend\n"
                                  << "TEST, line 2: TFont has no property Weight";
    // Caption exists but is a string, not an object with properties of its own, so a dotted name
    // can't go through it.
    QTest::newRow("no parts") << head + "  Caption.Text = \"x\"\nend\n"
                              << "TEST, line 2: TTestForm has no property Caption with parts";
    QTest::newRow("unknown handler") << head + "  OnCreate = FormDestroy\nend\n"
                                     << "TEST, line 2: TTestForm has no handler FormDestroy";
    QTest::newRow("malformed line") << head + "  Left 75\nend\n"
                                    << "TEST, line 2: malformed line \"Left 75\"";
    QTest::newRow("empty part") << head + "  Font..Height = 1\nend\n"
                                << "TEST, line 2: malformed line \"Font..Height = 1\"";
    QTest::newRow("name from a digit") << head + "  1Left = 1\nend\n"
                                       << "TEST, line 2: malformed line \"1Left = 1\"";
    QTest::newRow("header without class") << head + "  object Label1:\n  end\nend\n"
                                          << "TEST, line 2: expected \"object Name: Class\", found \"object Label1:\"";
    // Without a blank after it, \"object\" is just the beginning of a longer word.
    QTest::newRow("keyword run into the name") << QStringLiteral("objectForm1: TTestForm\nend\n") << "TEST, line 1: expected \"object Name: Class\", found \"objectForm1: TTestForm\"";
    QTest::newRow("header name from a digit") << head + "  object 1A: TShape\n  end\nend\n"
                                              << "TEST, line 2: expected \"object Name: Class\", found \"object 1A: TShape\"";
    QTest::newRow("number with a letter") << head + "  Left = 7a\nend\n"
                                          << "TEST, line 2: malformed value \"7a\"";
    QTest::newRow("sign alone") << head + "  Left = -\nend\n"
                                << "TEST, line 2: malformed value \"-\"";
    QTest::newRow("hex without digits") << head + "  Color = $\nend\n"
                                        << "TEST, line 2: malformed value \"$\"";
    QTest::newRow("hex with a non-digit") << head + "  Color = $00G0\nend\n"
                                          << "TEST, line 2: malformed value \"$00G0\"";
    QTest::newRow("set member with a blank") << head + "  Font.Style = [fs Bold]\nend\n"
                                             << "TEST, line 2: malformed set member \"fs Bold\"";
    QTest::newRow("unknown identifier") << head + "  Color = clGrene\nend\n"
                                        << "TEST, line 2: unknown identifier clGrene";
    QTest::newRow("string for a number") << head + "  Left = \"75\"\nend\n"
                                         << "TEST, line 2: property Left takes a number or a name";
    QTest::newRow("number for a string") << head + "  Caption = 5\nend\n"
                                         << "TEST, line 2: property Caption takes a string";
    QTest::newRow("open string") << head + "\n  Caption = \"abc\nend\n"
                                 << "TEST, line 3: string without closing quote";
    // The only \"end\" closes Label1. The fault shows when the text runs out, and is told at the
    // last line there is, 3; the line break after it doesn't begin a fourth.
    QTest::newRow("missing end") << head + "  object Label1: TLabel\n  end\n"
                                 << "TEST, line 3: \"end\" of Form1 missing";
    QTest::newRow("text after end") << head + "end\nend\n"
                                    << "TEST, line 3: text after the end of the form: \"end\"";
    // The class named in the header has to be that of the form passed in; the reader fills a form
    // and doesn't choose its class.
    QTest::newRow("other form class") << QStringLiteral("object Form1: TForm1\nend\n") << "TEST, line 1: the description is of class TForm1, not TTestForm";
    // Label1 is a pointer to TLabel, so the reader has to check the class before it fills the
    // field.
    QTest::newRow("field of another class") << head + "  object Label1: TShape\n  end\nend\n"
                                            << "TEST, line 2: the form's field Label1 can't hold a TShape";
    QTest::newRow("duplicate name") << head + "  object A: TShape\n  end\n  object A: TShape\n  end\nend\n"
                                    << "TEST, line 4: a control named A exists already";
    // A name counts only where it belongs: in its own enumeration or set, colours and
    // character sets only as numbers.
    QTest::newRow("colour for an alignment") << head + "  Align = clRed\nend\n"
                                             << "TEST, line 2: clRed is no TAlign";
    QTest::newRow("another enumeration's name") << head + "  Align = dmAutomatic\nend\n"
                                                << "TEST, line 2: dmAutomatic is no TAlign";
    QTest::newRow("number for an alignment") << head + "  Align = 5\nend\n"
                                             << "TEST, line 2: property Align takes a name of TAlign";
    QTest::newRow("set for an alignment") << head + "  Align = [alClient]\nend\n"
                                          << "TEST, line 2: property Align takes a name of TAlign";
    // One foreign member spoils the whole set, even after a member that fits.
    QTest::newRow("foreign set member") << head + "  Font.Style = [fsBold, bsClear]\nend\n"
                                        << "TEST, line 2: bsClear is no TFontStyle";
    // A single style needs its brackets too; a bare name isn't taken as a set of one.
    QTest::newRow("style without a set") << head + "  Font.Style = fsBold\nend\n"
                                         << "TEST, line 2: property Style takes a set of TFontStyle, such as [fsBold]";
    QTest::newRow("number for a style") << head + "  Font.Style = 1\nend\n"
                                        << "TEST, line 2: property Style takes a set of TFontStyle, such as [fsBold]";
    QTest::newRow("alignment for a colour") << head + "  Color = alClient\nend\n"
                                            << "TEST, line 2: unknown identifier alClient";
    QTest::newRow("set for a number") << head + "  Left = [fsBold]\nend\n"
                                      << "TEST, line 2: property Left takes a number or a name";
    QTest::newRow("colour for a brush style") << head + "  object S: TShape\n    Brush.Style = clRed\n  end\nend\n"
                                              << "TEST, line 3: clRed is no TBrushStyle";
    QTest::newRow("cursor for a drag mode") << head + "  object I: TImage\n    DragMode = crDrag\n  end\nend\n"
                                            << "TEST, line 3: crDrag is no TDragMode";
    QTest::newRow("drag mode for a cursor") << head + "  object I: TImage\n    Cursor = dmAutomatic\n  end\nend\n"
                                            << "TEST, line 3: dmAutomatic is no TCursor";
    // A field left empty is told at the form's own line once the whole description has been
    // read, and before the create handler runs.
    QTest::newRow("published field without its control")
        << "# the window\n" + head + "  OnCreate = FormCreate\n  object Label1: TLabel\n  end\n  object Buton1: TButton\n  end\nend\n"
        << "TEST, line 2: the form's field Button1 has no control of that name";
    // OnCreate is bound here, yet the handler must not run: it would find both fields null. The
    // names are listed in the order they were published.
    QTest::newRow("published fields without controls") << head + "  OnCreate = FormCreate\nend\n"
                                                       << "TEST, line 1: the form's fields Label1, Button1 have no controls of those names";
    // Decimal numbers within 32 bits signed; only hexadecimal ones, such as system colours,
    // take all 32 bits.
    QTest::newRow("width beyond the signed range") << head + "  Width = 3000000000\nend\n"
                                                   << "TEST, line 2: number 3000000000 out of range";
    QTest::newRow("one above the signed range") << head + "  Left = 2147483648\nend\n"
                                                << "TEST, line 2: number 2147483648 out of range";
    QTest::newRow("one below the signed range") << head + "  Left = -2147483649\nend\n"
                                                << "TEST, line 2: number -2147483649 out of range";
    // This number doesn't fit into 64 bits either, so the conversion itself fails; it still has to
    // be told as out of range and not as malformed, since every character is a digit.
    QTest::newRow("beyond 64 bits") << head + "  Left = 99999999999999999999\nend\n"
                                    << "TEST, line 2: number 99999999999999999999 out of range";
    // One more than $FFFFFFFF, the largest pattern that fits.
    QTest::newRow("hexadecimal beyond 32 bits") << head + "  Color = $100000000\nend\n"
                                                << "TEST, line 2: number $100000000 out of range";
    // The fault comes from the property's setter, not from the syntax, and gets its source and
    // line like the others.
    QTest::newRow("failing setter") << head + "  object Image1: TImage\n    Picture = \":/pictures/none.jpg\"\n  end\nend\n"
                                    << "TEST, line 3: Picture :/pictures/none.jpg can't be read";
}

void TestTFormReader::Faults()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        // The form is new for each row, so a fault can't stem from controls an earlier row left
        // behind, such as a name that is already taken.
        ReadForm(*FForm, text, QStringLiteral("TEST"));
        QFAIL("no exception");
    } catch (const Exception &error) {
        QCOMPARE(error.Message(), message);
    }
    // Whatever the fault, the create handler must not have run. This tells most in the rows that
    // bind OnCreate to FormCreate, where a handler run too early would make it 1.
    QCOMPARE(FForm->Creates, 0);
}

// Creates the QApplication that the forms need, since they are widgets.
QTEST_MAIN(TestTFormReader)
#include "test_tformreader.moc"
