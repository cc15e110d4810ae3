// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Why Qt found no platform to open windows on, read from what it says while it looks: a
// name it has no plugin for, or plugins that were found but could not start, for want of a
// display or compositor to connect to or for a reason only Qt's own messages tell (a
// library of the plugin missing, say).
struct TPlatformFailure {
    // Names asked for that no plugin answers to, as they were written.
    QStringList Unknown;
    // Plugins found that could not start, in the order they were tried.
    QStringList Failed;
    // Those of them that said they could not connect to their display or compositor.
    QStringList Unconnected;
    // The plugin names installed, sorted.
    QStringList Installed;
    // Qt gave up: no platform at all could be started.
    bool GaveUp = false;

    // Takes in one of Qt's messages; the others leave it as it is.
    void Read(QtMsgType type, const QString &category, const QString &message);

    // 2 for a name asked for that isn't installed, 1 when nothing could be reached.
    int ExitCode() const;
    // Whether the line says all there is: a name that isn't installed, or plugins that each
    // found nothing to connect to. Otherwise only Qt's own messages tell why.
    bool Explained() const;

    // Whether Qt says it while it creates its platform: the messages held back meanwhile.
    static bool IsPlatformMessage(const QString &category, const QString &message);

private:
    // The plugin being tried said it could not connect; it fails next.
    bool FCouldNotConnect = false;
};

// Where the platforms look for a display, as far as the command line and the environment
// tell it: -display, DISPLAY; WAYLAND_DISPLAY under XDG_RUNTIME_DIR.
struct TDisplayPlaces {
    QString X11Display;
    QString WaylandDisplay;
    QString RuntimeDir;

    static TDisplayPlaces Read(int argc, const char *const argv[]);
};

// The one line that says what went wrong and what helps, without the program's name.
QString PlatformFailureText(const TPlatformFailure &failure, const TDisplayPlaces &places, const QString &program);

// While it lives, the application object may be created without a platform to run on:
// where Qt would end in its fatal error and abort, the program says why in one line on
// standard error and ends with TPlatformFailure::ExitCode. Qt's platform messages in the
// meantime are held back, and given as they are once the guard is released; where no window
// opens they go before the line where it can't say why, and otherwise only to who asked for
// them (QT_DEBUG_PLUGINS, QT_LOGGING_RULES). Qt's other messages pass at once, so that a
// hang or crash while the application is created still shows what came before.
//
// Under QT_FATAL_WARNINGS or QT_FATAL_CRITICALS, Qt would abort as a held message's handler
// returns, before the line. The guard hides both from Qt meanwhile and counts the messages as
// Qt does: where Qt would have ended the program at one held back and the platform fails, the
// line still ends it; where the platform starts, the program aborts on its release, after the
// held messages; at any other message Qt would have ended it at, it aborts there.
class TPlatformGuard
{
public:
    TPlatformGuard(const QString &program, int argc, const char *const argv[]);
    ~TPlatformGuard();
    TPlatformGuard(const TPlatformGuard &) = delete;
    TPlatformGuard &operator=(const TPlatformGuard &) = delete;

    // Hands the held messages on and Qt's messages back to whoever had them.
    void Release();

private:
    static void Handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    // Qt's count of the messages of one type to end the program at: Qt ends it at the
    // message that finds the count at 1, and counts down every other one but at 0.
    struct TFatalCount {
        const char *Variable;
        QtMsgType Type;
        QByteArray Value;
        bool Set = false;
        int Left = 0;
    };
    // Takes the message off the counts; whether Qt would have ended the program at it.
    bool CountFatal(QtMsgType type);

    struct THeld {
        QtMsgType Type;
        QByteArray File;
        int Line;
        QByteArray Function;
        QByteArray Category;
        QString Message;
    };
    // Gives the messages to the handler there was before.
    void Replay(const QList<THeld> &held) const;

    QString FProgram;
    TDisplayPlaces FPlaces;
    TPlatformFailure FFailure;
    QList<THeld> FHeld;
    QtMessageHandler FPrevious = nullptr;
    bool FActive = false;
    TFatalCount FFatal[2] = {{"QT_FATAL_WARNINGS", QtWarningMsg, {}, false, 0}, {"QT_FATAL_CRITICALS", QtCriticalMsg, {}, false, 0}};
    // A message held back was one Qt would have ended the program at.
    bool FFatalHeld = false;
};
