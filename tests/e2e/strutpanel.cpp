// SPDX-License-Identifier: GPL-3.0-or-later
// A panel along the bottom of the screen that reserves its height from the work area, as
// a desktop's task bar does. Each line read from standard input is a new height; the
// panel answers "ok" once it has set it.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

void Place(Display *display, Window panel, int height)
{
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    // Without a position of its own asking the window manager places it wherever it likes.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = 0;
    hints.y = screenHeight - height;
    hints.width = screenWidth;
    hints.height = height;
    XSetWMNormalHints(display, panel, &hints);
    XMoveResizeWindow(display, panel, 0, screenHeight - height, screenWidth, height);
    // left, right, top, bottom, then the start and end of each along its edge.
    long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, screenWidth - 1};
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char *>(strut), 12);
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char *>(strut), 4);
    XSync(display, False);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: strutpanel HEIGHT\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "strutpanel: no display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = 0x404040;
    const Window panel = XCreateWindow(display, root, 0, 0, 1, 1, 0, CopyFromParent, InputOutput, CopyFromParent,
                                       CWBackPixel, &attributes);
    Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char *>(&dock), 1);
    Place(display, panel, std::atoi(argv[1]));
    XMapWindow(display, panel);
    XSync(display, False);
    std::cout << "ok" << std::endl;

    for (std::string line; std::getline(std::cin, line);) {
        Place(display, panel, std::atoi(line.c_str()));
        std::cout << "ok" << std::endl;
    }
    XCloseDisplay(display);
    return 0;
}
