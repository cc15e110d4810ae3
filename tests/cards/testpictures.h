#pragma once

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

// A set of card pictures written to a temporary directory, under the store's names, for
// loading with LoadCardBitmaps(Root()). Every picture is a pattern of its own, corners
// included, so a wrong index, offset or scale shows in the pixels.
class TestPictures
{
public:
    explicit TestPictures(const QStringList &missing = {});

    QString Root() const { return FDir.path() + QLatin1Char('/'); }

    // kind is 'F', 'T' or 'B'.
    static QImage Picture(char kind, int index);
    static QImage Mask();
    // The 12 pixels outside the card shape at 71 x 96.
    static bool IsCorner(int x, int y);

private:
    QTemporaryDir FDir;
};
