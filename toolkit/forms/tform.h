// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/controls/events.h"
#include "toolkit/controls/tbounds.h"
#include "toolkit/forms/tcontrolscrollbar.h"
#include "toolkit/graphics/tcolor.h"
#include "toolkit/graphics/tenumerations.h"
#include "toolkit/graphics/tfont.h"

#include <QList>
#include <QScrollArea>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TWorkAreaPlacement;

// A top-level window built from its form description. The controls the description
// names live on a client widget inside a scroll area, so that the window scrolls when a
// visible control reaches past its right edge.
class TForm : public QScrollArea, public TBounds<TForm>
{
    Q_OBJECT
    TBOUNDS_PROPERTIES
    Q_PROPERTY(TControlScrollBar *HorzScrollBar READ HorzScrollBar)
    Q_PROPERTY(TControlScrollBar *VertScrollBar READ VertScrollBar)
    Q_PROPERTY(Toolkit::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(bool AutoScroll READ AutoScroll WRITE SetAutoScroll)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(TFont *Font READ Font)
    Q_PROPERTY(bool OldCreateOrder READ OldCreateOrder WRITE SetOldCreateOrder)
    Q_PROPERTY(TNotifyEvent OnCreate READ OnCreate WRITE SetOnCreate)
    Q_PROPERTY(int PixelsPerInch READ PixelsPerInch WRITE SetPixelsPerInch)
    Q_PROPERTY(bool Scaled READ Scaled WRITE SetScaled)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(int TextHeight READ TextHeight WRITE SetTextHeight)

public:
    explicit TForm(QWidget *AOwner = nullptr);
    ~TForm() override;

    // What a builder filling the form uses: it adds each control it creates, in order, binds
    // the field published under the control's name (false when the control's class doesn't
    // fit the field), asks which published fields are still empty, and finishes: the layout
    // adapted to the font metrics, every control told it is loaded, the tab order set, then
    // OnCreate.
    void AddComponent(QWidget *component);
    bool BindField(const QString &name, QObject *component);
    QStringList UnboundFields() const;
    void FinishLoading();

    TControlScrollBar *HorzScrollBar() const { return FHorzScrollBar; }
    TControlScrollBar *VertScrollBar() const { return FVertScrollBar; }
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool value);
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &value) { setWindowTitle(value); }
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TFont *Font() const { return FFont; }
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool value) { FOldCreateOrder = value; }
    TNotifyEvent OnCreate() const { return FOnCreate; }
    void SetOnCreate(const TNotifyEvent &value) { FOnCreate = value; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value) { FPixelsPerInch = value; }
    bool Scaled() const { return FScaled; }
    void SetScaled(bool value) { FScaled = value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int value) { FTextHeight = value; }

    // The controls the description created, in the order it names them.
    int ComponentCount() const { return int(FComponents.size()); }
    QObject *Components(int index) const { return FComponents.at(index); }
    // What the controls are placed on.
    QWidget *ClientWidget() const { return FClient; }

    // Rescales the layout by m / d, the window's own font with it; the window's bounds stay.
    void ScaleBy(int m, int d);
    // The same, by less where the layout would then reach below the client area the window
    // gets on the work area: by the largest ratio at which every control, hidden ones
    // included, lies inside it. Until the window is first painted the client height may
    // still turn out other than foreseen (a Wayland compositor sizes the window itself);
    // then the layout is fitted again, by one ratio from the same start. Once painted, the
    // layout stays: controls that rescaled under the user's hands would move away from the
    // mouse, and the program writes positions of its own.
    void ScaleToFit(int m, int d);
    // Below the lowest control, hidden ones included.
    int LayoutBottom() const;

    // True while the horizontal scroll bar is shown.
    bool HorzScrollBarShown() const;

    // Measures the height of "0" in a font. Tests replace it; an empty function restores the
    // real measurement.
    using TTextHeightMeasure = std::function<int(const QFont &)>;
    static void SetTextHeightMeasure(TTextHeightMeasure measure);
    static int MeasureTextHeight(const QFont &font);

protected:
    // Makes a control of the description reachable through the field of the same name.
    template <class T>
    void Publish(const QString &name, T *&field)
    {
        FFields.push_back({name,
                           [&field](QObject *component) {
                               field = qobject_cast<T *>(component);
                               return field != nullptr;
                           },
                           false});
    }

    void showEvent(QShowEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TPublishedField {
        QString Name;
        std::function<bool(QObject *)> Bind;
        bool Bound = false;
    };

    struct TLayoutItem {
        QWidget *Control;
        QRect Bounds;
        TFont *OwnFont; // null where the control takes the window's font
        int FontHeight;
    };
    // The layout a fit starts from, and what the fit made of it.
    struct TFit {
        int M;
        int D;
        std::vector<TLayoutItem> From;
        int FontHeight;
        int ClientHeight = -1;
        std::vector<QPoint> Fitted;
    };

    void AdaptToFontMetrics();
    void Fit(int clientHeight);
    void RestoreLayout(const TFit &fit);
    void ScaleFrom(const TFit &fit, int m, int d);
    bool StillFitted() const;
    void ScaleControls(int m, int d);
    void ArrangeTabOrder();
    void DoCreate();
    bool FillsScreen() const;
    void UpdatePlacement();
    void FocusFirstTabStop();
    void UpdateScrollBars();

    QWidget *FClient;
    QList<QObject *> FComponents;
    std::vector<TPublishedField> FFields;
    TControlScrollBar *FHorzScrollBar;
    TControlScrollBar *FVertScrollBar;
    TFont *FFont;
    TNotifyEvent FOnCreate;
    TColor FColor = clBtnFace;
    TAlign FAlign = alNone;
    int FPixelsPerInch = 96;
    int FTextHeight = 16;
    bool FAutoScroll = true;
    bool FOldCreateOrder = false;
    bool FScaled = true;
    bool FShowHint = false;
    bool FShownBefore = false;
    // Only while the window fills its screen.
    std::unique_ptr<TWorkAreaPlacement> FPlacement;
    // Only until the window is first painted.
    std::optional<TFit> FFit;
    bool FFitting = false;
    bool FDestroying = false;
};
