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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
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
