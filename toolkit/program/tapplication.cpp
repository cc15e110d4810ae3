// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/program/tapplication.h"

#include "toolkit/base/errorreport.h"
#include "toolkit/base/logging.h"
#include "toolkit/controls/taccessible.h"
#include "toolkit/graphics/picturefile.h"

#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QProxyStyle>

TApplication *Application = nullptr;

namespace {

// Hints come up after the pointer has rested half a second.
class THintStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *data) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return 500;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

} // namespace

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , FTitle(TitleFromFileName(QString::fromLocal8Bit(argc > 0 ? argv[0] : "")))
{
    Application = this;
    // Read as what it is: a resource name without suffix would send QIcon to the MIME database.
    setWindowIcon(QIcon(QPixmap::fromImage(ReadPictureResource(QStringLiteral(":/icons/MAINICON"), DecodeIcon16, "ico"))));
    // The application owns its style; the analyser, not knowing, calls it lost a statement later.
    // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
    setStyle(new THintStyle);
    TAccessible::Install();
    // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
    SetShowHint(true);
    SetErrorReport([this](const QString &message) { ShowException(message); });
}

TApplication::~TApplication()
{
    DestroyForms();
    SetErrorReport({});
    if (Application == this)
        Application = nullptr;
}

int TApplication::Run()
{
    if (FMainForm)
        FMainForm->show();
    return exec();
}

int TApplication::Execute(const std::function<void()> &program)
{
    try {
        program();
    } catch (const std::exception &error) {
        HandleException(error);
        return 1;
    }
    return 0;
}

void TApplication::ProcessMessages()
{
    processEvents(QEventLoop::AllEvents);
}

void TApplication::DestroyForms()
{
    FMainForm = nullptr;
    // Last created, first destroyed.
    while (!FForms.empty())
        FForms.pop_back();
}

void TApplication::SetShowHint(bool value)
{
    FShowHint = value;
}

QString TApplication::ExceptionBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > '.')
        return message + QLatin1Char('.');
    return message;
}

QString TApplication::TitleFromFileName(const QString &path)
{
    const qsizetype separator = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    QString name = path.mid(separator + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

void TApplication::HandleException(const std::exception &error)
{
    ShowException(ExceptionMessage(error));
}

void TApplication::ShowException(const QString &message)
{
    const QString text = ExceptionBoxText(message);
    if (FExceptionBox) {
        FExceptionBox(FTitle, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, FTitle, text, QMessageBox::Ok, activeWindow());
    box.exec();
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    // With hints off no control shows its tooltip, whatever its own setting.
    if (event->type() == QEvent::ToolTip && !FShowHint)
        return true;
    // Every place where Qt calls our code stops its exceptions; one that gets here has
    // unwound through Qt's frames and skipped their cleanup.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        qCWarning(lcTorvak, "An exception crossed Qt's event dispatch: %s", error.what());
        HandleException(error);
    }
    return false;
}
