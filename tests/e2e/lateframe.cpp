// SPDX-License-Identifier: GPL-3.0-or-later
// A window manager that frames a window late and says nothing about it: it reparents each
// window into a frame of the window's own size as it maps it, and only later draws its title
// bar and borders by growing the frame and shifting the window into it. It sets no frame
// extents, no work area and no sign of itself on the root window. It answers "ok" once it
// manages the screen, and decorates the windows it has framed on each line read from
// standard input, answering "decorated" for each.
// Usage: lateframe

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/select.h>

#include <unistd.h>

#include <cstdio>
#include <map>

namespace {

constexpr int Border = 5;
constexpr int Title = 25;

struct TManaged {
    Window Frame;
    bool Decorated;
};

std::map<Window, TManaged> Managed;

int IgnoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

// What a client that asked to be moved or sized learns of where it now is, in root
// coordinates.
void TellClient(Display *display, Window client, int x, int y, int width, int height)
{
    XConfigureEvent told{};
    told.type = ConfigureNotify;
    told.display = display;
    told.event = client;
    told.window = client;
    told.x = x;
    told.y = y;
    told.width = width;
    told.height = height;
    XSendEvent(display, client, False, StructureNotifyMask, reinterpret_cast<XEvent *>(&told));
}

void Manage(Display *display, Window client)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, client, &attributes))
        return;
    XSetWindowAttributes frameAttributes{};
    frameAttributes.background_pixel = 0x808080;
    const Window frame = XCreateWindow(display, DefaultRootWindow(display), attributes.x, attributes.y,
                                       unsigned(attributes.width), unsigned(attributes.height), 0, CopyFromParent,
                                       InputOutput, CopyFromParent, CWBackPixel, &frameAttributes);
    XSelectInput(display, frame, SubstructureRedirectMask | SubstructureNotifyMask);
    XAddToSaveSet(display, client);
    XReparentWindow(display, client, frame, 0, 0);
    XMapWindow(display, client);
    XMapWindow(display, frame);
    Managed[client] = {frame, false};
}

// The frame grows by the title bar and borders, its corner stays: the window moves right and
// down on the screen.
void Decorate(Display *display, Window client, TManaged &managed)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, managed.Frame, &attributes))
        return;
    XResizeWindow(display, managed.Frame, unsigned(attributes.width + 2 * Border),
                  unsigned(attributes.height + Title + Border));
    XMoveWindow(display, client, Border, Title);
    managed.Decorated = true;
    XSync(display, False);
    std::printf("decorated\n");
    std::fflush(stdout);
}

void Configure(Display *display, const XConfigureRequestEvent &request)
{
    const auto found = Managed.find(request.window);
    if (found == Managed.end()) {
        XWindowChanges changes{};
        changes.x = request.x;
        changes.y = request.y;
        changes.width = request.width;
        changes.height = request.height;
        changes.border_width = request.border_width;
        changes.sibling = request.above;
        changes.stack_mode = request.detail;
        XConfigureWindow(display, request.window, unsigned(request.value_mask), &changes);
        return;
    }
    const TManaged &managed = found->second;
    const int left = managed.Decorated ? Border : 0;
    const int top = managed.Decorated ? Title : 0;
    const int extraWidth = managed.Decorated ? 2 * Border : 0;
    const int extraHeight = managed.Decorated ? Title + Border : 0;
    // Where the client is now, in root coordinates, for what the request leaves out.
    XWindowAttributes frame;
    XWindowAttributes client;
    if (!XGetWindowAttributes(display, managed.Frame, &frame) || !XGetWindowAttributes(display, request.window, &client))
        return;
    // The client's own corner is asked for (static gravity, as Qt asks).
    const int x = request.value_mask & CWX ? request.x : frame.x + left;
    const int y = request.value_mask & CWY ? request.y : frame.y + top;
    const int width = request.value_mask & CWWidth ? request.width : client.width;
    const int height = request.value_mask & CWHeight ? request.height : client.height;
    XMoveResizeWindow(display, managed.Frame, x - left, y - top, unsigned(width + extraWidth),
                      unsigned(height + extraHeight));
    XMoveResizeWindow(display, request.window, left, top, unsigned(width), unsigned(height));
    TellClient(display, request.window, x, y, width, height);
}

// A window unmapped goes back to the root window before its frame goes; one destroyed is gone.
void Forget(Display *display, Window client, bool destroyed)
{
    const auto found = Managed.find(client);
    if (found == Managed.end())
        return;
    if (!destroyed) {
        XWindowAttributes frame;
        if (XGetWindowAttributes(display, found->second.Frame, &frame))
            XReparentWindow(display, client, DefaultRootWindow(display), frame.x, frame.y);
    }
    XDestroyWindow(display, found->second.Frame);
    Managed.erase(found);
}

} // namespace

int main()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "lateframe: no display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    std::printf("ok\n");
    std::fflush(stdout);

    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            switch (event.type) {
            case MapRequest:
                if (Managed.count(event.xmaprequest.window))
                    XMapWindow(display, event.xmaprequest.window);
                else
                    Manage(display, event.xmaprequest.window);
                break;
            case ConfigureRequest:
                Configure(display, event.xconfigurerequest);
                break;
            case UnmapNotify:
                if (event.xunmap.event != DefaultRootWindow(display))
                    Forget(display, event.xunmap.window, false);
                break;
            case DestroyNotify:
                Forget(display, event.xdestroywindow.window, true);
                break;
            default:
                break;
            }
        }
        XFlush(display);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        FD_SET(STDIN_FILENO, &readable);
        if (select(fd + 1, &readable, nullptr, nullptr, nullptr) < 0)
            return 1;
        if (FD_ISSET(STDIN_FILENO, &readable)) {
            char line[64];
            if (!std::fgets(line, sizeof line, stdin))
                return 0;
            for (auto &[client, managed] : Managed)
                if (!managed.Decorated)
                    Decorate(display, client, managed);
        }
    }
}
