// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

// Whether a form may show one of its scroll bars at all.
class TControlScrollBar : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

public:
    explicit TControlScrollBar(QObject *parent = nullptr);

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

    std::function<void()> OnChange;

private:
    bool FVisible = true;
};
