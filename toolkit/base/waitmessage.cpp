// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/base/waitmessage.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#ifdef Q_OS_WIN
#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>

#include "toolkit/base/windowsapi.h"
#endif

namespace {

#ifdef Q_OS_WIN
// Whether any event reached an object of the program while it is installed.
class TEventSeen : public QObject
{
public:
    TEventSeen() { QCoreApplication::instance()->installEventFilter(this); }
    ~TEventSeen() override { QCoreApplication::instance()->removeEventFilter(this); }
    TEventSeen(const TEventSeen &) = delete;
    TEventSeen &operator=(const TEventSeen &) = delete;

    bool Seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        Seen = true;
        return QObject::eventFilter(watched, event);
    }
};
#endif

} // namespace

void WaitMessage(int TimeoutMs)
{
#ifdef Q_OS_WIN
    // Qt's Windows dispatcher can't be left to wait for more events: it returns at a message
    // of its own that brings no event (the one announcing posted events, the timer that
    // follows them up), and after sending the events posted meanwhile it waits on as if it
    // had sent none. So the sleep is the system's, and the wait ends at the first event.
    const QDeadlineTimer deadline(qMax(TimeoutMs, 0), Qt::PreciseTimer);
    {
        const TEventSeen seen;
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            // Where it took only the message announcing posted events, such as a timer's, those
            // events; once an event came, what is posted meanwhile waits for the next call.
            if (!seen.Seen)
                QCoreApplication::sendPostedEvents();
            if (seen.Seen || deadline.hasExpired())
                break;
            MsgWaitForMultipleObjectsEx(0, nullptr, DWORD(deadline.remainingTime()), QS_ALLINPUT, MWMO_ALERTABLE | MWMO_INPUTAVAILABLE);
        }
    }
    // A quit meanwhile interrupted this wait rather than the event loop running it, which would
    // otherwise sleep on without looking at its end: it looks once more.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
#else
    // The timer's event is what ends the wait when nothing else happens.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(qMax(TimeoutMs, 0));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
#endif
}
