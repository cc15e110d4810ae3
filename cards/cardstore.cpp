// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/cardstore.h"

#include "cards/cardnumbering.h"
#include "cards/eplayingcard.h"

#include <array>
#include <vector>

namespace {

// The three lists of pictures a card control shows from.
enum class TPictureKind {
    Face,
    Tool,
    Back
};

struct TKindInfo {
    const char *Prefix;
    int Count;
    const char *OutOfRange;
};

constexpr std::array<TKindInfo, 3> Kinds = {{
    {"F", Cards::FacePictureCount, "Face index out of range"},
    {"T", Cards::ToolPictureCount, "Tool index out of range"},
    {"B", Cards::BackPictureCount, "Back index out of range"},
}};

// Fixed: the mask is read as 71 x 96 whatever size its picture has.
constexpr TRect MaskRect = Rect(0, 0, 71, 96);

// Every picture a card control can show, with the mask that gives the card its shape and the
// two work bitmaps the masked drawing composes in.
struct TCardStore {
    // In the order the loading creates them.
    TBitmap Mask;
    std::array<std::vector<std::unique_ptr<TBitmap>>, 3> Pictures;
    TBitmap BackgroundBuffer;
    TBitmap CardBuffer;
};

// Null while nothing is loaded: no pictures, so lookups fail and nothing is drawn. Set up
// before any code runs (a null pointer); what is still loaded at exit is freed then.
std::unique_ptr<TCardStore> Store; // clazy:exclude=non-pod-global-static

std::vector<std::unique_ptr<TBitmap>> &List(TPictureKind kind)
{
    return Store->Pictures[static_cast<int>(kind)];
}

int Count(TPictureKind kind)
{
    return Store ? static_cast<int>(List(kind).size()) : 0;
}

TBitmap &Get(TPictureKind kind, int index)
{
    if (index < 0 || index >= Count(kind))
        throw EPlayingCard(QString::fromLatin1(Kinds[static_cast<int>(kind)].OutOfRange));
    return *List(kind)[index];
}

// Pictures added by hand make a store of their own where none is loaded.
void Add(TPictureKind kind, std::unique_ptr<TBitmap> bitmap)
{
    if (!Store)
        Store = std::make_unique<TCardStore>();
    List(kind).push_back(std::move(bitmap));
}

void Draw(TPictureKind kind, int index, TCanvas &target, TRect rect, bool inverted)
{
    const int count = Count(kind);
    if (count == 0)
        return;
    if (index < 0 || index >= count)
        index = 0;
    DrawMaskedCard(*List(kind)[index], target, rect, inverted);
}

// Copies source's sourceRect onto dest of target with mode, the target's mode set first.
void Copy(TCanvas &target, TCopyMode mode, const TRect &dest, TCanvas &source, const TRect &sourceRect)
{
    target.SetCopyMode(mode);
    target.CopyRect(dest, source, sourceRect);
}

} // namespace

int FaceCount()
{
    return Count(TPictureKind::Face);
}

int ToolCount()
{
    return Count(TPictureKind::Tool);
}

int BackCount()
{
    return Count(TPictureKind::Back);
}

TBitmap &GetFace(int index)
{
    return Get(TPictureKind::Face, index);
}

TBitmap &GetTool(int index)
{
    return Get(TPictureKind::Tool, index);
}

TBitmap &GetBack(int index)
{
    return Get(TPictureKind::Back, index);
}

void AddFace(std::unique_ptr<TBitmap> bitmap)
{
    Add(TPictureKind::Face, std::move(bitmap));
}

void AddTool(std::unique_ptr<TBitmap> bitmap)
{
    Add(TPictureKind::Tool, std::move(bitmap));
}

void AddBack(std::unique_ptr<TBitmap> bitmap)
{
    Add(TPictureKind::Back, std::move(bitmap));
}

void DrawFace(int index, TCanvas &target, TRect rect, bool inverted)
{
    Draw(TPictureKind::Face, index, target, rect, inverted);
}

