// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/desktop/tworkareaplacement.h"

#include "toolkit/base/errorreport.h"
#include "toolkit/desktop/tscreen.h"
#include "toolkit/desktop/twindowframe.h"
#if defined(TORVAK_HAVE_X11_FRAME)
#include "toolkit/desktop/tx11windowframe.h"
#elif defined(TORVAK_HAVE_WIN32_FRAME)
#include "toolkit/desktop/twin32windowframe.h"
#endif

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// The one place that knows which window system says more about a frame than Qt does.
std::unique_ptr<TWindowFrame> WatchFrame(QObject *context, QWidget *window, std::function<void()> changed)
{
#if defined(TORVAK_HAVE_X11_FRAME)
    return TX11WindowFrame::Watch(context, window->winId(), std::move(changed));
#elif defined(TORVAK_HAVE_WIN32_FRAME)
    window->winId();
    return TWin32WindowFrame::Watch(context, window->windowHandle(), std::move(changed));
#else
    Q_UNUSED(context);
    Q_UNUSED(window);
    Q_UNUSED(changed);
    return nullptr;
#endif
}

// The frame the window will get, asked before it is shown.
QMargins PredictFrame(QWidget *window)
{
#if defined(TORVAK_HAVE_X11_FRAME)
    if (const std::optional<QMargins> frame = TX11WindowFrame::Predict(window->winId()))
        return *frame;
#endif
    // Qt knows a frame of its own making (Windows', from the window's style) once the
    // native window exists.
    window->winId();
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

bool WorkAreaMissing()
{
#if defined(TORVAK_HAVE_X11_FRAME)
    return TX11WindowFrame::WorkAreaMissing();
#else
    return false;
#endif
}

} // namespace

TWorkAreaPlacement::TWorkAreaPlacement(QWidget *window)
    : FWindow(window)
{
    WatchPrimaryScreen();
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] {
        Guarded([this] {
            WatchPrimaryScreen();
            if (Fills())
                Fill();
        });
    });
    FWindow->installEventFilter(this);
}

TWorkAreaPlacement::~TWorkAreaPlacement()
{
    FWindow->removeEventFilter(this);
}

void TWorkAreaPlacement::Place()
{
    if (!FWindow->isVisible())
        return;
    FMaximize = Maximizes();
    if (FMaximize) {
        FWindow->setWindowState(FWindow->windowState() | Qt::WindowMaximized);
        return;
    }
    if (!FFrameWatch)
        FFrameWatch = WatchFrame(this, FWindow, [this] { FollowFrame(); });
    Fill();
}

bool TWorkAreaPlacement::Maximizes()
{
    // A Wayland client can't place itself and isn't told the work area; a window manager
    // that reports no work area knows its panels better than the window does.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) || WorkAreaMissing();
}

QRect TWorkAreaPlacement::PredictClient() const
{
    if (Maximizes()) {
        const QWindow *window = FWindow->windowHandle();
        return Screen->WorkArea().marginsRemoved(window ? window->frameMargins() : QMargins());
    }
    return TFrameFit::ClientFor(Screen->WorkArea(), PredictFrame(FWindow));
}

bool TWorkAreaPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FWindow) {
        if (event->type() == QEvent::Show && !event->spontaneous())
            Place();
        // Besides the window manager's word on the frame: one that shifts the window into its
        // frame without announcing the frame is caught here.
        else if (event->type() == QEvent::Move)
            FollowFrame();
    }
    return QObject::eventFilter(watched, event);
}

void TWorkAreaPlacement::WatchPrimaryScreen()
{
    disconnect(FWorkAreaConnection);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        FWorkAreaConnection = connect(screen, &QScreen::availableGeometryChanged, this, [this] {
            Guarded([this] {
                if (Fills())
                    Fill();
            });
        });
    }
}

bool TWorkAreaPlacement::Fills() const
{
    return FWindow->isWindow() && FWindow->isVisible() && !FMaximize;
}

QMargins TWorkAreaPlacement::Frame() const
{
    if (FFrameWatch) {
        if (const std::optional<QMargins> extents = FFrameWatch->Extents())
            return *extents;
    }
    const QWindow *window = FWindow->windowHandle();
    return window ? window->frameMargins() : QMargins();
}

void TWorkAreaPlacement::Fill()
{
    Take(FFrameFit.Fit(Screen->WorkArea(), Frame()));
}

void TWorkAreaPlacement::Take(const QRect &client)
{
    // Qt 6.8 answers a top-level window's change of screen, from within setGeometry and
    // before the window system is told anything, with the size the window has had so far,
    // and then passes that size on in place of the one asked for. Moved to the screen
    // first, the window takes the whole rectangle in one step.
    QWindow *window = FWindow->windowHandle();
    QScreen *screen = QGuiApplication::screenAt(client.center());
    if (window && screen && window->screen() != screen)
        window->setScreen(screen);
    FWindow->setGeometry(client);
}

void TWorkAreaPlacement::FollowFrame()
{
    if (!Fills())
        return;
    if (const std::optional<QRect> client = FFrameFit.FrameChanged(Frame(), FWindow->geometry()))
        Take(*client);
}
