#!/usr/bin/env python3
"""GUI tests of the real program's main window on a private Xvfb.

The cases drive the window with xdotool, read the edit boxes back through
the clipboard (Control+A, Control+C, then xclip) and look at pixels of
screenshots. The harness (Xvfb, Case, waits) is gui_test.py's.
"""

import http.server
import subprocess
import sys
import threading

import gui_test
from gui_test import DEADLINE, Failure, check, wait_until

WINDOW = (266, 247, 492, 273)  # centred on the 1024 x 768 screen
LEFT, TOP = WINDOW[:2]

# Places in the window, from the stored definition.
UPPER_BOX = (88, 37, 304, 32)
LOWER_BOX = (88, 98, 304, 94)
BUTTON = (402, 37, 72, 32)
LABELS = [(8, 40, 72, 24), (8, 128, 72, 24)]
BASE_ADDRESS = b"http://media.sovra.test/Dj_sovra.test/2010/"


def centre(rect):
    x, y, w, h = rect
    return LEFT + x + w // 2, TOP + y + h // 2


class Screen:
    """One screenshot of the whole screen, for reading pixels of the window
    whose top-left corner is at `origin`."""

    def __init__(self, c, origin=(LEFT, TOP)):
        raw = c.x.run_bytes("import", "-window", "root", "-depth", "8", "rgb:-").stdout
        check(len(raw) == c.x.width * c.x.height * 3, "screenshot of %d bytes" % len(raw))
        self.raw = raw
        self.width = c.x.width
        self.origin = origin

    def pixel(self, x, y):
        """The colour at window coordinates (x, y) as 0xRRGGBB."""
        at = ((self.origin[1] + y) * self.width + self.origin[0] + x) * 3
        r, g, b = self.raw[at:at + 3]
        return r << 16 | g << 8 | b

    def dark_pixels(self, rect, below=0x60):
        x, y, w, h = rect
        count = 0
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                p = self.pixel(xx, yy)
                if max(p >> 16, (p >> 8) & 0xFF, p & 0xFF) < below:
                    count += 1
        return count


def start_program(c, **env):
    c.start(**env)
    window = c.wait_for_window("SovraWindow")[0]
    # The window is up once it is painted: the upper box's white field shows.
    origin = c.geometry(window)[:2]
    wait_until("the window to be painted",
               lambda: Screen(c, origin).pixel(UPPER_BOX[0] + 10, UPPER_BOX[1] + 10) == 0xFFFFFF)
    return window


