// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/forms/tformreader.h"

#include "toolkit/base/exception.h"
#include "toolkit/controls/events.h"
#include "toolkit/controls/tgraphiccontrol.h"
#include "toolkit/forms/tclassregistry.h"
#include "toolkit/forms/tform.h"
#include "toolkit/forms/tidentifiers.h"

#include <QFile>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace {

// The grammar is a handful of token shapes; scanned by hand, the description is read without
// compiling a pattern for each of them at start-up.

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsIdentifierStart(QChar c)
{
    // Only ASCII letters count, so the toLatin1() conversions before the meta-object lookups lose
    // nothing.
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_');
}

bool IsIdentifierPart(QChar c)
{
    return IsIdentifierStart(c) || IsDigit(c);
}

bool IsHexDigit(QChar c)
{
    return IsDigit(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

// The length of the identifier at the start of text, 0 if there is none.
qsizetype IdentifierLength(QStringView text)
{
    // Only the leading run counts: "Button1: TButton" gives 7, and "1st" gives 0 because a digit
    // can't come first.
    if (text.isEmpty() || !IsIdentifierStart(text.front()))
        return 0;
    qsizetype length = 1;
    while (length < text.size() && IsIdentifierPart(text[length]))
        ++length;
    return length;
}

bool IsIdentifier(QStringView text)
{
    return !text.isEmpty() && IdentifierLength(text) == text.size();
}

bool IsInteger(QStringView text)
{
    if (text.startsWith(QLatin1Char('-')))
        text = text.mid(1);
    // A lone "-" is empty by now and is refused; all_of alone would accept it.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), IsDigit);
}

bool IsHexInteger(QStringView text)
{
    // The size test refuses a lone "$". A sign isn't accepted either, so "-$10" is no number.
    return text.size() > 1 && text.front() == QLatin1Char('$') && std::all_of(text.begin() + 1, text.end(), IsHexDigit);
}

QStringView SkipSpaces(QStringView text)
{
    while (!text.isEmpty() && text.front().isSpace())
        text = text.mid(1);
    return text;
}

// "object Name: Class"; false when the line has another shape.
bool SplitObjectHeader(QStringView line, QString &name, QString &className)
{
    const QLatin1String keyword("object");
    if (!line.startsWith(keyword))
        return false;
    QStringView rest = line.mid(keyword.size());
    // Without a space after the keyword, a word that merely begins with it, such as "objects",
    // would pass as a header.
    if (rest.isEmpty() || !rest.front().isSpace())
        return false;
    rest = SkipSpaces(rest);
    const qsizetype nameLength = IdentifierLength(rest);
    if (nameLength == 0)
        return false;
    name = rest.left(nameLength).toString();
    rest = SkipSpaces(rest.mid(nameLength));
    if (!rest.startsWith(QLatin1Char(':')))
        return false;
    rest = SkipSpaces(rest.mid(1));
    // The class name must reach to the end of the line, so "Ok: TButton x" is refused.
    if (!IsIdentifier(rest))
        return false;
    className = rest.toString();
    return true;
}

// "Name.Part = value"; false when the line has another shape.
bool SplitPropertyLine(QStringView line, QString &path, QString &value)
{
    qsizetype end = 0;
    // Each round takes one identifier and the dot after it. For "Font.Height = 3" the end goes
    // from 0 to 5, past the dot, then to 11, where no dot follows. A dot with no name after it
    // makes the next length 0, and the line is refused.
    for (;;) {
        const qsizetype length = IdentifierLength(line.mid(end));
        if (length == 0)
            return false;
        end += length;
        if (end < line.size() && line[end] == QLatin1Char('.'))
            ++end;
        else
            break;
    }
    const QStringView rest = SkipSpaces(line.mid(end));
    if (!rest.startsWith(QLatin1Char('=')))
        return false;
    path = line.left(end).toString();
    // The value may be empty here; ParseValue refuses it then.
    value = SkipSpaces(rest.mid(1)).toString();
    return true;
}

// Reads one description into one form, line by line.
class TFormReader
{
public:
    TFormReader(TForm *form, const QString &source);

    void Read(const QString &text);

private:
    // A value as written, before the type of the property is known. Kind tells which member
    // counts: Number for Integer, Text for String and Identifier, Members for Set.
    struct TValue {
        enum TKind {
            Integer,
            String,
            Identifier,
            Set
        };
        TKind Kind = Integer;
        int Number = 0;
        QString Text;
        QStringList Members;
    };

    [[noreturn]] void Fail(const QString &what) const;
    bool NextLine(QString &line);
    void ReadObjectBody(QObject *target, QWidget *childParent);
    void ReadChild(const QString &header, QWidget *parent);
    void ReadProperty(QObject *target, const QString &line);
    TValue ParseValue(const QString &text) const;
    QVariant Convert(const QMetaProperty &property, const TValue &value) const;
    QVariant Handler(const TValue &value) const;
    int IdentifierValue(const QString &name) const;
    QVariant EnumerationValue(const QMetaProperty &property, const TValue &value) const;

    TForm *FForm;
    QString FSource;
    QStringList FLines;
    // The index, from 0, of the next line to look at. FLineNumber counts from 1 and names the last
    // line handed out, which is the one Fail reports.
    int FLineIndex = 0;
    int FLineNumber = 0;
};

} // namespace

TFormReader::TFormReader(TForm *form, const QString &source)
    : FForm(form)
    , FSource(source)
{
}

void TFormReader::Fail(const QString &what) const
{
    throw Exception(QStringLiteral("%1, line %2: %3").arg(FSource).arg(FLineNumber).arg(what));
}

bool TFormReader::NextLine(QString &line)
{
    // At the end FLineNumber stays on the last line read, where a missing "end" shows.
    while (FLineIndex < FLines.size()) {
        // Trimming also takes off the carriage return of a CRLF file. Indentation means nothing;
        // nesting comes from "object" and "end" alone.
        line = FLines.at(FLineIndex++).trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#'))) {
            // The index has already moved on by one, so it equals the number of this line counted
            // from 1.
            FLineNumber = FLineIndex;
            return true;
        }
    }
    return false;
}

