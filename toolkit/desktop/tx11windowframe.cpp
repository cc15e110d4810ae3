// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/desktop/tx11windowframe.h"

#include <QByteArray>
#include <QGuiApplication>

#ifdef TORVAK_HAVE_XCB
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

// Asks an X11 window manager about frames by way of properties on the root window and on the
// window itself, over the connection Qt already holds. Before the window is mapped, Predict sends
// a request and polls for the answer; afterwards MayChangeFrame spots the events that matter, the
// base class calls back later, and Extents reads the property afresh. Built without XCB, the same
// methods stand but report nothing, so callers need no conditions of their own.
xcb_connection_t *Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    // The false lets the server create a name it doesn't know yet, so a window manager that starts
    // using it later gets the same atom. Waiting for the reply costs a round trip; a failed
    // request leaves it null and gives XCB_ATOM_NONE.
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The 32-bit values of a property, empty when it is missing or of another kind.
std::vector<quint32> Cardinals(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    std::vector<quint32> values;
    // Offset and length count 32-bit units, so at most the first 64 values are read. The reply
    // belongs to the caller, hence the free below, which accepts null as well.
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, false, window, property, type, 0, 64), nullptr);
    if (reply && reply->type == type && reply->format == 32) {
        const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply));
        // The length is in bytes: 16 bytes make the four values of a frame.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// What the window manager says it supports (_NET_SUPPORTED).
bool Supported(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t atom)
{
    bool found = false;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, false, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096), nullptr);
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        found = std::find(atoms, atoms + count, atom) != atoms + count;
    }
    std::free(reply);
    return found;
}

// _NET_FRAME_EXTENTS: left, right, top, bottom in the screen's pixels, which Qt places
// windows in divided by the device pixel ratio (one for all screens on X11).
QMargins Margins(const std::vector<quint32> &extents)
{
    const qreal ratio = qGuiApp->devicePixelRatio();
    const auto scaled = [ratio](quint32 pixels) { return qRound(qreal(pixels) / ratio); };
    // X gives left, right, top, bottom while QMargins takes left, top, right, bottom, hence the
    // order 0, 2, 1, 3. With a ratio of 2, {2, 2, 60, 4} becomes left 1, top 30, right 1, bottom
    // 2. Callers must have checked that there are four values.
    return QMargins(scaled(extents[0]), scaled(extents[2]), scaled(extents[1]), scaled(extents[3]));
}

xcb_window_t Root(xcb_connection_t *connection)
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen ? screen->root : xcb_window_t(XCB_WINDOW_NONE);
}

} // namespace

std::unique_ptr<TX11WindowFrame> TX11WindowFrame::Watch(QObject *context, WId window, std::function<void()> changed)
{
    // The constructor interns its atom over this connection without testing it, so the test has to
    // come first.
    if (!Connection())
        return nullptr;
    return std::unique_ptr<TX11WindowFrame>(new TX11WindowFrame(context, window, std::move(changed)));
}

TX11WindowFrame::TX11WindowFrame(QObject *context, WId window, std::function<void()> changed)
    : TWindowFrame(context, std::move(changed))
    , FWindow(window)
    , FExtentsAtom(Atom(Connection(), "_NET_FRAME_EXTENTS"))
{
}

std::optional<QMargins> TX11WindowFrame::Extents() const
{
    xcb_connection_t *connection = Connection();
    if (!connection)
        return std::nullopt;
    const std::vector<quint32> extents = Cardinals(connection, xcb_window_t(FWindow), FExtentsAtom, XCB_ATOM_CARDINAL);
    if (extents.size() != 4)
        return std::nullopt;
    return Margins(extents);
}

std::optional<QMargins> TX11WindowFrame::Predict(WId window)
{
    xcb_connection_t *connection = Connection();
    if (!connection)
        return std::nullopt;
    const xcb_window_t root = Root(connection);
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    // Both must hold before asking: a window manager that doesn't list the request would leave it
    // unanswered and cost the whole wait below.
    if (Cardinals(connection, root, Atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty()
        || !Supported(connection, root, request))
        return std::nullopt;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    // The event names the window it is about but is sent to the root, where the window manager
    // listens through the two substructure masks.
    message.window = xcb_window_t(window);
    message.type = request;
    xcb_send_event(connection, false, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
    // The window manager answers by setting the property on the window; the start waits a
    // moment for it rather than mapping the window at a size it would then have to leave.
    const xcb_atom_t extentsAtom = Atom(connection, "_NET_FRAME_EXTENTS");
    // Bounds how long the calling thread can be held up by a silent window manager. The property
    // is read before the clock is checked, so there is at least one reading, and extents already
    // on the window are returned at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    for (;;) {
        const std::vector<quint32> extents = Cardinals(connection, xcb_window_t(window), extentsAtom, XCB_ATOM_CARDINAL);
        if (extents.size() == 4)
            return Margins(extents);
        if (std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool TX11WindowFrame::WorkAreaMissing()
{
    xcb_connection_t *connection = Connection();
    if (!connection)
        return false;
    const xcb_window_t root = Root(connection);
    const bool windowManager = !Cardinals(connection, root, Atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty();
    const bool workArea = !Cardinals(connection, root, Atom(connection, "_NET_WORKAREA"), XCB_ATOM_CARDINAL).empty();
    // With no window manager running, a missing work area gives false, and the window still places
    // itself.
    return windowManager && !workArea;
}

bool TX11WindowFrame::MayChangeFrame(const QByteArray &eventType, const void *message) const
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks an event sent by another client with SendEvent; masking it off lets such
    // events match their type too.
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        // A removed property is notified as well; Extents then finds no four values and gives
        // nothing.
        return property->window == FWindow && property->atom == FExtentsAtom;
    }
    case XCB_REPARENT_NOTIFY:
        return reinterpret_cast<const xcb_reparent_notify_event_t *>(event)->window == FWindow;
    case XCB_MAP_NOTIFY:
        return reinterpret_cast<const xcb_map_notify_event_t *>(event)->window == FWindow;
    default:
        return false;
    }
}

#else

std::unique_ptr<TX11WindowFrame> TX11WindowFrame::Watch(QObject *, WId, std::function<void()>)
{
    // With no watch, TWorkAreaPlacement falls back on Qt's own frame margins.
    return nullptr;
}

TX11WindowFrame::TX11WindowFrame(QObject *context, WId window, std::function<void()> changed)
    : TWindowFrame(context, std::move(changed))
    , FWindow(window)
{
}

std::optional<QMargins> TX11WindowFrame::Extents() const
{
    return std::nullopt;
}

std::optional<QMargins> TX11WindowFrame::Predict(WId)
{
    return std::nullopt;
}

bool TX11WindowFrame::WorkAreaMissing()
{
    return false;
}

bool TX11WindowFrame::MayChangeFrame(const QByteArray &, const void *) const
{
    return false;
}

#endif
