#pragma once

#include "toolkit/tbitmap.h"
#include "toolkit/tcanvas.h"
#include "toolkit/trect.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

// The three lists of pictures a card control shows from.
enum class TPictureKind { Face, Tool, Back };

// Every picture a card control can show, with the mask that gives the card its shape and the
// two work bitmaps the masked drawing composes in.
class TCardStore
{
public:
    TCardStore() = default;
    // Loads F0..F53, T0..T4, B0..B10 and MASK from root. A missing picture is an empty bitmap
    // in its place, so the counts and the other places stay as they are.
    explicit TCardStore(const QString &root);
    TCardStore(const TCardStore &) = delete;
    TCardStore &operator=(const TCardStore &) = delete;

    int Count(TPictureKind kind) const;
    // Bounds-tested; raises EPlayingCard.
    TBitmap &Get(TPictureKind kind, int index);
    void Add(TPictureKind kind, std::unique_ptr<TBitmap> bitmap);

    // An index out of range draws picture 0; an empty list draws nothing.
    void Draw(TPictureKind kind, int index, TCanvas &target, TRect rect, bool inverted);
    // Draws card scaled into rect, cut to the card shape, inverted on request; the target's
    // own pixels stay in the cut-off corners.
    void DrawMasked(TBitmap &card, TCanvas &target, TRect rect, bool inverted);

    TBitmap &MaskBitmap() { return FMaskBitmap; }
    TBitmap &BackgroundBuffer() { return FBackgroundBuffer; }
    TBitmap &CardBuffer() { return FCardBuffer; }

private:
    using TBitmapList = std::vector<std::unique_ptr<TBitmap>>;

    TBitmapList &List(TPictureKind kind) { return FPictures[static_cast<int>(kind)]; }
    const TBitmapList &List(TPictureKind kind) const { return FPictures[static_cast<int>(kind)]; }

    // In the order the loading creates them.
    TBitmap FMaskBitmap;
    std::array<TBitmapList, 3> FPictures;
    TBitmap FBackgroundBuffer;
    TBitmap FCardBuffer;
};
