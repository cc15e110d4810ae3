#pragma once

#include <QString>
#include <QStringList>

class QMetaProperty;
class QObject;
class QVariant;
class QWidget;
class TForm;

// Reads a form description into a form:
//
//   object Form1: TForm1
//     Caption = "Title"
//     Font.Height = -11
//     OnCreate = FormCreate
//     object Label1: TLabel
//       Left = 80
//     end
//   end
//
// Controls are created in the order they stand, owned by the form; every property is
// written through its setter in the order it is stored; an event names a handler of the
// form. Values are integers, "strings" (\n, \" and \\ escaped), identifiers (true, false,
// enumeration and colour names, handler names) and sets such as [fsBold]. Blank lines and
// lines starting with # are skipped. Any fault raises Exception naming the line.
class TFormReader
{
public:
    TFormReader(TForm *form, const QString &source);

    void Read(const QString &text);

private:
    struct TValue {
        enum TKind { Integer, String, Identifier, Set };
        TKind Kind = Integer;
        qint64 Number = 0;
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
    int IdentifierValue(const QMetaProperty &property, const QString &name) const;

    TForm *FForm;
    QString FSource;
    QStringList FLines;
    int FLineIndex = 0;
    int FLineNumber = 0;
};