void DrawTool(int index, TCanvas &target, TRect rect, bool inverted)
{
    Draw(TPictureKind::Tool, index, target, rect, inverted);
}

void DrawBack(int index, TCanvas &target, TRect rect, bool inverted)
{
    Draw(TPictureKind::Back, index, target, rect, inverted);
}

void DrawMaskedCard(TBitmap &card, TCanvas &target, TRect rect, bool inverted)
{
    if (!Store)
        return;
    TBitmap &mask = Store->Mask;
    TBitmap &background = Store->BackgroundBuffer;
    TBitmap &composed = Store->CardBuffer;
    const int width = rect.Width();
    const int height = rect.Height();
    const TRect buffer = Rect(0, 0, width, height);
    const TRect picture = Rect(0, 0, card.Width(), card.Height());

    composed.SetSize(width, height);
    const TCopyMode saved = target.CopyMode();

    if (target.CanRead()) {
        background.SetSize(width, height);
        // Black inside the card shape, white in the corners; then the target's pixels in the corners.
        Copy(*background.Canvas(), NOTSRCCOPY, buffer, *mask.Canvas(), MaskRect);
        Copy(*background.Canvas(), SRCAND, buffer, target, rect);
        // The picture inside the shape, black in the corners; then the corners from the background.
        Copy(*composed.Canvas(), inverted ? NOTSRCCOPY : SRCCOPY, buffer, *card.Canvas(), picture);
        Copy(*composed.Canvas(), SRCAND, buffer, *mask.Canvas(), MaskRect);
        Copy(*composed.Canvas(), SRCPAINT, buffer, *background.Canvas(), buffer);
        Copy(target, SRCCOPY, rect, *composed.Canvas(), buffer);
    } else if (width > 0 && height > 0) {
        // A widget's surface can't be read back, so its corners must be left alone. Qt's raster
        // operations that could do that cost some fifty plain copies each, so the stretched
        // picture goes on in plain copies of the parts that make up the card shape. With a
        // black and white mask the pixels are those of the raster operations.
        Copy(*composed.Canvas(), SRCCOPY, buffer, *card.Canvas(), picture);
        if (inverted)
            composed.Invert();
        target.SetCopyMode(SRCCOPY);
        target.CopyRectMasked(rect, *composed.Canvas(), buffer, mask.WhiteArea(MaskRect, width, height));
    }
    target.SetCopyMode(saved);
}

void LoadCardBitmaps(const QString &root)
{
    FreeCardBitmaps();
    Store = std::make_unique<TCardStore>();
    // A missing picture is an empty bitmap in its place, so the counts and the other places
    // stay as they are. Each is read when first drawn or asked about: the table shows one
    // back at the start, and many faces never come up in a game.
    for (TPictureKind kind : {TPictureKind::Face, TPictureKind::Tool, TPictureKind::Back}) {
        const TKindInfo &info = Kinds[static_cast<int>(kind)];
        for (int i = 0; i < info.Count; ++i) {
            auto bitmap = std::make_unique<TBitmap>();
            bitmap->LoadFromResourceWhenUsed(root + QLatin1String(info.Prefix) + QString::number(i));
            Add(kind, std::move(bitmap));
        }
    }
    Store->Mask.LoadFromResourceWhenUsed(root + QStringLiteral("MASK"));
}

void FreeCardBitmaps()
{
    Store.reset();
}

bool CardBitmapsLoaded()
{
    return Store != nullptr;
}

const TBitmap *MaskBitmap()
{
    return Store ? &Store->Mask : nullptr;
}

const TBitmap *BackgroundBuffer()
{
    return Store ? &Store->BackgroundBuffer : nullptr;
}

const TBitmap *CardBuffer()
{
    return Store ? &Store->CardBuffer : nullptr;
}

TCardBitmapsScope::TCardBitmapsScope(const QString &root)
{
    LoadCardBitmaps(root);
}

TCardBitmapsScope::~TCardBitmapsScope()
{
    FreeCardBitmaps();
}
