// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/program/tplatformfailure.h"

#include <QLibraryInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QVersionNumber>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include "toolkit/base/windowsapi.h"
#endif

namespace {

// Ends the program as Qt ends it at a fatal message. On Windows that is no std::abort(),
// which the C runtime makes an exit with code 3 that nobody takes for a crash, but a
// fail-fast end, and failing that the status of a fatal application exit.
[[noreturn]] void EndAsQtDoes()
{
#ifdef Q_OS_WIN
    RaiseFailFastException(nullptr, nullptr, 0);
    constexpr UINT FatalAppExit = 0x40000015; // STATUS_FATAL_APP_EXIT
    TerminateProcess(GetCurrentProcess(), FatalAppExit);
#endif
    std::abort();
}

// The name between the first pair of double quotes of what Qt said.
QString Quoted(const QString &message)
{
    const qsizetype first = message.indexOf(QLatin1Char('"'));
    const qsizetype second = first < 0 ? -1 : message.indexOf(QLatin1Char('"'), first + 1);
    return second < 0 ? QString() : message.mid(first + 1, second - first - 1);
}

void AddOnce(QStringList &list, const QString &item)
{
    if (!item.isEmpty() && !list.contains(item))
        list.append(item);
}

QString WaylandPlace(const TDisplayPlaces &places)
{
    const QString display = places.WaylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : places.WaylandDisplay;
    if (display.startsWith(QLatin1Char('/')))
        return QStringLiteral("no Wayland compositor at '%1'").arg(display);
    if (places.RuntimeDir.isEmpty())
        return QStringLiteral("no Wayland compositor (XDG_RUNTIME_DIR is not set)");
    return QStringLiteral("no Wayland compositor at '%1/%2'").arg(places.RuntimeDir, display);
}

// What the X11 and Wayland plugins say where no X server or compositor answers.
bool IsCouldNotConnect(const QString &category, const QString &message)
{
    return (category == QLatin1String("qt.qpa.xcb") && message.startsWith(QLatin1String("could not connect to display")))
           || message.startsWith(QLatin1String("Failed to create wl_display"));
}

// How Qt reads QT_FATAL_WARNINGS or QT_FATAL_CRITICALS: the message of its type that ends the
// program, 0 for none; set but not a number counts as 1.
int FatalCount(const QByteArray &value)
{
    if (value.isEmpty())
        return 0;
    bool number = false;
    const int count = value.toInt(&number, 0);
    if (!number)
        return 1;
    // From Qt 6.11 on a negative number counts as 1; before, Qt counted it down and never
    // ended the program at it.
    if (count < 0 && QLibraryInfo::version() >= QVersionNumber(6, 11))
        return 1;
    return count;
}

TPlatformGuard *ActiveGuard = nullptr;
// Basic: nothing to destroy at exit, while a handler may still run.
QBasicMutex GuardMutex;

} // namespace

void TPlatformFailure::Read(QtMsgType type, const QString &category, const QString &message)
{
    // What Qt 6 says while it looks for a platform plugin, and when it gives up. A plugin that
    // can't connect says so first (X11 in its own category, Wayland in none), then the loader
    // that it failed; a plugin that can't be loaded at all says nothing of its own.
    if (IsCouldNotConnect(category, message)) {
        FCouldNotConnect = true;
    } else if ((type == QtInfoMsg || type == QtWarningMsg) && category == QLatin1String("qt.qpa.plugin")) {
        if (message.startsWith(QLatin1String("Could not find the Qt platform plugin"))) {
            AddOnce(Unknown, Quoted(message));
        } else if (message.startsWith(QLatin1String("Could not load the Qt platform plugin"))) {
            const QString name = Quoted(message);
            AddOnce(Failed, name);
            if (FCouldNotConnect)
                AddOnce(Unconnected, name);
            FCouldNotConnect = false;
        }
    } else if (type == QtFatalMsg && message.contains(QLatin1String("no Qt platform plugin could be initialized"))) {
        GaveUp = true;
        const QLatin1String available("Available platform plugins are: ");
        const qsizetype start = message.indexOf(available);
        if (start >= 0) {
            QString names = message.mid(start + available.size()).section(QLatin1Char('\n'), 0, 0).trimmed();
            if (names.endsWith(QLatin1Char('.')))
                names.chop(1);
            Installed = names.split(QStringLiteral(", "), Qt::SkipEmptyParts);
            Installed.sort();
        }
    }
}

int TPlatformFailure::ExitCode() const
{
    return Unknown.isEmpty() ? 1 : 2;
}

bool TPlatformFailure::Explained() const
{
    if (!Unknown.isEmpty())
        return true;
    return !Failed.isEmpty() && std::all_of(Failed.begin(), Failed.end(), [this](const QString &name) { return Unconnected.contains(name); });
}

bool TPlatformFailure::IsPlatformMessage(const QString &category, const QString &message)
{
    return category.startsWith(QLatin1String("qt.qpa.")) || IsCouldNotConnect(category, message);
}

TDisplayPlaces TDisplayPlaces::Read(int argc, const char *const argv[])
{
    TDisplayPlaces places;
    places.X11Display = qEnvironmentVariable("DISPLAY");
    places.WaylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    places.RuntimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The X11 platform takes -display over DISPLAY, with one dash or two.
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        if (argument == "-display" || argument == "--display")
            places.X11Display = QString::fromLocal8Bit(argv[++i]);
    }
    return places;
}

