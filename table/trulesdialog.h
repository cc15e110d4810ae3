// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

// The rules at hand: what a new player can't see on the table (the points, the exchange,
// the keys), in a small window of its own over the table. Escape or its one button closes
// it; while it is open the table takes no input.
class TRulesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TRulesDialog(QWidget *parent);

    // The points table as it stands in the window: what a row scores, and its points.
    struct TPointsRow {
        const char *Hand;
        int Points;
    };
    static const TPointsRow PointsTable[8];

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};
