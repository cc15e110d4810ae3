// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Keeps the keyboard focus of one window visible to a player at the keyboard. Qt's styles
// draw a control's focus frame only after the focus moved by Tab, so a window that opens
// with a button focused shows nothing until then, and keys that press or click without
// moving the focus never bring it. Here the frame shows from the window's first frame on
// and again after any key; a mouse press in the window hides it until the next key, so a
// player with the mouse sees the window as Qt draws it for them.
class TFocusFrame : public QObject
{
public:
    explicit TFocusFrame(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetShown(bool value);

    QPointer<QWidget> FWindow;
};
