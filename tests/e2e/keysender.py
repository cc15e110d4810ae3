#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Keys typed as a player types them, as the display's own input: on an X server through
XTest, on GNOME Shell through mutter's remote-desktop session on the session bus,
on KWin through its fake-input Wayland protocol (offered to any client when KWin runs with
KWIN_WAYLAND_NO_PERMISSION_CHECKS=1).

A game imports it and takes a sender by name: sender("x11" | "gnome" | "kwin"). By hand, in
the compositor's session (its session bus, XDG_RUNTIME_DIR and WAYLAND_DISPLAY):
    keysender.py gnome F1 Escape     # the keys named, one after another
    keysender.py kwin                # a key name a line from standard input, until its end
The session stays open while the process runs: mutter ends it, and its keyboard, when its
caller leaves the bus.
"""
import ctypes
import os
import socket
import struct
import subprocess
import sys
import time

# A key by its name: the X keysym (mutter takes those too) and the Linux key code (KWin's).
# Lower-case letters only: mutter holds Shift down for an upper-case keysym.
KEYS = {
    "space": (0x20, 57), "Tab": (0xff09, 15), "Return": (0xff0d, 28), "Escape": (0xff1b, 1),
    "F1": (0xffbe, 59), "Shift_L": (0xffe1, 42),
    "1": (0x31, 2), "2": (0x32, 3), "3": (0x33, 4), "4": (0x34, 5), "5": (0x35, 6),
    "q": (0x71, 16), "w": (0x77, 17), "a": (0x61, 30), "s": (0x73, 31),
}


def lookup(name):
    if name not in KEYS:
        raise KeyError("no key named %r (known: %s)" % (name, " ".join(KEYS)))
    return KEYS[name]


class X11Keys:
    """Through XTest, to the window that has the keyboard."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XFlush.argtypes = self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise OSError("no X display at %r" % os.environ.get("DISPLAY"))

    def key(self, name):
        # By its key code (the X server's evdev keymap: the Linux code + 8), pressed alone:
        # xdotool takes a keysym on the first level of its key it finds, which may be one it
        # reaches with a modifier, and types F1 as Alt+F1 with xkeyboard-config 2.4x.
        code = lookup(name)[1] + 8
        for down in (1, 0):
            self.xtest.XTestFakeKeyEvent(self.display, code, down, 0)
        self.x11.XFlush(self.display)

    def give_keyboard(self, pid):
        # An X server without a window manager gives a new window the keyboard only when
        # asked, as a click would. The window is the program's by the process id it carries
        # (the empty name matches any).
        subprocess.run(["xdotool", "search", "--sync", "--all", "--onlyvisible", "--pid", str(pid), "--name", "",
                        "windowfocus", "--sync"], check=True, timeout=60, stdout=subprocess.DEVNULL)

    def close(self):
        self.x11.XCloseDisplay(self.display)


class MutterKeys:
    """Through a remote-desktop session of mutter's, held open as long as this object."""

    def __init__(self):
        from gi.repository import Gio, GLib
        self.glib = GLib
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        (self.session,) = self._call("/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
                                     "CreateSession", None)
        self._call(self.session, "org.gnome.Mutter.RemoteDesktop.Session", "Start", None)
        # The headless shell makes its keyboard on the first key it is sent, and that key's
        # press is lost on the way: a Shift, which changes nothing.
        self.key("Shift_L")
        time.sleep(0.2)

    def _call(self, path, interface, method, args):
        reply = self.bus.call_sync("org.gnome.Mutter.RemoteDesktop", path, interface, method, args,
                                   None, 0, 60000, None)
        return reply.unpack() if reply is not None else ()

    def key(self, name):
        keysym, _ = lookup(name)
        for pressed in (True, False):
            self._call(self.session, "org.gnome.Mutter.RemoteDesktop.Session", "NotifyKeyboardKeysym",
                       self.glib.Variant("(ub)", (keysym, pressed)))

    def give_keyboard(self, pid):
        pass  # the shell gives it to a new window

    def close(self):
        try:
            self._call(self.session, "org.gnome.Mutter.RemoteDesktop.Session", "Stop", None)
        except self.glib.Error:
            pass  # the shell has gone first


