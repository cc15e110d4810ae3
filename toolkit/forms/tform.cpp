// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/forms/tform.h"

#include "toolkit/base/errorreport.h"
#include "toolkit/base/muldiv.h"
#include "toolkit/controls/tfocusringfilter.h"
#include "toolkit/controls/tgraphiccontrol.h"
#include "toolkit/desktop/tworkareaplacement.h"

#include <QEvent>
#include <QFontMetrics>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QShowEvent>

#include <algorithm>

namespace {

TForm::TTextHeightMeasure &TextHeightMeasure()
{
    static TForm::TTextHeightMeasure measure;
    return measure;
}

} // namespace

TForm::TForm(QWidget *AOwner)
    : QScrollArea(AOwner)
    , FClient(new QWidget)
    , FHorzScrollBar(new TControlScrollBar(this))
    , FVertScrollBar(new TControlScrollBar(this))
    , FFont(new TFont(this))
{
    setFrameShape(QFrame::NoFrame);
    // Only the controls on the window take the focus, never the scroll area around them.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(FClient);
    FClient->installEventFilter(this);
    TFocusRingFilter::Register(this);
    viewport()->setAutoFillBackground(true);
    SetColor(clBtnFace);
    setFont(FFont->ToQFont());

    FFont->OnChange = [this] { setFont(FFont->ToQFont()); };
    FHorzScrollBar->OnChange = [this] { UpdateScrollBars(); };
    FVertScrollBar->OnChange = [this] { UpdateScrollBars(); };
}

TForm::~TForm()
{
    // The controls go while the form is still whole: their last events reach our filter.
    FDestroying = true;
    FComponents.clear();
    delete takeWidget();
}

void TForm::FinishLoading()
{
    AdaptToFontMetrics();
    for (QObject *component : std::as_const(FComponents)) {
        if (auto *graphic = qobject_cast<TGraphicControl *>(component))
            graphic->Loaded();
    }
    ArrangeTabOrder();
    UpdateScrollBars();
    DoCreate();
}

void TForm::SetAlign(TAlign value)
{
    if (value == FAlign)
        return;
    FAlign = value;
    UpdatePlacement();
}

void TForm::SetAutoScroll(bool value)
{
    if (value == FAutoScroll)
        return;
    FAutoScroll = value;
    UpdateScrollBars();
}

void TForm::SetColor(TColor value)
{
    FColor = value;
    // The controls take the colour over through the palette they inherit.
    for (QWidget *surface : {static_cast<QWidget *>(FClient), viewport()}) {
        QPalette palette = surface->palette();
        palette.setColor(QPalette::Window, ColorToQColor(value));
        surface->setPalette(palette);
    }
}

void TForm::SetShowHint(bool value)
{
    FShowHint = value;
    FClient->setProperty("ShowHint", value);
}

void TForm::AddComponent(QWidget *component)
{
    FComponents.append(component);
    component->installEventFilter(this);
}

bool TForm::BindField(const QString &name, QObject *component)
{
    // A control the form doesn't publish is reached through Components() alone.
    for (TPublishedField &field : FFields) {
        if (field.Name == name) {
            field.Bound = field.Bind(component);
            return field.Bound;
        }
    }
    return true;
}

QStringList TForm::UnboundFields() const
{
    QStringList names;
    for (const TPublishedField &field : FFields) {
        if (!field.Bound)
            names.append(field.Name);
    }
    return names;
}

void TForm::SetTextHeightMeasure(TTextHeightMeasure measure)
{
    TextHeightMeasure() = std::move(measure);
}

int TForm::MeasureTextHeight(const QFont &font)
{
    if (TextHeightMeasure())
        return TextHeightMeasure()(font);
    return QFontMetrics(font).height();
}

void TForm::AdaptToFontMetrics()
{
    // Fonts here are sized in device pixels, so the layout's pixels-per-inch step has nothing
    // to correct; only the text height can differ from the one the layout was drawn with.
    if (!FScaled)
        return;
    const int measured = MeasureTextHeight(FFont->ToQFont());
    if (measured != FTextHeight) {
        ScaleControls(measured, FTextHeight);
        FTextHeight = measured;
    }
}

