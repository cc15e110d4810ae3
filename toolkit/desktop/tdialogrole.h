// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

// Makes a window a modal dialog of its parent in the compositor's eyes too, so that it opens
// centred over the parent. Qt names the parent on every platform (on Wayland with
// xdg_toplevel.set_parent), which KWin centres on; GNOME's mutter 43 places a Wayland
// window as a dialog only once it is told so over its own gtk_shell1 protocol, which Qt
// doesn't speak, and puts any other window in the work area's top-left corner. Where that
// protocol is offered, the window is marked modal each time it is shown, before its first
// frame; elsewhere this does nothing.
class TDialogRole : public QObject
{
public:
    explicit TDialogRole(QWidget *dialog);
    ~TDialogRole() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Tell();
    void Forget();

    QWidget *FDialog;
    bool FWatching = false;
    bool FTold = false;
    // The dialog's Wayland surface and our gtk_surface1 object for it.
    void *FSurface = nullptr;
    void *FGtkSurface = nullptr;
};
