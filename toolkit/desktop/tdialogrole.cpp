// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/desktop/tdialogrole.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef TORVAK_HAVE_WAYLAND
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <cstring>
#endif

namespace {

#ifdef TORVAK_HAVE_WAYLAND

// The part of gtk_shell1 used here, as the compositor defines it: requests and events keep
// their order, since the wire carries only their index.
const wl_interface *NoTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
const wl_message GtkSurfaceRequests[] = {
    {"set_dbus_properties", "?s?s?s?s?s?s", NoTypes},
    {"set_modal", "", NoTypes},
    {"unset_modal", "", NoTypes},
};
const wl_message GtkSurfaceEvents[] = {
    {"configure", "a", NoTypes},
    {"configure_edges", "2a", NoTypes},
};
const wl_interface GtkSurfaceInterface = {"gtk_surface1", 1, 3, GtkSurfaceRequests, 2, GtkSurfaceEvents};
const wl_interface *GetGtkSurfaceTypes[] = {&GtkSurfaceInterface, &wl_surface_interface};
const wl_message GtkShellRequests[] = {{"get_gtk_surface", "no", GetGtkSurfaceTypes}};
const wl_message GtkShellEvents[] = {{"capabilities", "u", NoTypes}};
const wl_interface GtkShellInterface = {"gtk_shell1", 1, 1, GtkShellRequests, 1, GtkShellEvents};

enum {
    GetGtkSurface = 0
};
enum {
    SetModal = 1,
    UnsetModal = 2
};

// The compositor's gtk_shell1, bound once on a queue of our own, or null where there is none.
struct TGtkShell {
    wl_display *Display = nullptr;
    wl_event_queue *Queue = nullptr;
    wl_proxy *Shell = nullptr;
};

void RegistryGlobal(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
{
    auto *shell = static_cast<TGtkShell *>(data);
    if (!shell->Shell && std::strcmp(interface, GtkShellInterface.name) == 0)
        shell->Shell = static_cast<wl_proxy *>(wl_registry_bind(registry, name, &GtkShellInterface, 1));
}

void RegistryGlobalRemove(void *, wl_registry *, uint32_t) {}

const wl_registry_listener RegistryListener = {RegistryGlobal, RegistryGlobalRemove};

TGtkShell &GtkShell()
{
    static TGtkShell shell = [] {
        TGtkShell found;
        QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) || !native)
            return found;
        found.Display = static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display"));
        if (!found.Display)
            return found;
        // Qt reads the default queue on a thread of its own; ours is read only here.
        found.Queue = wl_display_create_queue(found.Display);
        auto *display = static_cast<wl_display *>(wl_proxy_create_wrapper(found.Display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(display), found.Queue);
        wl_registry *registry = wl_display_get_registry(display);
        wl_proxy_wrapper_destroy(display);
        wl_registry_add_listener(registry, &RegistryListener, &found);
        wl_display_roundtrip_queue(found.Display, found.Queue);
        wl_registry_destroy(registry);
        return found;
    }();
    return shell;
}

void *SurfaceOf(QWidget *widget)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    QWindow *window = widget->windowHandle();
    return native && window ? native->nativeResourceForWindow("surface", window) : nullptr;
}
#endif

} // namespace

TDialogRole::TDialogRole(QWidget *dialog)
    : QObject(dialog)
    , FDialog(dialog)
{
    dialog->installEventFilter(this);
}

TDialogRole::~TDialogRole()
{
    Forget();
}

bool TDialogRole::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FDialog && event->type() == QEvent::Show && !FWatching && FDialog->windowHandle()) {
        // The native window exists once the dialog is shown.
        FDialog->windowHandle()->installEventFilter(this);
        FWatching = true;
    } else if (watched == FDialog && event->type() == QEvent::Hide) {
        FTold = false;
#ifdef TORVAK_HAVE_WAYLAND
        // Qt may have taken the surface away with the window; the compositor has then
        // disowned our object for it, which takes no requests any more.
        if (SurfaceOf(FDialog) != FSurface)
            Forget();
#endif
    } else if (watched == FDialog->windowHandle() && event->type() == QEvent::Expose && !FTold
               && FDialog->windowHandle()->isExposed()) {
        // The compositor places the window as its first frame comes, which this expose draws.
        FTold = true;
        Tell();
    }
    return false;
}

void TDialogRole::Tell()
{
#ifdef TORVAK_HAVE_WAYLAND
    TGtkShell &shell = GtkShell();
    void *surface = SurfaceOf(FDialog);
    if (!shell.Shell || !surface)
        return;
    if (surface != FSurface)
        Forget();
    if (!FGtkSurface) {
        FGtkSurface = wl_proxy_marshal_flags(shell.Shell, GetGtkSurface, &GtkSurfaceInterface, 1, 0, nullptr, surface);
        FSurface = surface;
    } else {
        // The same surface shown again is a new window to the compositor, which takes the
        // mark only as a change.
        wl_proxy_marshal_flags(static_cast<wl_proxy *>(FGtkSurface), UnsetModal, nullptr, 1, 0);
    }
    wl_proxy_marshal_flags(static_cast<wl_proxy *>(FGtkSurface), SetModal, nullptr, 1, 0);
    // Its events, the window's states, are of no use here.
    wl_display_dispatch_queue_pending(shell.Display, shell.Queue);
#endif
}

void TDialogRole::Forget()
{
#ifdef TORVAK_HAVE_WAYLAND
    // Ours only: a request on it could reach the compositor after the surface is gone.
    if (FGtkSurface)
        wl_proxy_destroy(static_cast<wl_proxy *>(FGtkSurface));
#endif
    FGtkSurface = nullptr;
    FSurface = nullptr;
}