void TForm::ScaleBy(int m, int d)
{
    if (m == d)
        return;
    ScaleControls(m, d);
    FFont->ScaleSize(m, d);
}

void TForm::ScaleToFit(int m, int d)
{
    if (!FillsScreen() || !FPlacement) {
        ScaleBy(m, d);
        return;
    }
    TFit fit{m, d, {}, FFont->Height(), -1, {}};
    for (QObject *component : std::as_const(FComponents)) {
        auto *control = qobject_cast<QWidget *>(component);
        if (!control)
            continue;
        auto *font = qobject_cast<TFont *>(control->property("Font").value<QObject *>());
        if (control->property("ParentFont").toBool())
            font = nullptr;
        fit.From.push_back({control, control->geometry(), font, font ? font->Height() : 0});
    }
    FFit = std::move(fit);
    Fit(FPlacement->PredictClient().height());
}

int TForm::LayoutBottom() const
{
    int bottom = 0;
    for (QObject *component : std::as_const(FComponents)) {
        if (auto *control = qobject_cast<QWidget *>(component))
            bottom = std::max(bottom, control->y() + control->height());
    }
    return bottom;
}

void TForm::RestoreLayout(const TFit &fit)
{
    FFont->SetHeight(fit.FontHeight);
    for (const TLayoutItem &item : fit.From) {
        if (item.OwnFont)
            item.OwnFont->SetHeight(item.FontHeight);
        item.Control->setGeometry(item.Bounds);
    }
}

void TForm::ScaleFrom(const TFit &fit, int m, int d)
{
    RestoreLayout(fit);
    ScaleBy(m, d);
    // Fitted again, a label measures its caption as it is now, in whatever font it ends up
    // with; the first fit leaves that to the scaling, as ScaleBy alone does.
    if (fit.Fitted.empty())
        return;
    for (const TLayoutItem &item : fit.From) {
        if (item.Control->property("AutoSize").toBool()) {
            item.Control->setProperty("AutoSize", false);
            item.Control->setProperty("AutoSize", true);
        }
    }
}

void TForm::Fit(int clientHeight)
{
    // The controls moving about may resize the window (its scroll bar coming and going):
    // that is no new size to fit.
    if (!FFit)
        return;
    const QScopedValueRollback<bool> fitting(FFitting, true);
    TFit &fit = *FFit;
    ScaleFrom(fit, fit.M, fit.D);
    // A screen wider than the layout's shape leaves the layout taller than the window: then
    // the height decides, so that the lowest controls stay in view. The
    // labels size themselves to their text in a font scaled by whole points, so the ratio
    // that would put the lowest edge exactly on the client area's may leave a label a pixel
    // or two below: the next smaller one is tried.
    if (clientHeight > 0 && LayoutBottom() > clientHeight) {
        int bottom = 0;
        for (const TLayoutItem &item : fit.From)
            bottom = std::max(bottom, item.Bounds.y() + item.Bounds.height());
        for (int height = clientHeight; height > 0; --height) {
            if (qint64(height) * fit.D >= qint64(fit.M) * bottom)
                continue;
            ScaleFrom(fit, height, bottom);
            if (LayoutBottom() <= clientHeight)
                break;
        }
    }
    fit.ClientHeight = clientHeight;
    fit.Fitted.clear();
    for (const TLayoutItem &item : fit.From)
        fit.Fitted.push_back(item.Control->pos());
}

bool TForm::StillFitted() const
{
    // A control moved since is where the program wants it; the fit is over then. A label
    // given a caption keeps its place.
    if (!FFit)
        return false;
    for (size_t i = 0; i < FFit->From.size(); ++i) {
        if (FFit->From[i].Control->pos() != FFit->Fitted[i])
            return false;
    }
    return true;
}

void TForm::ScaleControls(int m, int d)
{
    if (m == d)
        return;
    for (QObject *component : std::as_const(FComponents)) {
        auto *control = qobject_cast<QWidget *>(component);
        if (!control)
            continue;
        const QRect bounds = control->geometry();
        // Right and bottom edges scale like left and top, so controls that meet still meet.
        const int left = MulDiv(bounds.x(), m, d);
        const int top = MulDiv(bounds.y(), m, d);
        control->setGeometry(left, top, MulDiv(bounds.x() + bounds.width(), m, d) - left,
                             MulDiv(bounds.y() + bounds.height(), m, d) - top);
        auto *font = qobject_cast<TFont *>(control->property("Font").value<QObject *>());
        if (font && !control->property("ParentFont").toBool())
            font->ScaleSize(m, d);
    }
}

