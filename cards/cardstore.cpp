#include "cards/cardstore.h"

#include "cards/tcardstore.h"

namespace {

std::unique_ptr<TCardStore> Store;

// What the routines work on while nothing is loaded: no pictures, so lookups fail and
// nothing is drawn.
TCardStore &Current()
{
    static TCardStore empty;
    return Store ? *Store : empty;
}

TCardStore &Loaded()
{
    if (!Store)
        Store = std::make_unique<TCardStore>();
    return *Store;
}

} // namespace

int FaceCount()
{
    return Current().Count(TPictureKind::Face);
}

int ToolCount()
{
    return Current().Count(TPictureKind::Tool);
}

int BackCount()
{
    return Current().Count(TPictureKind::Back);
}

TBitmap &GetFace(int index)
{
    return Current().Get(TPictureKind::Face, index);
}

TBitmap &GetTool(int index)
{
    return Current().Get(TPictureKind::Tool, index);
}

TBitmap &GetBack(int index)
{
    return Current().Get(TPictureKind::Back, index);
}

void AddFace(std::unique_ptr<TBitmap> bitmap)
{
    Loaded().Add(TPictureKind::Face, std::move(bitmap));
}

void AddTool(std::unique_ptr<TBitmap> bitmap)
{
    Loaded().Add(TPictureKind::Tool, std::move(bitmap));
}

void AddBack(std::unique_ptr<TBitmap> bitmap)
{
    Loaded().Add(TPictureKind::Back, std::move(bitmap));
}

void DrawFace(int index, TCanvas &target, TRect rect, bool inverted)
{
    Current().Draw(TPictureKind::Face, index, target, rect, inverted);
}

void DrawTool(int index, TCanvas &target, TRect rect, bool inverted)
{
    Current().Draw(TPictureKind::Tool, index, target, rect, inverted);
}

void DrawBack(int index, TCanvas &target, TRect rect, bool inverted)
{
    Current().Draw(TPictureKind::Back, index, target, rect, inverted);
}

void DrawMaskedCard(TBitmap &card, TCanvas &target, TRect rect, bool inverted)
{
    if (Store)
        Store->DrawMasked(card, target, rect, inverted);
}

void LoadCardBitmaps(const QString &root)
{
    FreeCardBitmaps();
    Store = std::make_unique<TCardStore>(root);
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
    return Store ? &Store->MaskBitmap() : nullptr;
}

const TBitmap *BackgroundBuffer()
{
    return Store ? &Store->BackgroundBuffer() : nullptr;
}

const TBitmap *CardBuffer()
{
    return Store ? &Store->CardBuffer() : nullptr;
}
