# SPDX-License-Identifier: GPL-3.0-or-later
"""Asks a compositor over its D-Bus interfaces. A screenshot of the screen: GNOME Shell's,
which writes a PNG file, or KWin's, which writes the raw pixels into a pipe (saved here as
PPM). Or GNOME Shell's windows: for each, the app it tracks the window as and the title; or
their frames, where the shell placed them, as title, left, top, width and height.
Usage: compositor.py gnome-shot|kwin-shot FILE, or compositor.py gnome-windows|gnome-frames"""
import json
import os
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


def kwin_shot(path):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    read_end, write_end = os.pipe()
    # The list sends a copy of the pipe's end; both are closed here, or the read never ends.
    fds = Gio.UnixFDList()
    fds.append(write_end)
    os.close(write_end)
    (info,), _ = bus.call_with_unix_fd_list_sync(
        'org.kde.KWin', '/org/kde/KWin/ScreenShot2', 'org.kde.KWin.ScreenShot2', 'CaptureActiveScreen',
        GLib.Variant('(a{sv}h)', ({}, 0)), GLib.VariantType('(a{sv})'), 0, 20000, fds, None)
    del fds
    chunks = []
    while chunk := os.read(read_end, 1 << 20):
        chunks.append(chunk)
    data = b''.join(chunks)
    width, height, stride = info['width'], info['height'], info['stride']
    # QImage's 32-bit formats (RGB32, ARGB32 and its premultiplied form) lie in memory as
    # blue, green, red, alpha; an opaque screen is the same in all three.
    if info.get('type') != 'raw' or info['format'] not in (4, 5, 6) or len(data) < stride * height:
        sys.exit(f'KWin sent a screenshot of another kind: {info}, {len(data)} bytes')
    pixels = bytearray(width * height * 3)
    for y in range(height):
        row = data[y * stride:y * stride + width * 4]
        line = pixels[y * width * 3:(y + 1) * width * 3]
        line[0::3], line[1::3], line[2::3] = row[2::4], row[1::4], row[0::4]
        pixels[y * width * 3:(y + 1) * width * 3] = line
    with open(path, 'wb') as out:
        out.write(b'P6\n%d %d\n255\n' % (width, height))
        out.write(pixels)


{'gnome-shot': gnome_shot, 'kwin-shot': kwin_shot, 'gnome-windows': gnome_windows,
 'gnome-frames': gnome_frames}[sys.argv[1]](*sys.argv[2:])
