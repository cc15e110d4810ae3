#include "cardstore.h"

#include "cardnumbering.h"
#include "eplayingcard.h"

#include <QBitmap>
#include <QRegion>

#include <utility>
#include <vector>

namespace {

using TBitmapList = std::vector<std::unique_ptr<TBitmap>>;

// In the order LoadCardBitmaps creates them.
struct TCardStore
{
    TBitmap MaskBitmap;
    TBitmapList FaceBitmaps;
    TBitmapList ToolBitmaps;
    TBitmapList BackBitmaps;
    TBitmap BackgroundBuffer;
    TBitmap CardBuffer;
    // The card shape at the sizes last drawn, as the rectangles that make it up.
    std::vector<std::pair<QSize, std::vector<QRect>>> Shapes;
};

std::unique_ptr<TCardStore> Store;

// Fixed: the mask is read as 71 x 96 whatever size its picture has.
constexpr TRect MaskRect = Rect(0, 0, 71, 96);

int CountOf(TBitmapList TCardStore::*list)
{
    return Store ? static_cast<int>((Store.get()->*list).size()) : 0;
}

TBitmap &Lookup(TBitmapList TCardStore::*list, int index, const char *message)
{
    if (index < 0 || index >= CountOf(list))
        throw EPlayingCard(QString::fromLatin1(message));
    return *(Store.get()->*list)[index];
}

void Append(TBitmapList TCardStore::*list, std::unique_ptr<TBitmap> bitmap)
{
    if (!Store)
        Store = std::make_unique<TCardStore>();
    (Store.get()->*list).push_back(std::move(bitmap));
}

void DrawClamped(TBitmapList TCardStore::*list, int index, TCanvas &target, TRect rect, bool inverted)
{
    const int count = CountOf(list);
    // Before loading or after freeing there is no picture 0 to fall back on.
    if (count == 0)
        return;
    if (index < 0 || index >= count)
        index = 0;
    DrawMaskedCard(*(Store.get()->*list)[index], target, rect, inverted);
}

void LoadList(TBitmapList TCardStore::*list, const QString &root, const QString &prefix, int count)
{
    for (int i = 0; i < count; ++i) {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->LoadFromResource(root + prefix + QString::number(i));
        Append(list, std::move(bitmap));
    }
}

// Copies source's sourceRect onto dest of target with mode, the target's mode set first.
void Copy(TCanvas &target, TCopyMode mode, const TRect &dest, TCanvas &source, const TRect &sourceRect)
{
    target.SetCopyMode(mode);
    target.CopyRect(dest, source, sourceRect);
}

// Where the mask, stretched as every picture is, is white: the card shape at that size, worked
// out in BackgroundBuffer. Scaled layouts give neighbouring cards widths a pixel apart, so a
// few sizes are kept.
const std::vector<QRect> &CardShape(int width, int height)
{
    constexpr std::size_t KeptSizes = 8;
    const QSize size(width, height);
    auto &shapes = Store->Shapes;
    for (const auto &[shapeSize, rects] : shapes)
        if (shapeSize == size)
            return rects;

    TBitmap &stretched = Store->BackgroundBuffer;
    Copy(*stretched.Canvas(), SRCCOPY, Rect(0, 0, width, height), *Store->MaskBitmap.Canvas(), MaskRect);
    // A bitmap made this way covers the pixels of the colour: the white ones.
    const QImage white = stretched.Image().createMaskFromColor(qRgb(255, 255, 255), Qt::MaskOutColor);
    const QRegion shape(QBitmap::fromImage(white));
    if (shapes.size() == KeptSizes)
        shapes.erase(shapes.begin());
    shapes.emplace_back(size, std::vector<QRect>(shape.begin(), shape.end()));
    return shapes.back().second;
}

} // namespace

int FaceCount()
{
    return CountOf(&TCardStore::FaceBitmaps);
}

int ToolCount()
{
    return CountOf(&TCardStore::ToolBitmaps);
}

int BackCount()
{
    return CountOf(&TCardStore::BackBitmaps);
}

TBitmap &GetFace(int index)
{
    return Lookup(&TCardStore::FaceBitmaps, index, "Face index out of range");
}

TBitmap &GetTool(int index)
{
    return Lookup(&TCardStore::ToolBitmaps, index, "Tool index out of range");
}

TBitmap &GetBack(int index)
{
    return Lookup(&TCardStore::BackBitmaps, index, "Back index out of range");
}

void AddFace(std::unique_ptr<TBitmap> bitmap)
{
    Append(&TCardStore::FaceBitmaps, std::move(bitmap));
}

void AddTool(std::unique_ptr<TBitmap> bitmap)
{
    Append(&TCardStore::ToolBitmaps, std::move(bitmap));
}

void AddBack(std::unique_ptr<TBitmap> bitmap)
{
    Append(&TCardStore::BackBitmaps, std::move(bitmap));
}

void DrawFace(int index, TCanvas &target, TRect rect, bool inverted)
{
    DrawClamped(&TCardStore::FaceBitmaps, index, target, rect, inverted);
}

void DrawTool(int index, TCanvas &target, TRect rect, bool inverted)
{
    DrawClamped(&TCardStore::ToolBitmaps, index, target, rect, inverted);
}

void DrawBack(int index, TCanvas &target, TRect rect, bool inverted)
{
    DrawClamped(&TCardStore::BackBitmaps, index, target, rect, inverted);
}

void DrawMaskedCard(TBitmap &card, TCanvas &target, TRect rect, bool inverted)
{
    if (!Store)
        return;
    TBitmap &mask = Store->MaskBitmap;
    TBitmap &background = Store->BackgroundBuffer;
    TBitmap &composed = Store->CardBuffer;
    const int width = rect.Width();
    const int height = rect.Height();
    const TRect buffer = Rect(0, 0, width, height);
    const TRect picture = Rect(0, 0, card.Width(), card.Height());

    background.SetSize(width, height);
    composed.SetSize(width, height);
    const TCopyMode saved = target.CopyMode();

    if (target.CanRead()) {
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
        // picture goes on in plain copies of the rectangles that make up the card shape. With a
        // black and white mask the pixels are those of the raster operations.
        Copy(*composed.Canvas(), SRCCOPY, buffer, *card.Canvas(), picture);
        if (inverted)
            composed.Image().invertPixels();
        for (const QRect &part : CardShape(width, height))
            Copy(target, SRCCOPY, Rect(rect.Left + part.left(), rect.Top + part.top(), rect.Left + part.right() + 1, rect.Top + part.bottom() + 1),
                 *composed.Canvas(), Rect(part.left(), part.top(), part.right() + 1, part.bottom() + 1));
    }
    target.SetCopyMode(saved);
}

void LoadCardBitmaps(const QString &root)
{
    FreeCardBitmaps();
    Store = std::make_unique<TCardStore>();
    LoadList(&TCardStore::FaceBitmaps, root, QStringLiteral("F"), Cards::FacePictureCount);
    LoadList(&TCardStore::ToolBitmaps, root, QStringLiteral("T"), Cards::ToolPictureCount);
    LoadList(&TCardStore::BackBitmaps, root, QStringLiteral("B"), Cards::BackPictureCount);
    Store->MaskBitmap.LoadFromResource(root + QStringLiteral("MASK"));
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
    return Store ? &Store->MaskBitmap : nullptr;
}

const TBitmap *BackgroundBuffer()
{
    return Store ? &Store->BackgroundBuffer : nullptr;
}

const TBitmap *CardBuffer()
{
    return Store ? &Store->CardBuffer : nullptr;
}