def set_monitors(c, monitors, output=None):
    """Lays out monitors on the screen with xrandr, in this order, each given
    as (name, (left, top, width, height), primary). The one named `output`
    (the first by default) shows the screen's one output, so that the
    server's own monitor for that output goes away; the others show none."""
    output = output or monitors[0][0]
    for name, (left, top, width, height), primary in monitors:
        result = c.x.run("xrandr", "--setmonitor", ("*" if primary else "") + name,
                         "%d/%dx%d/%d+%d+%d" % (width, width * 254 // 960, height, height * 254 // 960, left, top),
                         "screen" if name == output else "none")
        check(result.returncode == 0, "xrandr --setmonitor failed: " + result.stderr)
    listed = c.x.run("xrandr", "--listmonitors").stdout
    check(listed.startswith("Monitors: %d\n" % len(monitors)), "the monitors are not laid out: " + listed)


def clear_monitors(c, monitors):
    """Takes the monitors away again: the server's own one comes back."""
    for name, _, _ in monitors:
        result = c.x.run("xrandr", "--delmonitor", name)
        check(result.returncode == 0, "xrandr --delmonitor failed: " + result.stderr)


def type_text(c, text):
    result = c.x.run("xdotool", "type", "--delay", "30", text)
    check(result.returncode == 0, "xdotool type failed: " + result.stderr)


def box_content(c, box, expected):
    """Clicks into the box, selects all and copies; waits until the clipboard
    holds `expected` (bytes, UTF-8) and fails with what it held instead."""
    c.click(*centre(box))
    c.key("ctrl+a")
    c.key("ctrl+c")
    seen = []

    def holds():
        seen.append(c.clipboard_out("UTF8_STRING"))
        return seen[-1] == expected

    try:
        wait_until("the box's text on the clipboard", holds, deadline=10)
    except Failure:
        raise Failure("the box holds %s, not %s" % (shortened(seen[-1]), shortened(expected)))


def shortened(data, most=200):
    """A text for a failure message: long ones by their ends and length."""
    if data is None or len(data) <= most:
        return repr(data)
    return "%r ... %r (%d bytes)" % (data[:most // 2], data[-most // 2:], len(data))


def exits_with_zero(c):
    code = c.exit_code()
    check(code == 0, "exit code %d, not 0" % code)


# --- the window as it opens ---------------------------------------------------

def window_opens_centred_with_its_controls(c):
    window = start_program(c)
    check(c.geometry(window) == WINDOW, "window stands at %s, not %s" % (c.geometry(window), WINDOW))
    screen = Screen(c)
    for name, box in (("upper", UPPER_BOX), ("lower", LOWER_BOX)):
        x, y, w, h = box
        check(screen.pixel(x + w // 2, y + h // 2) == 0xFFFFFF, "the %s box's field is not white" % name)
        # The frame's line at the box's edge, the skin's background just
        # outside it.
        frame, outside = screen.pixel(x, y + h // 2), screen.pixel(x - 1, y + h // 2)
        check(screen.pixel(x + w // 2, y) != 0xFFFFFF and frame != 0xFFFFFF and outside not in (0xFFFFFF, frame),
              "the %s box's frame is not at its stored place" % name)
        check(screen.dark_pixels(box) == 0, "the %s box is not empty" % name)
    for label in LABELS:
        check(screen.dark_pixels(label) > 40, "no label text in %s" % (label,))
        x, y, w, h = label
        check(screen.dark_pixels((x, y - 12, w, 12)) == 0, "label text outside %s" % (label,))
    check(screen.dark_pixels(BUTTON) > 20, "no caption on the button")
    c.close_request(window)
    exits_with_zero(c)


# Two monitors of 1024 x 768 side by side on a screen of 2048 x 768.
LEFT_MONITOR = (0, 0, 1024, 768)
RIGHT_MONITOR = (1024, 0, 1024, 768)


@gui_test.on_screen(2048, 768)
def window_opens_centred_on_the_primary_monitor(c):
    # (the monitors in the server's order, the one that shows the output,
    # whether that output is primary, where the window opens)
    layouts = [
        ([("left", LEFT_MONITOR, False), ("right", RIGHT_MONITOR, True)], None, False, 1024 + 266),
        ([("left", LEFT_MONITOR, True), ("right", RIGHT_MONITOR, False)], None, False, 266),
        # None primary: the first one listed, not the leftmost.
        ([("right", RIGHT_MONITOR, False), ("left", LEFT_MONITOR, False)], None, False, 1024 + 266),
        # The primary output's monitor, though listed second.
        ([("right", RIGHT_MONITOR, False), ("left", LEFT_MONITOR, False)], "left", True, 266),
        # The server's own monitor: the whole screen.
        ([], None, False, 778),
    ]
    for monitors, output, output_primary, left in layouts:
        if monitors:
            set_monitors(c, monitors, output)
        if output_primary:
            result = c.x.run("xrandr", "--output", "screen", "--primary")
            check(result.returncode == 0, "xrandr --primary failed: " + result.stderr)
        window = start_program(c)
        check(c.geometry(window) == (left, TOP, 492, 273),
              "on %s the window stands at %s, not at (%d, %d)" % (monitors, c.geometry(window), left, TOP))
        c.close_request(window)
        exits_with_zero(c)
        if output_primary:
            result = c.x.run("xrandr", "--output", "screen", "--noprimary")
            check(result.returncode == 0, "xrandr --noprimary failed: " + result.stderr)
        clear_monitors(c, monitors)


def button_shows_three_looks(c):
    window = start_program(c)
    x, y, w, h = BUTTON
    face = (x + 6, y + 4)  # on the face, clear of the caption
    looks = [Screen(c).pixel(*face)]
    c.x.run("xdotool", "mousemove", str(LEFT + x + 8), str(TOP + y + h // 2))
    looks.append(wait_until("the hover look", lambda: (lambda p: p if p != looks[0] else None)(
        Screen(c).pixel(*face))))
    c.x.run("xdotool", "mousedown", "1")
    looks.append(wait_until("the pressed look", lambda: (lambda p: p if p not in looks else None)(
        Screen(c).pixel(*face))))
    # Dragged off the button: the normal look again, and no click on release.
    c.x.run("xdotool", "mousemove", str(LEFT + 250), str(TOP + 240))
    wait_until("the normal look after leaving", lambda: Screen(c).pixel(*face) == looks[0])
    c.x.run("xdotool", "mouseup", "1")
    c.close_request(window)
    exits_with_zero(c)


# --- typing -----------------------------------------------------------------

def typing_before_clicking_goes_nowhere(c):
    start_program(c)
    type_text(c, "lost")
    c.click(*centre(UPPER_BOX))
    type_text(c, "x")
    box_content(c, UPPER_BOX, b"x")
    c.click(*centre(LOWER_BOX))
    type_text(c, "y")
    box_content(c, LOWER_BOX, b"y")


# Typing into one box, as (what is done, in order) -> what the box then holds.
# A string is typed; a list holds key names pressed one after another.
TYPING = {
    "typed_text_enter_backspace_and_tab": (UPPER_BOX, [
        "ab", ["Return"], "cd", ["BackSpace"],
        ["Tab", "shift+Tab", "Home", "End", "Prior", "Next", "F1"],  # all ignored
        "e"], b"ab\r\nce"),
    "undo_takes_back_the_last_character_once": (LOWER_BOX, ["abc", ["ctrl+z", "ctrl+z"]], b"ab"),
    # Up to the first line after "ab", Left to after "a"; Down keeps that x.
    "arrows_move_by_character_and_line": (LOWER_BOX, [
        "abc", ["Return"], "de", ["Up", "Left"], "X", ["Down", "Right"], "Y"], b"aXbc\r\ndeY"),
    "delete_and_a_selection_replaced_by_typing": (UPPER_BOX, [
        "abcd", ["Left", "Left", "Delete"], "X", ["ctrl+a"], "new"], b"new"),
    # Characters 30 and 31 come only with Control (^ and _ need Shift too);
    # the other characters that X types with Control are ignored.
    "control_caret_and_underscore_type_30_and_31": (UPPER_BOX, [
        "a", ["ctrl+asciicircum", "ctrl+underscore"],
        ["ctrl+1", "ctrl+minus", "ctrl+space", "ctrl+b", "ctrl+bracketright", "ctrl+8"],
        "b"], b"a\x1e\x1fb"),
}


def typing_case(name):
    box, actions, expected = TYPING[name]

    def run(c):
        start_program(c)
        c.click(*centre(box))
        for action in actions:
            if isinstance(action, str):
                type_text(c, action)
            else:
                for key in action:
                    c.key(key)
        box_content(c, box, expected)

    run.__name__ = name
    return run


def paste_of_chinese_text_comes_back_the_same(c):
    start_program(c)
    text = "歌曲链接：解析 ü and 下载".encode()
    c.clipboard_in(text)
    c.click(*centre(UPPER_BOX))
    c.key("ctrl+v")
    box_content(c, UPPER_BOX, text)


def a_megabyte_goes_into_a_box_and_out_again(c):
    start_program(c)
    line = "0123456789 歌曲链接 abcdefghij ".encode() * 8 + b"\r\n"
    text = line * (1048576 // len(line) + 1)
    c.clipboard_in(text)
    c.click(*centre(LOWER_BOX))
    c.key("ctrl+v")
    box_content(c, LOWER_BOX, text)
    # The box still takes typing after it: Right ends the selection that
    # the read-back made at its end.
    c.key("Right")
    type_text(c, "!")
    box_content(c, LOWER_BOX, text + b"!")


def selection_by_dragging_the_mouse(c):
    start_program(c)
    x, y, w, h = LOWER_BOX
    c.click(*centre(LOWER_BOX))
    type_text(c, "first line")
    c.key("Return")
    type_text(c, "second")
    # From the left edge of the first line to the right edge of the box on
    # the same line: the whole first line, without its line break.
    row = TOP + y + 3 + 6
    c.x.run("xdotool", "mousemove", str(LEFT + x + 2), str(row), "mousedown", "1")
    c.x.run("xdotool", "mousemove", str(LEFT + x + w // 2), str(row))
    c.x.run("xdotool", "mousemove", str(LEFT + x + w - 20), str(row), "mouseup", "1")
    c.key("ctrl+c")
    wait_until("the dragged selection on the clipboard",
               lambda: c.clipboard_out("UTF8_STRING") == b"first line")
    type_text(c, "1st")  # typing replaces the selection
    box_content(c, LOWER_BOX, b"1st\r\nsecond")


def cut_and_paste_move_text_between_boxes(c):
    start_program(c)
    c.click(*centre(UPPER_BOX))
    type_text(c, "moved")
    c.key("ctrl+a")
    c.key("ctrl+x")
    c.click(*centre(LOWER_BOX))
    c.key("ctrl+v")
    box_content(c, LOWER_BOX, b"moved")
    c.click(*centre(UPPER_BOX))
    type_text(c, "z")  # the cut left the upper box empty
    box_content(c, UPPER_BOX, b"z")


def focus_comes_back_with_the_window(c):
    window = start_program(c)
    c.click(*centre(UPPER_BOX))
    type_text(c, "a")
    other = subprocess.Popen(["xmessage", "-geometry", "+10+10", "elsewhere"], env=c.x.env)
    c.helpers.append(other)
    other_window = wait_until("the other window", lambda: c.windows_of_class("Xmessage"))[0]
    c.x.run("xdotool", "windowfocus", "--sync", str(other_window))
    type_text(c, "lost")  # goes to the other window
    c.x.run("xdotool", "windowfocus", "--sync", str(window))
    type_text(c, "b")
    box_content(c, UPPER_BOX, b"ab")


def escape_closes_while_typing(c):
    start_program(c)
    c.click(*centre(UPPER_BOX))
    type_text(c, "typing")
    c.key("Escape")
    exits_with_zero(c)


class Menu:
    """The right-click menu opened at a point: its items' centres, found from
    the popup's geometry (five items of one height and a thin separator)."""

    CUT, COPY, PASTE, UNDO, SEPARATOR, SELECT_ALL = range(6)

    def __init__(self, c, main_window, x, y):
        self.c = c
        c.x.run("xdotool", "mousemove", str(x), str(y), "click", "3")
        popup = wait_until("the menu", lambda: [w for w in c.windows_of_class("SovraWindow")
                                                if w != main_window])[0]
        self.left, self.top, self.width, self.height = c.geometry(popup)
        self.window = popup

    def centre_of(self, item):
        separator = 7
        item_height = (self.height - 4 - separator) // 5
        top = self.top + 2 + item * item_height + (separator - item_height if item > 4 else 0)
        return self.left + self.width // 2, top + item_height // 2

    def pick(self, item):
        self.c.click(*self.centre_of(item))
        wait_until("the menu to close", lambda: self.window not in self.c.windows_of_class("SovraWindow"))


def right_click_menu_items_in_their_order(c):
    window = start_program(c)
    c.click(*centre(LOWER_BOX))
    type_text(c, "menu text")
    Menu(c, window, *centre(LOWER_BOX)).pick(Menu.SELECT_ALL)
    Menu(c, window, *centre(LOWER_BOX)).pick(Menu.COPY)
    wait_until("the copy", lambda: c.clipboard_out("UTF8_STRING") == b"menu text")
    Menu(c, window, *centre(LOWER_BOX)).pick(Menu.CUT)
    c.click(*centre(UPPER_BOX))
    Menu(c, window, *centre(UPPER_BOX)).pick(Menu.PASTE)
    box_content(c, UPPER_BOX, b"menu text")
    Menu(c, window, *centre(UPPER_BOX)).pick(Menu.UNDO)  # takes the paste back
    type_text(c, "u")
    box_content(c, UPPER_BOX, b"u")
    c.click(*centre(LOWER_BOX))
    type_text(c, "l")  # the cut left the lower box empty
    box_content(c, LOWER_BOX, b"l")
    # Esc closes the menu, not the window; a press outside closes it too.
    menu = Menu(c, window, *centre(LOWER_BOX))
    c.key("Escape")
    wait_until("the menu to close", lambda: menu.window not in c.windows_of_class("SovraWindow"))
    menu = Menu(c, window, *centre(LOWER_BOX))
    c.click(LEFT + 250, TOP + 250)
    wait_until("the menu to close", lambda: menu.window not in c.windows_of_class("SovraWindow"))
    check(c.process.poll() is None, "the program ended")
    box_content(c, LOWER_BOX, b"l")


def right_double_click_opens_the_menu(c):
    # Esc closes the first menu, and a right press soon after at the same
    # place makes a double click (within 500 ms of the first): it opens the
    # menu all the same.
    window = start_program(c)
    menu = Menu(c, window, *centre(LOWER_BOX))
    c.key("Escape")
    wait_until("the menu to close", lambda: menu.window not in c.windows_of_class("SovraWindow"))
    menu = Menu(c, window, *centre(LOWER_BOX))
    c.key("Escape")
    # Keys go to the menu for as long as it holds the keyboard: the next
    # Esc is the window's only once the menu is gone.
    wait_until("the menu to close", lambda: menu.window not in c.windows_of_class("SovraWindow"))
    c.key("Escape")
    exits_with_zero(c)


# --- the button ---------------------------------------------------------------

class PageServer:
    """An HTTP server on 127.0.0.1 that counts the requests it answers."""

    def __init__(self, body=b"<html></html>"):
        counter = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                counter.requests += 1
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.requests = 0
        self.server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
        self.address = "http://127.0.0.1:%d/page" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()


def click_rule_of_the_button(c):
    server = PageServer()
    start_program(c)
    c.click(*centre(UPPER_BOX))
    type_text(c, server.address)
    # Pressed on the button, dragged off and released elsewhere: no run.
    bx, by = centre(BUTTON)
    c.x.run("xdotool", "mousemove", str(bx), str(by), "mousedown", "1")
    c.x.run("xdotool", "mousemove", str(bx), str(by + 60), "mouseup", "1")
    # Pressed elsewhere and released over the button: no run either.
    c.x.run("xdotool", "mousemove", str(bx), str(by + 60), "mousedown", "1")
    c.x.run("xdotool", "mousemove", str(bx), str(by), "mouseup", "1")
    # A fast double click: one run.
    c.x.run("xdotool", "mousemove", str(bx), str(by), "click", "--repeat", "2", "--delay", "40", "1")
    box_content(c, LOWER_BOX, BASE_ADDRESS)
    check(server.requests == 1, "%d requests, not 1" % server.requests)
    # Keys never click it.
    c.click(bx - 10, by)  # a plain click (a few pixels away: no double click)
    wait_until("the second run", lambda: server.requests == 2)
    for key in ("Return", "space"):
        c.key(key)
    box_content(c, UPPER_BOX, server.address.encode())
    check(server.requests == 2, "keys on the button ran the handler: %d requests" % server.requests)


def without_its_fetch_module_the_program_says_so_and_goes_on(c):
    # The program alone in a folder of its own: its page fetch cannot load.
    import os
    import shutil
    import tempfile
    folder = tempfile.mkdtemp(prefix="sovra-alone-")
    try:
        alone = os.path.join(folder, "sovra-resolver")
        shutil.copy(c.options.program, alone)
        c.options.program = alone
        server = PageServer()
        start_program(c)
        c.click(*centre(UPPER_BOX))
        type_text(c, server.address)
        c.click(*centre(BUTTON))
        box_content(c, LOWER_BOX, BASE_ADDRESS)
        type_text(c, "x")  # the window goes on working
        box_content(c, LOWER_BOX, b"x")
        check(server.requests == 0, "a request reached the server")
        c.key("Escape")
        exits_with_zero(c)
        error = c.process.stderr.read()
        check("cannot load the page fetch" in error and error.count("\n") == 1,
              "standard error does not say once why nothing was fetched: %r" % error)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


CASES = [window_opens_centred_with_its_controls, window_opens_centred_on_the_primary_monitor,
         button_shows_three_looks,
         typing_before_clicking_goes_nowhere, *(typing_case(name) for name in TYPING),
         paste_of_chinese_text_comes_back_the_same, cut_and_paste_move_text_between_boxes,
         a_megabyte_goes_into_a_box_and_out_again, selection_by_dragging_the_mouse,
         focus_comes_back_with_the_window, escape_closes_while_typing, click_rule_of_the_button,
         right_click_menu_items_in_their_order, right_double_click_opens_the_menu,
         without_its_fetch_module_the_program_says_so_and_goes_on]

if __name__ == "__main__":
    sys.exit(gui_test.main_with(CASES))
