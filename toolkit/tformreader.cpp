/*
 * Builds a form's controls from a text description and sets their properties through Qt's
 * meta-object system. Read checks the header against the form, then ReadObjectBody and ReadChild
 * call each other, one level for each nested object, while ReadProperty handles the lines between.
 * A value is first parsed by its look alone and then converted to what the property takes. All
 * levels share one position in the lines, so each must consume exactly its own "end". Errors are
 * thrown through Fail with the source and line, and what was created or set before stays.
 */
#include "toolkit/tformreader.h"

#include "toolkit/events.h"
#include "toolkit/exception.h"
#include "toolkit/tclassregistry.h"
#include "toolkit/tform.h"
#include "toolkit/tgraphiccontrol.h"
#include "toolkit/tidentifiers.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QVariant>

namespace {

const QRegularExpression ObjectHeader(QStringLiteral(R"(^object\s+([A-Za-z_]\w*)\s*:\s*([A-Za-z_]\w*)$)"));
// The name can't contain "=", so the line splits at the first one and a value may hold more of
// them.
const QRegularExpression PropertyLine(QStringLiteral(R"(^([A-Za-z_]\w*(?:\.[A-Za-z_]\w*)*)\s*=\s*(.*)$)"));
const QRegularExpression Identifier(QStringLiteral(R"(^[A-Za-z_]\w*$)"));
const QRegularExpression Integer(QStringLiteral(R"(^-?\d+$)"));
const QRegularExpression HexInteger(QStringLiteral(R"(^\$[0-9A-Fa-f]+$)"));

} // namespace

TFormReader::TFormReader(TForm *form, const QString &source)
    : FForm(form)
    , FSource(source)
{
}

// Always throws. Callers count on that: ParseValue and Convert end in a call to it instead of a
// return.
void TFormReader::Fail(const QString &what) const
{
    throw Exception(QStringLiteral("%1, line %2: %3").arg(FSource).arg(FLineNumber).arg(what));
}

bool TFormReader::NextLine(QString &line)
{
    // At the end FLineNumber stays on the last line read, where a missing "end" shows.
    while (FLineIndex < FLines.size()) {
        line = FLines.at(FLineIndex++).trimmed();
        // Only a whole line can be a comment; a "#" after a value is part of the value.
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#'))) {
            // FLineIndex has already moved past the line, so it equals the line's number counted
            // from 1.
            FLineNumber = FLineIndex;
            return true;
        }
    }
    return false;
}

void TFormReader::Read(const QString &text)
{
    // A carriage return before the line break goes when NextLine trims the line.
    FLines = text.split(QLatin1Char('\n'));
    FLineIndex = 0;
    FLineNumber = 0;

    QString line;
    if (!NextLine(line))
        Fail(QStringLiteral("the description is empty"));
    const QRegularExpressionMatch header = ObjectHeader.match(line);
    if (!header.hasMatch())
        Fail(QStringLiteral("expected \"object Name: Class\", found \"%1\"").arg(line));
    const QString className = QString::fromLatin1(FForm->metaObject()->className());
    if (header.captured(2) != className)
        Fail(QStringLiteral("the description is of class %1, not %2").arg(header.captured(2), className));
    FForm->setObjectName(header.captured(1));

    // The form's own properties are set on the form, but its controls are created on its client
    // widget.
    ReadObjectBody(FForm, FForm->ClientWidget());
    if (NextLine(line))
        Fail(QStringLiteral("text after the end of the form: \"%1\"").arg(line));
}

