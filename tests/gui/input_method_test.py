#!/usr/bin/env python3
"""GUI tests of the real program with a real input method server.

The server is uim-xim with its pinyin engine, on the case's own Xvfb: Shift+
Space turns pinyin on and off, letters compose, Return commits the first
candidate ("zhong" gives 中). With the over-the-spot style, uim draws the
composition itself in a window of its own over the program's window, cut
(XShape) to the text: that window's shape shows where the composition
stands. The boxes are read back through the clipboard as in program_test.py.

uim-xim serves only locales that the C library can set up. The program runs
with LANG=C.UTF-8, which Xlib names en_US.UTF-8 to input methods; so the
server runs with LOCPATH naming a folder where en_US.UTF-8 is the C
library's own compiled C.UTF-8, and the machine needs no generated locale.
"""

import ctypes
import os
import re
import signal
import subprocess
import sys

import gui_test
import program_test
from gui_test import Failure, check, wait_until
from program_test import LOWER_BOX, UPPER_BOX, box_content, centre, start_program, type_text

C_UTF8_LOCALE = "/usr/lib/locale/C.utf8"
SERVER = "@server=uim"
COMPOSED = "中".encode()  # "zhong", then Return


class XQueries:
    """A connection of the test's own to the display (libX11 through ctypes),
    for what the command-line tools cannot ask: who owns a selection."""

    def __init__(self, display):
        self.x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XInternAtom.restype = ctypes.c_ulong
        self.x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x11.XGetSelectionOwner.restype = ctypes.c_ulong
        self.x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = display.encode()

    def selection_owner(self, name):
        x = self.x11.XOpenDisplay(self.display)
        check(x, "cannot open the display " + self.display.decode())
        try:
            return self.x11.XGetSelectionOwner(x, self.x11.XInternAtom(x, name.encode(), 0))
        finally:
            self.x11.XCloseDisplay(x)


