// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/desktop/tframefit.h"

#include <QMetaObject>
#include <QObject>

#include <memory>

class QWidget;
class TWindowFrame;

// Keeps a top-level window filling the work area of the primary screen: placed when it is
// shown and again whenever the work area changes, its frame and title bar included once the
// window manager or Windows tells them. In between the window stays where the user moves or
// sizes it.
// Where only the desktop knows the work area (Wayland, or an X11 window manager that
// reports none), the window asks for the maximized state instead of placing itself.
class TWorkAreaPlacement : public QObject
{
public:
    // Watches window from now on; the window must outlive the placement.
    explicit TWorkAreaPlacement(QWidget *window);
    ~TWorkAreaPlacement() override;

    // Places the window now if it is shown; the next show places it otherwise.
    void Place();

    // The client rectangle the window will have once placed, as far as it is known before the
    // window is shown: the work area less the frame an X11 window manager says it will draw
    // or Qt reckons Windows' to be from the window's style. Where the desktop sizes the
    // window itself (maximized, on Wayland), the screen's available area less Qt's own
    // decoration: only the window's first size says what it really is.
    QRect PredictClient() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool Maximizes();
    bool Fills() const;
    void Fill();
    void Take(const QRect &client);
    void FollowFrame();
    void WatchPrimaryScreen();
    QMargins Frame() const;

    QWidget *FWindow;
    bool FMaximize = false;
    TFrameFit FFrameFit;
    std::unique_ptr<TWindowFrame> FFrameWatch;
    QMetaObject::Connection FWorkAreaConnection;
};