void TFormReader::Read(const QString &text)
{
    FLines = text.split(QLatin1Char('\n'));
    FLineIndex = 0;
    FLineNumber = 0;

    QString line;
    if (!NextLine(line))
        Fail(QStringLiteral("the description is empty"));
    QString name;
    QString storedClass;
    if (!SplitObjectHeader(line, name, storedClass))
        Fail(QStringLiteral("expected \"object Name: Class\", found \"%1\"").arg(line));
    const QString className = QString::fromLatin1(FForm->metaObject()->className());
    // The class must be the form's own; the name of a base class is refused as well.
    if (storedClass != className)
        Fail(QStringLiteral("the description is of class %1, not %2").arg(storedClass, className));
    FForm->setObjectName(name);
    // Kept because FLineNumber stands at the last "end" once the body is read, while a field
    // without a control is reported at the header.
    const int headerLine = FLineNumber;

    // The form takes the properties, but its controls are created on the client widget, which is
    // what scrolls.
    ReadObjectBody(FForm, FForm->ClientWidget());
    if (NextLine(line))
        Fail(QStringLiteral("text after the end of the form: \"%1\"").arg(line));

    // An empty field would be found only when a handler uses it, as a crash.
    const QStringList unbound = FForm->UnboundFields();
    if (!unbound.isEmpty()) {
        FLineNumber = headerLine;
        if (unbound.size() == 1)
            Fail(QStringLiteral("the form's field %1 has no control of that name").arg(unbound.first()));
        Fail(QStringLiteral("the form's fields %1 have no controls of those names").arg(unbound.join(QStringLiteral(", "))));
    }
}

void TFormReader::ReadObjectBody(QObject *target, QWidget *childParent)
{
    QString line;
    while (NextLine(line)) {
        // ReadChild consumes everything up to the "end" of its own object, so an "end" seen here
        // closes the target itself.
        if (line == QLatin1String("end"))
            return;
        if (line.startsWith(QLatin1String("object ")))
            ReadChild(line, childParent);
        else
            ReadProperty(target, line);
    }
    Fail(QStringLiteral("\"end\" of %1 missing").arg(target->objectName()));
}

