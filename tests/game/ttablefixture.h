#pragma once

#include "tests/game/tfakeclock.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <memory>

class TCardBitmapsScope;
class TForm1;
class TPlayingCard;

// The real table window, built from its description for a screen of the given width with
// the stored text height, its pauses on a fake clock and its deals seeded with Seed.
class TTableFixture
{
public:
    explicit TTableFixture(int ScreenWidth = 1024);
    ~TTableFixture();

    TForm1 &Form() const { return *FForm; }
    TFakeClock &Clock() const { return *FClock; }
    TPlayingCard *Card(int Position) const;

    // The next deals' seed.
    quint32 Seed = 12345;
    // Deals started so far, counted by the reseeds.
    int Reseeds = 0;

    // Press and release of the left button on whatever control lies topmost at Point of
    // the window's client area, as the mouse would.
    void ClickAt(QPoint Point) const;
    void DoubleClickAt(QPoint Point) const;

    // Show of the ten cards, "F" for a face and "B" for a back, a blank between the rows.
    QString Shows() const;
    QList<int> Faces(int First, int Last) const;

private:
    std::unique_ptr<TCardBitmapsScope> FCardBitmaps;
    std::unique_ptr<TFakeClock> FClock;
    std::unique_ptr<TForm1> FForm;
};