void TFormReader::ReadObjectBody(QObject *target, QWidget *childParent)
{
    QString line;
    while (NextLine(line)) {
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
    const QRegularExpressionMatch match = ObjectHeader.match(header);
    if (!match.hasMatch())
        Fail(QStringLiteral("expected \"object Name: Class\", found \"%1\"").arg(header));
    const QString name = match.captured(1);
    const QString className = match.captured(2);
    // Names must differ across the whole form, not just under one parent, as each is also looked
    // up as a field of the form.
    for (int i = 0; i < FForm->ComponentCount(); ++i) {
        if (FForm->Components(i)->objectName() == name)
            Fail(QStringLiteral("a control named %1 exists already").arg(name));
    }

    QWidget *control = nullptr;
    // An exception from the creation knows nothing of the description, so it is thrown anew with
    // the source and line.
    try {
        control = TClassRegistry::Create(className, parent);
    } catch (const Exception &error) {
        Fail(error.Message());
    }
    if (!control)
        Fail(QStringLiteral("unknown class %1").arg(className));
    // Set before the body is read, because the message for a missing "end" names the control by
    // it.
    control->setObjectName(name);
    if (auto *graphic = qobject_cast<TGraphicControl *>(control))
        graphic->BeginLoading();
    FForm->InsertComponent(control);
    if (!FForm->BindField(name, control))
        Fail(QStringLiteral("the form's field %1 can't hold a %2").arg(name, className));
    ReadObjectBody(control, control);
}

void TFormReader::ReadProperty(QObject *target, const QString &line)
{
    const QRegularExpressionMatch match = PropertyLine.match(line);
    if (!match.hasMatch())
        Fail(QStringLiteral("malformed line \"%1\"").arg(line));
    const QStringList path = match.captured(1).split(QLatin1Char('.'));
    const TValue value = ParseValue(match.captured(2));

    // Font.Height and the like: every part but the last names an object property.
    QObject *object = target;
    // For Font.Height this runs once, and object becomes the one Font holds; a plain name skips
    // it. An unknown property, one that holds no QObject and a null one all end in the same error.
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        const int index = object->metaObject()->indexOfProperty(path.at(i).toLatin1().constData());
        QObject *part = index < 0 ? nullptr : object->metaObject()->property(index).read(object).value<QObject *>();
        if (!part)
            Fail(QStringLiteral("%1 has no property %2 with parts").arg(QString::fromLatin1(object->metaObject()->className()), path.at(i)));
        object = part;
    }

    const QString &name = path.last();
    const int index = object->metaObject()->indexOfProperty(name.toLatin1().constData());
    if (index < 0)
        Fail(QStringLiteral("%1 has no property %2").arg(QString::fromLatin1(object->metaObject()->className()), name));
    const QMetaProperty property = object->metaObject()->property(index);
    if (!property.isWritable())
        Fail(QStringLiteral("property %1 can't be written").arg(name));
    const QVariant converted = Convert(property, value);
    try {
        if (!property.write(object, converted))
            Fail(QStringLiteral("property %1 doesn't take this value").arg(name));
    } catch (const Exception &error) {
        Fail(error.Message());
    }
}