class Uim:
    """uim-xim on the case's display; killed with the case's other helpers."""

    def __init__(self, c):
        check(os.path.isdir(C_UTF8_LOCALE), C_UTF8_LOCALE + " is missing")
        self.c = c
        self.queries = XQueries(c.x.env["DISPLAY"])
        base = os.path.dirname(c.log)  # the case's folder, removed after it
        self.locales = os.path.join(base, "locales")
        os.makedirs(self.locales, exist_ok=True)
        if not os.path.exists(os.path.join(self.locales, "en_US.UTF-8")):
            os.symlink(C_UTF8_LOCALE, os.path.join(self.locales, "en_US.UTF-8"))
        self.home = os.path.join(base, "home")  # uim keeps its settings there
        os.makedirs(self.home, exist_ok=True)
        self.process = None

    def start(self):
        env = dict(self.c.x.env, LOCPATH=self.locales, LANG="en_US.UTF-8", HOME=self.home)
        env.pop("LC_ALL", None)
        self.process = subprocess.Popen(["uim-xim", "--engine=py"], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.c.helpers.append(self.process)
        wait_until("uim-xim to own %s" % SERVER, lambda: self.server_window() != 0)

    def server_window(self):
        return self.queries.selection_owner(SERVER)

    def has_client(self):
        """True once a client is connected: uim makes a window of its own
        under its server window for each."""
        tree = self.c.x.run("xwininfo", "-tree", "-id", str(self.server_window())).stdout
        return re.search(r"^\s+[1-9]\d* child", tree, re.M) is not None

    def pause(self):
        os.kill(self.process.pid, signal.SIGSTOP)

    def kill(self):
        self.process.kill()
        self.process.wait()
        self.c.helpers.remove(self.process)


def start_with_uim(c):
    """uim first, then the program, which takes it up as it starts."""
    uim = Uim(c)
    uim.start()
    window = start_program(c, XMODIFIERS="@im=uim")
    wait_until("the program to connect to uim", uim.has_client)
    return uim, window


def composition_place(c, window):
    """Where uim shows the composition, in window coordinates: the shape of
    its window over the program's; None while there is none."""
    tree = c.x.run("xwininfo", "-tree", "-id", str(window)).stdout
    for child in re.findall(r"^\s+(0x[0-9a-f]+)", tree, re.M):
        info = c.x.run("xwininfo", "-shape", "-id", child).stdout
        shape = re.search(r"Window shape extents:\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)", info)
        place = re.search(r"upper-left X:\s+(-?\d+).*?upper-left Y:\s+(-?\d+)", info, re.S)
        if "IsViewable" not in info or not shape or not place:
            continue
        w, h, x, y = (int(v) for v in shape.groups())
        # The child's own place relative to the program's window.
        left, top, _, _ = c.geometry(window)
        return int(place.group(1)) - left + x, int(place.group(2)) - top + y, w, h
    return None


def compose(c, window, pinyin):
    """Types pinyin letters with pinyin on; waits for the composition and
    gives its place."""
    type_text(c, pinyin)
    return wait_until("the composition of %r to show" % pinyin,
                      lambda: composition_place(c, window))


def pinyin(c):
    c.key("shift+space")


def inside(place, box):
    x, y, w, h = place
    bx, by, bw, bh = box
    return bx <= x and x + w <= bx + bw and by <= y and y + h <= by + bh


def composition_stands_at_the_caret_and_follows_it(c):
    uim, window = start_with_uim(c)
    c.click(*centre(UPPER_BOX))
    pinyin(c)
    first = compose(c, window, "zhong")
    # Over-the-spot: the composition stands in the box where the caret is
    # (the root style would show it in a window below the program's).
    check(inside(first, UPPER_BOX), "the composition stands at %s, not in the upper box %s"
          % (first, UPPER_BOX))
    c.key("Return")
    wait_until("the composition to end", lambda: composition_place(c, window) is None)
    # Pinyin off, three letters typed directly, pinyin on again: the next
    # composition stands further right, where the caret went.
    pinyin(c)
    type_text(c, "abc")
    pinyin(c)
    second = compose(c, window, "zhong")
    check(inside(second, UPPER_BOX) and second[0] >= first[0] + 3 * 5 and second[1] == first[1],
          "the composition did not follow the caret: %s after %s" % (second, first))
    c.key("Return")
    box_content(c, UPPER_BOX, COMPOSED + b"abc" + COMPOSED)
    # In the other box it stands there.
    c.click(*centre(LOWER_BOX))
    lower = compose(c, window, "zhong")
    check(inside(lower, LOWER_BOX), "the composition stands at %s, not in the lower box %s"
          % (lower, LOWER_BOX))
    c.key("Return")
    box_content(c, LOWER_BOX, COMPOSED)


# How the server ends in the middle of a composition -> what reaches the box
# from the key pressed just before it ended.
SERVER_ENDS = {
    # Killed while nothing waits for it.
    "server_killed_mid_composition_the_window_types_and_takes_it_up_again": (False, b""),
    # Paused first, so that the program waits for its answer to the key
    # "o", then killed: the wait ends, and the key is typed directly.
    "server_killed_while_the_window_waits_for_it": (True, b"o"),
}


def server_ends_case(name):
    paused, from_last_key = SERVER_ENDS[name]

    def run(c):
        uim, window = start_with_uim(c)
        c.click(*centre(UPPER_BOX))
        type_text(c, "ab")
        # The program offers "ab" as the clipboard (Right then ends the
        # selection), so that reading it back can tell when the program is
        # idle: it answers only between events, after the ones before.
        for key in ("ctrl+a", "ctrl+c", "Right"):
            c.key(key)
        pinyin(c)
        compose(c, window, "z")
        # The composition shows before uim has answered the key in full:
        # wait until the program has taken the answers to every key so far.
        wait_until("the program to be idle", lambda: c.clipboard_out("UTF8_STRING") == b"ab")
        if paused:
            uim.pause()
            type_text(c, "o")
        uim.kill()
        # The window goes on taking keys directly.
        type_text(c, "xyz")
        expected = b"ab" + from_last_key + b"xyz"
        box_content(c, UPPER_BOX, expected)
        check(composition_place(c, window) is None, "the dead server's composition still shows")
        # A new server is taken up: pinyin composes again. (Right ends the
        # selection that the read-back made.)
        uim.start()
        wait_until("the program to connect to the new uim", uim.has_client)
        c.key("Right")
        pinyin(c)
        compose(c, window, "zhong")
        c.key("Return")
        box_content(c, UPPER_BOX, expected + COMPOSED)
        c.key("Escape")
        program_test.exits_with_zero(c)

    run.__name__ = name
    return run


CASES = [composition_stands_at_the_caret_and_follows_it,
         *(server_ends_case(name) for name in SERVER_ENDS)]

if __name__ == "__main__":
    sys.exit(gui_test.main_with(CASES))