QString PlatformFailureText(const TPlatformFailure &failure, const TDisplayPlaces &places, const QString &program)
{
    if (!failure.Unknown.isEmpty()) {
        const QString installed = failure.Installed.isEmpty()
                                      ? QStringLiteral("none")
                                      : failure.Installed.join(QStringLiteral(", "));
        return QStringLiteral("%1: no platform '%2' is installed (installed: %3); try '%1 --help'")
            .arg(program, failure.Unknown.join(QStringLiteral("', '")), installed);
    }
    QStringList reasons;
    for (const QString &name : failure.Failed) {
        if (!failure.Unconnected.contains(name))
            AddOnce(reasons, QStringLiteral("platform '%1' could not start").arg(name));
        else if (name == QLatin1String("xcb"))
            AddOnce(reasons, places.X11Display.isEmpty() ? QStringLiteral("no X display (DISPLAY is not set)")
                                                         : QStringLiteral("no X display at '%1'").arg(places.X11Display));
        else if (name.startsWith(QLatin1String("wayland")))
            AddOnce(reasons, WaylandPlace(places));
        else
            AddOnce(reasons, QStringLiteral("platform '%1' found nothing to connect to").arg(name));
    }
    if (reasons.isEmpty())
        reasons.append(QStringLiteral("no platform started"));
    // Where Qt said what it could not connect to, the line says all there is; otherwise only
    // Qt's own account tells why, such as a library of the plugin that is missing.
    const QString help = failure.Explained() ? QStringLiteral("the game needs a graphical session")
                                             : QStringLiteral("run with QT_DEBUG_PLUGINS=1 to see why");
    return QStringLiteral("%1: can't open a window: %2; %3").arg(program, reasons.join(QStringLiteral(" and ")), help);
}

TPlatformGuard::TPlatformGuard(const QString &program, int argc, const char *const argv[])
    : FProgram(program)
    , FPlaces(TDisplayPlaces::Read(argc, argv))
{
    const QMutexLocker lock(&GuardMutex);
    Q_ASSERT(!ActiveGuard);
    for (TFatalCount &count : FFatal) {
        if (!qEnvironmentVariableIsSet(count.Variable))
            continue;
        count.Set = true;
        count.Value = qgetenv(count.Variable);
        count.Left = FatalCount(count.Value);
        qunsetenv(count.Variable);
    }
    ActiveGuard = this;
    FActive = true;
    FPrevious = qInstallMessageHandler(Handle);
}

TPlatformGuard::~TPlatformGuard()
{
    Release();
}

void TPlatformGuard::Release()
{
    QList<THeld> held;
    bool fatal = false;
    {
        const QMutexLocker lock(&GuardMutex);
        if (!FActive)
            return;
        FActive = false;
        ActiveGuard = nullptr;
        qInstallMessageHandler(FPrevious);
        held.swap(FHeld);
        fatal = FFatalHeld;
        // Qt reads each at the first message of its type: where one came meanwhile, Qt took
        // it as unset for good; only where none came is the count Qt's again hereafter.
        for (const TFatalCount &count : FFatal) {
            if (count.Set)
                qputenv(count.Variable, count.Value);
        }
    }
    Replay(held);
    if (fatal)
        EndAsQtDoes();
}

bool TPlatformGuard::CountFatal(QtMsgType type)
{
    for (TFatalCount &count : FFatal) {
        if (count.Type != type || count.Left == 0)
            continue;
        if (count.Left == 1) {
            count.Left = 0;
            return true;
        }
        --count.Left;
    }
    return false;
}

void TPlatformGuard::Replay(const QList<THeld> &held) const
{
    const auto text = [](const QByteArray &bytes) { return bytes.isNull() ? nullptr : bytes.constData(); };
    for (const THeld &message : held) {
        const QMessageLogContext context(text(message.File), message.Line, text(message.Function), text(message.Category));
        FPrevious(message.Type, context, message.Message);
    }
}

void TPlatformGuard::Handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QMutexLocker lock(&GuardMutex);
    TPlatformGuard *guard = ActiveGuard;
    if (!guard) {
        // Released while this message was on its way.
        lock.unlock();
        qt_message_output(type, context, message);
        return;
    }
    const QString category = QString::fromLatin1(context.category);
    guard->FFailure.Read(type, category, message);
    const bool fatal = guard->CountFatal(type);
    if (type == QtFatalMsg && guard->FFailure.GaveUp) {
        // Qt's own account goes before the line that sums it up, where the line can't say why
        // or someone asked for it.
        if (!guard->FFailure.Explained() || qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS")
            || qEnvironmentVariableIsSet("QT_LOGGING_RULES")) {
            guard->Replay(guard->FHeld);
        }
        // Qt aborts once this returns: nothing is left to clean up that an exit would need.
        std::fprintf(stderr, "%s\n", PlatformFailureText(guard->FFailure, guard->FPlaces, guard->FProgram).toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(guard->FFailure.ExitCode());
    }
    if (type == QtFatalMsg) {
        // Any other fatal error goes as it would have, after what came before it.
        lock.unlock();
        guard->Release();
        guard->FPrevious(type, context, message);
        return;
    }
    if (!TPlatformFailure::IsPlatformMessage(category, message)) {
        lock.unlock();
        if (fatal) {
            // As Qt would, after what came before it.
            guard->Release();
            guard->FPrevious(type, context, message);
            EndAsQtDoes();
        }
        guard->FPrevious(type, context, message);
        return;
    }
    guard->FFatalHeld = guard->FFatalHeld || fatal;
    guard->FHeld.append({type, QByteArray(context.file), context.line, QByteArray(context.function),
                         QByteArray(context.category), message});
}
