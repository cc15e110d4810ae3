#include "cards/tcardstore.h"

#include "cards/cardnumbering.h"
#include "cards/eplayingcard.h"

namespace {

// Fixed: the mask is read as 71 x 96 whatever size its picture has.
constexpr TRect MaskRect = Rect(0, 0, 71, 96);

struct TKindInfo
{
    const char *Prefix;
    int Count;
    const char *OutOfRange;
};

constexpr std::array<TKindInfo, 3> Kinds = {{
    {"F", Cards::FacePictureCount, "Face index out of range"},
    {"T", Cards::ToolPictureCount, "Tool index out of range"},
    {"B", Cards::BackPictureCount, "Back index out of range"},
}};

const TKindInfo &InfoOf(TPictureKind kind)
{
    return Kinds[static_cast<int>(kind)];
}

// Copies source's sourceRect onto dest of target with mode, the target's mode set first.
void Copy(TCanvas &target, TCopyMode mode, const TRect &dest, TCanvas &source, const TRect &sourceRect)
{
    target.SetCopyMode(mode);
    target.CopyRect(dest, source, sourceRect);
}

} // namespace

TCardStore::TCardStore(const QString &root)
{
    for (TPictureKind kind : {TPictureKind::Face, TPictureKind::Tool, TPictureKind::Back}) {
        const TKindInfo &info = InfoOf(kind);
        for (int i = 0; i < info.Count; ++i) {
            auto bitmap = std::make_unique<TBitmap>();
            bitmap->LoadFromResource(root + QLatin1String(info.Prefix) + QString::number(i));
            Add(kind, std::move(bitmap));
        }
    }
    FMaskBitmap.LoadFromResource(root + QStringLiteral("MASK"));
}

int TCardStore::Count(TPictureKind kind) const
{
    return static_cast<int>(List(kind).size());
}

TBitmap &TCardStore::Get(TPictureKind kind, int index)
{
    if (index < 0 || index >= Count(kind))
        throw EPlayingCard(QString::fromLatin1(InfoOf(kind).OutOfRange));
    return *List(kind)[index];
}

void TCardStore::Add(TPictureKind kind, std::unique_ptr<TBitmap> bitmap)
{
    List(kind).push_back(std::move(bitmap));
}

void TCardStore::Draw(TPictureKind kind, int index, TCanvas &target, TRect rect, bool inverted)
{
    const int count = Count(kind);
    if (count == 0)
        return;
    if (index < 0 || index >= count)
        index = 0;
    DrawMasked(*List(kind)[index], target, rect, inverted);
}

void TCardStore::DrawMasked(TBitmap &card, TCanvas &target, TRect rect, bool inverted)
{
    TBitmap &mask = FMaskBitmap;
    TBitmap &background = FBackgroundBuffer;
    TBitmap &composed = FCardBuffer;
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
