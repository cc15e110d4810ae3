// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/graphics/tbitmap.h"
#include "toolkit/graphics/tcanvas.h"
#include "toolkit/graphics/trect.h"

#include <QString>

#include <memory>

// The one store of card pictures that every card control draws from, loaded once before
// the first card exists and freed after the last is gone. Before loading and after freeing
// it is an empty store that draws nothing.

int FaceCount();
int ToolCount();
int BackCount();

// Bounds-tested; raise EPlayingCard. The bitmaps stay valid until FreeCardBitmaps.
TBitmap &GetFace(int index);
TBitmap &GetTool(int index);
TBitmap &GetBack(int index);

// Used by the loader; the store takes the bitmap over.
void AddFace(std::unique_ptr<TBitmap> bitmap);
void AddTool(std::unique_ptr<TBitmap> bitmap);
void AddBack(std::unique_ptr<TBitmap> bitmap);

// An index out of range draws picture 0; an empty list draws nothing.
void DrawFace(int index, TCanvas &target, TRect rect, bool inverted);
void DrawTool(int index, TCanvas &target, TRect rect, bool inverted);
void DrawBack(int index, TCanvas &target, TRect rect, bool inverted);

// Draws card scaled into rect, cut to the card shape, inverted on request; the target's
// own pixels stay in the cut-off corners.
void DrawMaskedCard(TBitmap &card, TCanvas &target, TRect rect, bool inverted);

// Loads F0..F53, T0..T4, B0..B10 and MASK from root, each read from there when first used:
// root must stay readable while the store is loaded. A missing picture is an empty bitmap in
// its place. Loading again replaces what was loaded.
void LoadCardBitmaps(const QString &root = QStringLiteral(":/cards/"));
void FreeCardBitmaps();
bool CardBitmapsLoaded();

// The mask and the work bitmaps DrawMaskedCard composes in; null while the store is empty.
// The work bitmaps' contents are scratch between draws. The background buffer serves only a
// target that can be read back: drawn on a window, the card buffer alone is used and sized.
const TBitmap *MaskBitmap();
const TBitmap *BackgroundBuffer();
const TBitmap *CardBuffer();

// Holds the store loaded for its own lifetime. Create it before the first card control and
// let it end after the last one is destroyed.
class TCardBitmapsScope
{
public:
    explicit TCardBitmapsScope(const QString &root = QStringLiteral(":/cards/"));
    ~TCardBitmapsScope();
    TCardBitmapsScope(const TCardBitmapsScope &) = delete;
    TCardBitmapsScope &operator=(const TCardBitmapsScope &) = delete;
};