void TForm::ArrangeTabOrder()
{
    std::vector<QWidget *> stops;
    for (QObject *component : std::as_const(FComponents)) {
        auto *control = qobject_cast<QWidget *>(component);
        const QVariant order = component->property("TabOrder");
        if (control && order.isValid() && (control->focusPolicy() & Qt::TabFocus))
            stops.push_back(control);
    }
    std::stable_sort(stops.begin(), stops.end(), [](QWidget *a, QWidget *b) {
        return a->property("TabOrder").toInt() < b->property("TabOrder").toInt();
    });
    for (size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void TForm::DoCreate()
{
    if (!FOnCreate)
        return;
    // A failing create handler is reported and the start-up goes on.
    Guarded([this] { FOnCreate(this); });
}

bool TForm::FillsScreen() const
{
    return FAlign == alClient && !parentWidget();
}

void TForm::UpdatePlacement()
{
    if (!FillsScreen()) {
        FPlacement.reset();
        return;
    }
    if (!FPlacement) {
        FPlacement = std::make_unique<TWorkAreaPlacement>(this);
        FPlacement->Place();
    }
}

bool TForm::HorzScrollBarShown() const
{
    return horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

void TForm::UpdateScrollBars()
{
    if (FDestroying)
        return;
    int right = 0;
    int bottom = 0;
    for (QObject *component : std::as_const(FComponents)) {
        auto *control = qobject_cast<QWidget *>(component);
        if (!control || control->isHidden())
            continue;
        right = std::max(right, control->x() + control->width());
        bottom = std::max(bottom, control->y() + control->height());
    }
    const QSize area = contentsRect().size();
    const bool horz = FAutoScroll && FHorzScrollBar->Visible() && right > area.width();
    const int height = area.height() - (horz ? horizontalScrollBar()->sizeHint().height() : 0);
    const bool vert = FAutoScroll && FVertScrollBar->Visible() && bottom > height;
    // Set at all, a policy lays the scroll area out again and asks the style for the bars'
    // sizes, and this runs for every control moved, sized or shown while the window is built.
    const Qt::ScrollBarPolicy horzPolicy = horz ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (horizontalScrollBarPolicy() != horzPolicy)
        setHorizontalScrollBarPolicy(horzPolicy);
    const Qt::ScrollBarPolicy vertPolicy = vert ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (verticalScrollBarPolicy() != vertPolicy)
        setVerticalScrollBarPolicy(vertPolicy);
    const QSize view = viewport()->size();
    FClient->resize(horz ? std::max(right, view.width()) : view.width(), vert ? std::max(bottom, view.height()) : view.height());
}

void TForm::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    if (event->spontaneous())
        return;
    if (!FShownBefore) {
        FShownBefore = true;
        // The first tab stop has the focus when the window first becomes active.
        if (!focusWidget())
            FocusFirstTabStop();
    }
    UpdateScrollBars();
}

void TForm::FocusFirstTabStop()
{
    for (QWidget *control = nextInFocusChain(); control != this; control = control->nextInFocusChain()) {
        if ((control->focusPolicy() & Qt::TabFocus) && control->isEnabled() && control->isVisibleTo(this)) {
            control->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TForm::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    if (FFit && !FDestroying && !FFitting) {
        const int height = contentsRect().height();
        if (!StillFitted())
            FFit.reset();
        else if (isVisible() && height > 0 && height != FFit->ClientHeight)
            Fit(height);
    }
    UpdateScrollBars();
}

bool TForm::viewportEvent(QEvent *event)
{
    // The user sees the window from its first paint on.
    if (event->type() == QEvent::Paint)
        FFit.reset();
    return QScrollArea::viewportEvent(event);
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FClient && event->type() == QEvent::Paint)
        FFit.reset();
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (FComponents.contains(watched))
            UpdateScrollBars();
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}