// Tells the kind from the text alone, without knowing the property: true and false are identifiers
// here, and Convert decides whether they fit.
TFormReader::TValue TFormReader::ParseValue(const QString &text) const
{
    TValue value;
    // Kind isn't set in this branch, so numbers depend on TValue starting out as Integer.
    if (Integer.match(text).hasMatch() || HexInteger.match(text).hasMatch()) {
        bool ok = false;
        value.Number = text.startsWith(QLatin1Char('$')) ? text.mid(1).toLongLong(&ok, 16) : text.toLongLong(&ok);
        // Takes -2147483648 to 4294967295, the signed and unsigned 32-bit ranges together. The
        // upper half wraps to negative below: $80000005 is 2147483653 and becomes -2147483643.
        if (!ok || value.Number < std::numeric_limits<qint32>::min() || value.Number > std::numeric_limits<quint32>::max())
            Fail(QStringLiteral("number %1 out of range").arg(text));
        // Hexadecimal values such as system colours use all 32 bits.
        value.Number = qint32(quint32(value.Number));
        return value;
    }
    if (Identifier.match(text).hasMatch()) {
        value.Kind = TValue::Identifier;
        value.Text = text;
        return value;
    }
    if (text.startsWith(QLatin1Char('['))) {
        if (!text.endsWith(QLatin1Char(']')))
            Fail(QStringLiteral("set without \"]\""));
        value.Kind = TValue::Set;
        // "[]" gives no members, which Convert turns into 0. Empty parts are dropped before
        // trimming, so "[a,,b]" passes while "[a, ]" fails on its blank member.
        for (const QString &member : text.mid(1, text.size() - 2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString trimmed = member.trimmed();
            if (!Identifier.match(trimmed).hasMatch())
                Fail(QStringLiteral("malformed set member \"%1\"").arg(trimmed));
            value.Members.append(trimmed);
        }
        return value;
    }
    if (text.startsWith(QLatin1Char('"'))) {
        value.Kind = TValue::String;
        qsizetype i = 1;
        // Stops on the first quote that isn't escaped. In "a\"b" with its quotes, 6 characters,
        // the escaped quote at 3 is taken as text and i stops at 5, the last one.
        for (; i < text.size() && text.at(i) != QLatin1Char('"'); ++i) {
            QChar c = text.at(i);
            if (c == QLatin1Char('\\')) {
                // A backslash at the very end leaves i at the size, which is reported below as a
                // missing closing quote.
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
    Fail(QStringLiteral("malformed value \"%1\"").arg(text));
}

int TFormReader::IdentifierValue(const QMetaProperty &property, const QString &name) const
{
    // The property's own enum keys come first; a name they lack may still be one of the general
    // identifiers.
    if (property.isEnumType()) {
        bool ok = false;
        const int key = property.enumerator().keyToValue(name.toLatin1().constData(), &ok);
        if (ok)
            return key;
    }
    const std::optional<int> known = IdentToInt(name);
    if (!known)
        Fail(QStringLiteral("unknown identifier %1").arg(name));
    return *known;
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
        expect(TValue::Identifier, "true or false");
        if (value.Text != QLatin1String("true") && value.Text != QLatin1String("false"))
            Fail(QStringLiteral("property %1 takes true or false").arg(QString::fromLatin1(property.name())));
        return value.Text == QLatin1String("true");
    }
    // Enum and int properties take the same three forms. Set members are joined bit by bit, so
    // members worth 1 and 4 give 5.
    if (property.isEnumType() || type == QMetaType::fromType<int>()) {
        switch (value.Kind) {
        case TValue::Integer:
            return int(value.Number);
        case TValue::Identifier:
            return IdentifierValue(property, value.Text);
        case TValue::Set: {
            int flags = 0;
            for (const QString &member : value.Members)
                flags |= IdentifierValue(property, member);
            return flags;
        }
        case TValue::String:
            break;
        }
        Fail(QStringLiteral("property %1 takes a number or a name").arg(QString::fromLatin1(property.name())));
    }
    Fail(QStringLiteral("property %1 can't be stored").arg(QString::fromLatin1(property.name())));
}

QVariant TFormReader::Handler(const TValue &value) const
{
    // The handler must be known to the meta-object, as a slot or Q_INVOKABLE, with a single
    // QObject* parameter. It is looked up now, so a wrong name fails while the form loads and not
    // when the event fires.
    const QByteArray signature = value.Text.toLatin1() + "(QObject*)";
    const int index = FForm->metaObject()->indexOfMethod(signature.constData());
    if (index < 0)
        Fail(QStringLiteral("%1 has no handler %2").arg(QString::fromLatin1(FForm->metaObject()->className()), value.Text));
    // The event may outlive the form; the pointer then reads null and the call does nothing.
    const QPointer<TForm> form(FForm);
    return QVariant::fromValue(TNotifyEvent([form, index](QObject *Sender) {
        if (!form)
            return;
        // Straight into the form's own dispatch, not through QMetaMethod::invoke: an exception
        // from the handler goes back to its caller through our frames only.
        void *arguments[] = {nullptr, &Sender};
        // The first argument slot is for a return value, null as none is wanted; the others point
        // to the parameters. The index counts from the topmost base class, as qt_metacall expects.
        form->qt_metacall(QMetaObject::InvokeMetaMethod, index, arguments);
    }));
}