class KWinKeys:
    """Through KWin's fake-input protocol, spoken on the Wayland socket directly: a few
    requests, too few for a client library."""

    DISPLAY, REGISTRY = 1, 2  # object ids; each new one is the next up, the compositor takes no gaps

    def __init__(self):
        path = os.environ["WAYLAND_DISPLAY"]
        if not path.startswith("/"):
            path = os.path.join(os.environ["XDG_RUNTIME_DIR"], path)
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.buffer = b""
        self.next_id = self.REGISTRY + 1
        self.globals = {}
        self._send(self.DISPLAY, 1, self._uint(self.REGISTRY))  # wl_display.get_registry
        self._roundtrip()
        found = [(name, version) for name, (interface, version) in self.globals.items()
                 if interface == "org_kde_kwin_fake_input"]
        if not found:
            raise RuntimeError("KWin offers no fake input (is KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 set?)")
        name, version = found[0]
        if version < 4:
            raise RuntimeError("KWin's fake input is version %d; keys need 4" % version)
        # wl_registry.bind with a new id of a named interface: name, interface, version, id.
        self.fake_input = self._new_id()
        self._send(self.REGISTRY, 0, self._uint(name) + self._string("org_kde_kwin_fake_input")
                   + self._uint(4) + self._uint(self.fake_input))
        self._send(self.fake_input, 0, self._string("Torvak tests") + self._string("keys of a test game"))
        self._roundtrip()

    @staticmethod
    def _uint(value):
        return struct.pack("=I", value)

    @staticmethod
    def _string(text):
        data = text.encode() + b"\0"
        return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)

    def _send(self, obj, opcode, args):
        self.sock.sendall(struct.pack("=II", obj, (8 + len(args)) << 16 | opcode) + args)

    def _new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def _roundtrip(self):
        """Waits until the compositor has handled everything sent so far, reading its events."""
        callback = self._new_id()
        self._send(self.DISPLAY, 0, self._uint(callback))  # wl_display.sync
        while True:
            obj, opcode, args = self._event()
            if obj == self.DISPLAY and opcode == 0:  # wl_display.error
                faulty, code = struct.unpack_from("=II", args)
                message = args[12:12 + struct.unpack_from("=I", args, 8)[0] - 1].decode()
                raise RuntimeError("KWin refused object %d (%d): %s" % (faulty, code, message))
            if obj == self.REGISTRY and opcode == 0:  # wl_registry.global
                name, length = struct.unpack_from("=II", args)
                interface = args[8:8 + length - 1].decode()
                (version,) = struct.unpack_from("=I", args, 8 + length + (-length % 4))
                self.globals[name] = (interface, version)
            if obj == callback and opcode == 0:  # wl_callback.done
                return

    def _event(self):
        while len(self.buffer) < 8 or len(self.buffer) < struct.unpack_from("=II", self.buffer)[1] >> 16:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise RuntimeError("KWin closed the connection")
            self.buffer += chunk
        obj, size_opcode = struct.unpack_from("=II", self.buffer)
        size = size_opcode >> 16
        args, self.buffer = self.buffer[8:size], self.buffer[size:]
        return obj, size_opcode & 0xffff, args

    def key(self, name):
        _, code = lookup(name)
        for state in (1, 0):
            self._send(self.fake_input, 10, self._uint(code) + self._uint(state))  # keyboard_key
        self._roundtrip()

    def give_keyboard(self, pid):
        pass  # KWin gives it to a new window

    def close(self):
        self.sock.close()


SENDERS = {"x11": X11Keys, "gnome": MutterKeys, "kwin": KWinKeys}


def sender(kind):
    return SENDERS[kind]()


if __name__ == "__main__":
    if len(sys.argv) < 2 or sys.argv[1] not in SENDERS:
        sys.exit("usage: keysender.py x11|gnome|kwin [KEY...]")
    keys = sender(sys.argv[1])
    try:
        for line in sys.argv[2:] or sys.stdin:
            if line.strip():
                keys.key(line.strip())
                time.sleep(0.1)
    finally:
        keys.close()