void TFormReader::ReadChild(const QString &header, QWidget *parent)
{
    QString name;
    QString className;
    if (!SplitObjectHeader(header, name, className))
        Fail(QStringLiteral("expected \"object Name: Class\", found \"%1\"").arg(header));
    // AddComponent puts nested controls into the same list, so a name must be unique in the whole
    // form and not just within its parent.
    for (int i = 0; i < FForm->ComponentCount(); ++i) {
        if (FForm->Components(i)->objectName() == name)
            Fail(QStringLiteral("a control named %1 exists already").arg(name));
    }

    QWidget *control = nullptr;
    try {
        control = TClassRegistry::Create(className, parent);
    } catch (const Exception &error) {
        // Thrown again through Fail, the message gains the source and the line. Fail doesn't
        // return, so a null control below can only mean an unknown class.
        Fail(error.Message());
    }
    if (!control)
        Fail(QStringLiteral("unknown class %1").arg(className));
    control->setObjectName(name);
    // This must come before the properties are read. The matching Loaded call is made by
    // FinishLoading, once the whole description is in.
    if (auto *graphic = qobject_cast<TGraphicControl *>(control))
        graphic->BeginLoading();
    // Added before its body is read, a parent comes before its children in Components(), and the
    // form's event filter already sees the moves and resizes its properties cause.
    FForm->AddComponent(control);
    // BindField also returns true for a name the form doesn't publish, so this fails only where a
    // published field is of another class.
    if (!FForm->BindField(name, control))
        Fail(QStringLiteral("the form's field %1 can't hold a %2").arg(name, className));
    ReadObjectBody(control, control);
}

void TFormReader::ReadProperty(QObject *target, const QString &line)
{
    QString names;
    QString text;
    if (!SplitPropertyLine(line, names, text))
        Fail(QStringLiteral("malformed line \"%1\"").arg(line));
    const QStringList path = names.split(QLatin1Char('.'));
    const TValue value = ParseValue(text);

    // Font.Height and the like: every part but the last names an object property.
    QObject *object = target;
    // For "Font.Height" this walks to the object behind Font and leaves Height for the code below.
    // A plain name has one part, and the loop doesn't run.
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        const int index = object->metaObject()->indexOfProperty(path.at(i).toLatin1().constData());
        // The result is null for an unknown name, for a property that holds no object and for one
        // whose object pointer is null; all three are refused alike.
        QObject *part = index < 0 ? nullptr : object->metaObject()->property(index).read(object).value<QObject *>();
        if (!part)
            Fail(QStringLiteral("%1 has no property %2 with parts").arg(QString::fromLatin1(object->metaObject()->className()), path.at(i)));
        object = part;
    }

    const QString &name = path.last();
    // The index counts inherited properties too, which is the numbering qt_metacall expects
    // further down.
    const int index = object->metaObject()->indexOfProperty(name.toLatin1().constData());
    if (index < 0)
        Fail(QStringLiteral("%1 has no property %2").arg(QString::fromLatin1(object->metaObject()->className()), name));
    const QMetaProperty property = object->metaObject()->property(index);
    // A property without a setter, such as the form's Font, can't be assigned as a whole; it
    // serves only as a step in a path.
    if (!property.isWritable())
        Fail(QStringLiteral("property %1 can't be written").arg(name));
    QVariant converted = Convert(property, value);
    // The types must match exactly: qt_metacall gets a bare pointer to the data and reads it as
    // the property's type, with no conversion or check of its own.
    if (converted.metaType() != property.metaType())
        Fail(QStringLiteral("property %1 doesn't take this value").arg(name));
    // Straight into the object's own dispatch, as QMetaProperty::write would call it: Qt lets
    // no exception pass through its frames, so one from the setter must come back to us
    // through ours only.
    int status = -1;
    int flags = 0;
    void *arguments[] = {converted.data(), &converted, &status, &flags};
    try {
        object->qt_metacall(QMetaObject::WriteProperty, index, arguments);
    } catch (const Exception &error) {
        Fail(error.Message());
    }
}

