# SPDX-License-Identifier: GPL-3.0-or-later
"""Asks a compositor over its D-Bus interfaces. GNOME Shell: a screenshot of the screen,
written as a PNG file, or its windows: for each, the app it tracks the window as and the
title. GNOME Shell or KWin: the windows' frames, where the compositor placed them, as title,
left, top, width and height, then the title of the window each is a dialog of and whether
the compositor takes it as modal.
Usage: compositor.py gnome-shot FILE, or compositor.py gnome-windows|gnome-frames|kwin-frames"""
import json
import os
import sys
import tempfile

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
                               GLib.VariantType('(bs)'), 0, 60000, None).unpack()
    if not success:
        sys.exit('GNOME Shell took no screenshot')


def gnome_windows():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    # It shows its windows only to the desktop portal, by its bus name.
    own_name(bus, 'org.freedesktop.impl.portal.desktop.gnome')
    (windows,) = bus.call_sync('org.gnome.Shell', '/org/gnome/Shell/Introspect', 'org.gnome.Shell.Introspect',
                               'GetWindows', None, GLib.VariantType('(a{ta{sv}})'), 0, 60000, None).unpack()
    for window in windows.values():
        print(f"{window.get('app-id', '')}\t{window.get('title', '')}")


def gnome_frames():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    # Answered only with the tests' extension on (waylandtest.sh).
    # Type 4 is mutter's modal dialog.
    script = ('global.get_window_actors().map(a => { const w = a.meta_window; const r = w.get_frame_rect(); '
              'const p = w.get_transient_for(); '
              'return [w.get_title(), r.x, r.y, r.width, r.height, p ? p.get_title() : "", w.get_window_type() === 4]; })')
    success, result = bus.call_sync('org.gnome.Shell', '/org/gnome/Shell', 'org.gnome.Shell', 'Eval',
                                    GLib.Variant('(s)', (script,)), GLib.VariantType('(bs)'), 0, 60000, None).unpack()
    if not success:
        sys.exit('GNOME Shell would not tell where its windows are: ' + result)
    print_frames(json.loads(result))


def print_frames(frames):
    for title, x, y, width, height, parent, modal in frames:
        print(f"{title}\t{x} {y} {width} {height}\t{parent}\t{'modal' if modal else ''}")


def kwin_frames():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    # A script run inside KWin sees its windows and sends their frames back over the bus, to
    # a name of this process's own.
    name = 'io.github.torvak.Frames.P%d' % os.getpid()
    own_name(bus, name)
    node = Gio.DBusNodeInfo.new_for_xml('<node><interface name="io.github.torvak.Frames"><method name="Report">'
                                        '<arg type="s" direction="in"/></method></interface></node>')
    loop = GLib.MainLoop()
    reported = []

    def on_call(connection, sender, path, interface, method, parameters, invocation):
        reported.append(parameters.unpack()[0])
        invocation.return_value(None)
        loop.quit()

    bus.register_object('/', node.interfaces[0], on_call, None, None)
    # KWin 6 names the list windowList, KWin 5 clientList.
    script = ('var windows = workspace.windowList ? workspace.windowList() : workspace.clientList();\n'
              'var frames = [];\n'
              'for (var i = 0; i < windows.length; i++) {\n'
              '    var r = windows[i].frameGeometry;\n'
              '    var p = windows[i].transientFor;\n'
              '    frames.push([windows[i].caption, Math.round(r.x), Math.round(r.y), Math.round(r.width),\n'
              '                 Math.round(r.height), p ? p.caption : "", windows[i].modal]);\n'
              '}\n'
              'callDBus("%s", "/", "io.github.torvak.Frames", "Report", JSON.stringify(frames));\n' % name)
    with tempfile.NamedTemporaryFile('w', suffix='.js') as source:
        source.write(script)
        source.flush()
        plugin = 'torvak-frames-%d' % os.getpid()
        bus.call_sync('org.kde.KWin', '/Scripting', 'org.kde.kwin.Scripting', 'loadScript',
                      GLib.Variant('(ss)', (source.name, plugin)), None, 0, 60000, None)
        bus.call_sync('org.kde.KWin', '/Scripting', 'org.kde.kwin.Scripting', 'start', None, None, 0, 60000, None)
        GLib.timeout_add_seconds(60, loop.quit)
        loop.run()
        bus.call_sync('org.kde.KWin', '/Scripting', 'org.kde.kwin.Scripting', 'unloadScript',
                      GLib.Variant('(s)', (plugin,)), None, 0, 60000, None)
    if not reported:
        sys.exit('KWin would not tell where its windows are')
    print_frames(json.loads(reported[0]))


{'gnome-shot': gnome_shot, 'gnome-windows': gnome_windows, 'gnome-frames': gnome_frames,
 'kwin-frames': kwin_frames}[sys.argv[1]](*sys.argv[2:])
