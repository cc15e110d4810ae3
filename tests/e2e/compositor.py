# SPDX-License-Identifier: GPL-3.0-or-later
"""Asks GNOME Shell over its D-Bus interfaces. A screenshot of the screen, written as a PNG
file. Or its windows: for each, the app it tracks the window as and the title; or their
frames, where the shell placed them, as title, left, top, width and height.
Usage: compositor.py gnome-shot FILE, or compositor.py gnome-windows|gnome-frames"""
import json
import sys

from gi.repository import Gio, GLib


def own_name(bus, name):
    bus.call_sync('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus', 'RequestName',
                  GLib.Variant('(su)', (name, 4)), None, 0, -1, None)


def gnome_shot(path):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    # GNOME Shell takes screenshots only for the tools it knows, by their bus names.
    own_name(bus, 'org.gnome.Screenshot')
    success, _ = bus.call_sync('org.gnome.Shell.Screenshot', '/org/gnome/Shell/Screenshot',
                               'org.gnome.Shell.Screenshot', 'Screenshot', GLib.Variant('(bbs)', (False, False, path)),
                               GLib.VariantType('(bs)'), 0, 20000, None).unpack()
    if not success:
        sys.exit('GNOME Shell took no screenshot')


def gnome_windows():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    # It shows its windows only to the desktop portal, by its bus name.
    own_name(bus, 'org.freedesktop.impl.portal.desktop.gnome')
    (windows,) = bus.call_sync('org.gnome.Shell', '/org/gnome/Shell/Introspect', 'org.gnome.Shell.Introspect',
                               'GetWindows', None, GLib.VariantType('(a{ta{sv}})'), 0, 20000, None).unpack()
    for window in windows.values():
        print(f"{window.get('app-id', '')}\t{window.get('title', '')}")


def gnome_frames():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    # Answered only with the tests' extension on (waylandtest.sh).
    script = ('global.get_window_actors().map(a => { const w = a.meta_window; const r = w.get_frame_rect(); '
              'return [w.get_title(), r.x, r.y, r.width, r.height]; })')
    success, result = bus.call_sync('org.gnome.Shell', '/org/gnome/Shell', 'org.gnome.Shell', 'Eval',
                                    GLib.Variant('(s)', (script,)), GLib.VariantType('(bs)'), 0, 20000, None).unpack()
    if not success:
        sys.exit('GNOME Shell would not tell where its windows are: ' + result)
    for title, x, y, width, height in json.loads(result):
        print(f"{title}\t{x} {y} {width} {height}")


{'gnome-shot': gnome_shot, 'gnome-windows': gnome_windows, 'gnome-frames': gnome_frames}[sys.argv[1]](*sys.argv[2:])