TFormReader::TValue TFormReader::ParseValue(const QString &text) const
{
    TValue value;
    if (IsInteger(text) || IsHexInteger(text)) {
        // Only hexadecimal values, such as system colours, use all 32 bits.
        bool ok = false;
        // Hexadecimal is read as unsigned and then cast, so "$FFFFFFFF" becomes -1, while
        // "$1FFFFFFFF" fails. Decimal must fit a signed int: 2147483647 passes and 2147483648 is
        // out of range.
        value.Number = text.startsWith(QLatin1Char('$')) ? int(QStringView(text).mid(1).toUInt(&ok, 16)) : text.toInt(&ok);
        if (!ok)
            Fail(QStringLiteral("number %1 out of range").arg(text));
        return value;
    }
    if (IsIdentifier(text)) {
        value.Kind = TValue::Identifier;
        value.Text = text;
        return value;
    }
    if (text.startsWith(QLatin1Char('['))) {
        if (!text.endsWith(QLatin1Char(']')))
            Fail(QStringLiteral("set without \"]\""));
        value.Kind = TValue::Set;
        // "[]" leaves an empty text and so a set without members, which is valid. Empty parts are
        // skipped, but a part of spaces alone survives the split, is trimmed to nothing and is
        // refused as malformed.
        const QStringList members = text.mid(1, text.size() - 2).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &member : members) {
            const QString trimmed = member.trimmed();
            if (!IsIdentifier(trimmed))
                Fail(QStringLiteral("malformed set member \"%1\"").arg(trimmed));
            value.Members.append(trimmed);
        }
        return value;
    }
    if (text.startsWith(QLatin1Char('"'))) {
        value.Kind = TValue::String;
        qsizetype i = 1;
        // The loop stops at the first quote that isn't escaped, or at the end of the text. For
        // "a\"b", six characters with its quotes, it collects a"b and stops at index 5, the last
        // one, as the checks below require.
        for (; i < text.size() && text.at(i) != QLatin1Char('"'); ++i) {
            QChar c = text.at(i);
            if (c == QLatin1Char('\\')) {
                // A backslash as the last character leaves i at the size, so the string is
                // reported as unclosed.
                if (++i == text.size())
                    break;
                switch (text.at(i).unicode()) {
                case 'n':
                    c = QLatin1Char('\n');
                    break;
                case '"':
                case '\\':
                    c = text.at(i);
                    break;
                default:
                    Fail(QStringLiteral("unknown escape \\%1 in a string").arg(text.at(i)));
                }
            }
            value.Text.append(c);
        }
        if (i >= text.size())
            Fail(QStringLiteral("string without closing quote"));
        if (i != text.size() - 1)
            Fail(QStringLiteral("text after the closing quote"));
        return value;
    }
    // An empty value ends up here too.
    Fail(QStringLiteral("malformed value \"%1\"").arg(text));
}

int TFormReader::IdentifierValue(const QString &name) const
{
    const std::optional<int> known = IdentToInt(name);
    if (!known)
        Fail(QStringLiteral("unknown identifier %1").arg(name));
    return *known;
}

QVariant TFormReader::EnumerationValue(const QMetaProperty &property, const TValue &value) const
{
    // A name of another type is refused even where its number would fit (clRed is no
    // alignment), and so is a bare number, which may name nothing of the type.
    const QMetaEnum enumeration = property.enumerator();
    const QString typeName = QString::fromLatin1(enumeration.enumName());
    const auto member = [&](const QString &name) {
        bool ok = false;
        // The lookup is case-sensitive and knows only the keys of this one enumeration.
        const int key = enumeration.keyToValue(name.toLatin1().constData(), &ok);
        if (!ok)
            Fail(QStringLiteral("%1 is no %2").arg(name, typeName));
        return key;
    };

    int number = 0;
    if (enumeration.isFlag()) {
        if (value.Kind != TValue::Set)
            Fail(QStringLiteral("property %1 takes a set of %2, such as [%3]")
                     .arg(QString::fromLatin1(property.name()), typeName, QString::fromLatin1(enumeration.key(0))));
        // Members are combined bit by bit: keys worth 1 and 4 give 5, naming one twice changes
        // nothing, and an empty set stays 0.
        for (const QString &name : value.Members)
            number |= member(name);
    } else {
        if (value.Kind != TValue::Identifier)
            Fail(QStringLiteral("property %1 takes a name of %2").arg(QString::fromLatin1(property.name()), typeName));
        number = member(value.Text);
    }
    QVariant converted(number);
    // The plain int has to become the property's own type, or ReadProperty would refuse it when it
    // compares the types.
    if (!converted.convert(property.metaType()))
        Fail(QStringLiteral("property %1 can't be stored").arg(QString::fromLatin1(property.name())));
    return converted;
}

QVariant TFormReader::Convert(const QMetaProperty &property, const TValue &value) const
{
    const QMetaType type = property.metaType();
    const auto expect = [&](TValue::TKind kind, const char *what) {
        if (value.Kind != kind)
            Fail(QStringLiteral("property %1 takes %2").arg(QString::fromLatin1(property.name()), QLatin1String(what)));
    };

    if (type == QMetaType::fromType<TNotifyEvent>()) {
        expect(TValue::Identifier, "the name of a handler");
        return Handler(value);
    }
    if (type == QMetaType::fromType<QString>()) {
        expect(TValue::String, "a string");
        return value.Text;
    }
    if (type == QMetaType::fromType<bool>()) {
        // ParseValue doesn't know the property's type, so true and false arrive as ordinary
        // identifiers. A quoted "true" or a 1 is refused.
        expect(TValue::Identifier, "true or false");
        if (value.Text != QLatin1String("true") && value.Text != QLatin1String("false"))
            Fail(QStringLiteral("property %1 takes true or false").arg(QString::fromLatin1(property.name())));
        return value.Text == QLatin1String("true");
    }
    // This holds for flag types as well; EnumerationValue tells the two apart.
    if (property.isEnumType())
        return EnumerationValue(property, value);
    if (type == QMetaType::fromType<int>()) {
        switch (value.Kind) {
        case TValue::Integer:
            return value.Number;
        case TValue::Identifier:
            // Lets an int property take a named constant, as in Color = clBtnFace.
            return IdentifierValue(value.Text);
        case TValue::String:
        case TValue::Set:
            break;
        }
        Fail(QStringLiteral("property %1 takes a number or a name").arg(QString::fromLatin1(property.name())));
    }
    Fail(QStringLiteral("property %1 can't be stored").arg(QString::fromLatin1(property.name())));
}

QVariant TFormReader::Handler(const TValue &value) const
{
    // The form must declare the handler to the meta-object system, as a slot or invokable method,
    // with exactly one QObject* parameter. Otherwise the lookup fails here, while loading, and not
    // when the event fires.
    const QByteArray signature = value.Text.toLatin1() + "(QObject*)";
    const int index = FForm->metaObject()->indexOfMethod(signature.constData());
    if (index < 0)
        Fail(QStringLiteral("%1 has no handler %2").arg(QString::fromLatin1(FForm->metaObject()->className()), value.Text));
    // The event can be copied and kept longer than the form lives. The guarded pointer turns null
    // with the form, and a later call does nothing.
    const QPointer<TForm> form(FForm);
    return QVariant::fromValue(TNotifyEvent([form, index](QObject *Sender) {
        if (!form)
            return;
        // Straight into the form's own dispatch, not through QMetaMethod::invoke: an exception
        // from the handler goes back to its caller through our frames only.
        void *arguments[] = {nullptr, static_cast<void *>(&Sender)};
        form->qt_metacall(QMetaObject::InvokeMetaMethod, index, arguments);
    }));
}

void ReadForm(TForm &form, const QString &text, const QString &source)
{
    // When Read throws, FinishLoading is skipped: OnCreate doesn't run, and the form keeps
    // whatever was read up to the failing line.
    TFormReader(&form, source).Read(text);
    form.FinishLoading();
}

void ReadFormFromResource(TForm &form)
{
    // The resource is named after the form's class in capitals, so a class TMainForm is read from
    // :/forms/TMAINFORM. The same name stands as the source in error messages.
    const QString name = QString::fromLatin1(form.metaObject()->className()).toUpper();
    QFile file(QStringLiteral(":/forms/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Form description %1 not found").arg(name));
    ReadForm(form, QString::fromUtf8(file.readAll()), name);
}
