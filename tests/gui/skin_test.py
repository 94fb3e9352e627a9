#!/usr/bin/env python3
"""GUI tests of the main window's frame skin on a private Xvfb, without a
window manager: what it draws, dragging by the caption band, sizing by the
edge bands, and the caption buttons.

The harness (Xvfb, Case, waits) is gui_test.py's; the screenshots and the
program's start are program_test.py's.
"""

import os
import re
import subprocess
import sys

import gui_test
from gui_test import Failure, check, wait_until
from program_test import (LEFT, LEFT_MONITOR, RIGHT_MONITOR, TOP, WINDOW, Screen, exits_with_zero, set_monitors,
                          start_program)

PICTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "app", "pictures")
W, H = WINDOW[2:]

# The caption buttons' columns: minimise, maximise/restore, close.
MINIMISE = (397, 0, 28, 20)
MAXIMISE = (425, 0, 28, 20)
CLOSE = (453, 0, 39, 20)


def channels(rgb):
    return rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF


def near(a, b, tolerance):
    return all(abs(x - y) <= tolerance for x, y in zip(channels(a), channels(b)))


def stretched_background():
    """The background photograph stretched to 490 x 271, as 0xRRGGBB rows."""
    raw = subprocess.run(["convert", os.path.join(PICTURES, "background.jpg"), "-resize", "490x271!",
                          "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return lambda x, y: int.from_bytes(raw[(y * 490 + x) * 3:(y * 490 + x) * 3 + 3], "big")


def xdo(c, *args):
    result = c.x.run("xdotool", *[str(a) for a in args])
    check(result.returncode == 0, "xdotool %s failed: %s" % (" ".join(map(str, args)), result.stderr))


def drag(c, start, end, steps=6):
    """Presses the left button at `start`, moves to `end` in steps, releases
    there (screen coordinates)."""
    xdo(c, "mousemove", *start)
    xdo(c, "mousedown", 1)
    for i in range(1, steps + 1):
        xdo(c, "mousemove", start[0] + (end[0] - start[0]) * i // steps,
            start[1] + (end[1] - start[1]) * i // steps)
    xdo(c, "mouseup", 1)


def shape_extents(c, window):
    """The extents of the window's shape, as (width, height)."""
    info = c.x.run("xwininfo", "-shape", "-id", str(window)).stdout
    found = re.search(r"Window shape extents:\s+(\d+)x(\d+)\+0\+0", info)
    return (int(found.group(1)), int(found.group(2))) if found else None


def wait_for_geometry(c, window, expected):
    """Waits until the window stands at `expected` and has taken that size in
    too: the server gives the window its new size before the program hears
    of it, and until the program has cut the window's shape to the new size,
    a click beyond the old size goes past the window."""
    seen = []

    def stands():
        seen.append((c.geometry(window), shape_extents(c, window)))
        return seen[-1] == (tuple(expected), tuple(expected[2:]))

    try:
        wait_until("the window at %s" % (tuple(expected),), stands, deadline=10)
    except Failure:
        raise Failure("the window stands at %s with a shape of %s, not %s" % (seen[-1] + (tuple(expected),)))


def stays(c, window, expected):
    """Checks that the window keeps its place a moment after an action that
    must change nothing (the pointer's events reach it well within it)."""
    xdo(c, "sleep", 0.5)
    check(c.geometry(window) == tuple(expected),
          "the window moved to %s, from %s" % (c.geometry(window), tuple(expected)))


def minimum_size(c, window):
    hints = c.prop(window, "WM_NORMAL_HINTS")
    found = re.search(r"minimum size: (\d+) by (\d+)", hints)
    check(found, "no minimum size in WM_NORMAL_HINTS: " + hints)
    return int(found.group(1)), int(found.group(2))


def screen_point(rect, dx=None, dy=None):
    x, y, w, h = rect
    return LEFT + x + (w // 2 if dx is None else dx), TOP + y + (h // 2 if dy is None else dy)


# --- what the skin draws ------------------------------------------------------

def skin_draws_frame_background_and_caption(c):
    window = start_program(c)
    check(c.geometry(window) == WINDOW, "window stands at %s" % (c.geometry(window),))
    motif = c.prop(window, "_MOTIF_WM_HINTS")
    check(re.search(r"= 0x2, 0x0, 0x0", motif), "decorations are not off: " + motif)
    screen = Screen(c)
    # The corners are cut off by the rounded shape: the root shows through.
    for x, y in ((0, 0), (W - 1, 0), (0, H - 1), (W - 1, H - 1)):
        check(screen.pixel(x, y) == 0x000000, "corner (%d, %d) is not cut: %06x" % (x, y, screen.pixel(x, y)))
    # The outer line: grey 128 at alpha 150, on white, on the outermost ring.
    for x, y in ((200, 0), (0, 150), (W - 1, 150), (200, H - 1)):
        check(near(screen.pixel(x, y), 0xB4B4B4, 8), "no outer line at (%d, %d): %06x" % (x, y, screen.pixel(x, y)))
    # The background fills (1, 1) to (490, 271), stretched; a white inner
    # line at alpha 140 lightens its outermost ring.
    background = stretched_background()
    for x, y in ((20, 240), (250, 230), (470, 250), (430, 120), (60, 90), (400, 200)):
        check(near(screen.pixel(x, y), background(x - 1, y - 1), 24),
              "(%d, %d) is %06x, not the stretched background's %06x" % (x, y, screen.pixel(x, y),
                                                                       background(x - 1, y - 1)))
    inner, inside = screen.pixel(200, 1), screen.pixel(200, 3)
    check(sum(channels(inner)) > sum(channels(inside)), "no lighter inner line: %06x, %06x" % (inner, inside))
    # The icon: the blue shirt at (5, 5), 16 x 16; the title in black from x 26.
    r, g, b = channels(screen.pixel(13, 15))
    check(b > r + 60, "no blue icon at (13, 15): %06x" % screen.pixel(13, 15))
    check(screen.dark_pixels((26, 5, 100, 20)) > 30, "no title text right of the icon")
    check(screen.dark_pixels((170, 2, 220, 26)) == 0, "dark pixels between the title and the buttons")
    # The caption buttons, x 397 to 491 and y 0 to 19: white glyphs over the
    # photograph; nothing of them below.
    for rect in (MINIMISE, MAXIMISE, CLOSE):
        x, y, w, h = rect
        whites = sum(1 for yy in range(y + 2, y + h) for xx in range(x, x + w)
                     if min(channels(screen.pixel(xx, yy))) >= 0xF4)
        check(whites >= 8, "no white glyph in the caption button at %s" % (rect,))
    c.close_request(window)
    exits_with_zero(c)


def caption_buttons_show_hover_and_pressed(c):
    window = start_program(c)

    def top_of(rect):
        return Screen(c).pixel(rect[0] + 3, 2)

    def reddish(p):
        r, g, b = channels(p)
        return r > 200 and b < 120

    def bluish(p, brighter_than):
        r, g, b = channels(p)
        return b > r + 60 and sum(channels(p)) > brighter_than

    normal = top_of(CLOSE)
    check(not reddish(normal), "the close button is red before the pointer is over it")
    xdo(c, "mousemove", *screen_point(CLOSE, dy=12))
    hover = wait_until("the close button's hover look", lambda: (lambda p: p if reddish(p) else None)(top_of(CLOSE)))
    xdo(c, "mousedown", 1)
    wait_until("the close button's dark red pressed look",
               lambda: (lambda r, g, b: r > b + 80 and r + g + b < sum(channels(hover)) - 60)(*channels(top_of(CLOSE))))
    # Off the button, the press holds its look; released elsewhere, nothing
    # happens and the normal look comes back.
    xdo(c, "mousemove", LEFT + 250, TOP + 150)
    xdo(c, "mouseup", 1)
    wait_until("the close button's normal look", lambda: top_of(CLOSE) == normal)
    stays(c, window, WINDOW)
    check(c.process.poll() is None, "a press on close released elsewhere ended the program")
    # Minimise and maximise: light blue on hover, dark blue pressed.
    for rect in (MINIMISE, MAXIMISE):
        xdo(c, "mousemove", *screen_point(rect, dy=12))
        light = wait_until("a light blue hover look", lambda: (lambda p: p if bluish(p, 300) else None)(top_of(rect)))
        xdo(c, "mousedown", 1)
        wait_until("a dark blue pressed look", lambda: sum(channels(top_of(rect))) < sum(channels(light)) - 100)
        xdo(c, "mousemove", LEFT + 250, TOP + 150)
        xdo(c, "mouseup", 1)
    stays(c, window, WINDOW)
    # A press on maximise released over close runs neither.
    drag(c, screen_point(MAXIMISE, dy=12), screen_point(CLOSE, dy=12))
    stays(c, window, WINDOW)
    check(c.process.poll() is None, "a release over another button ran it")
    c.close_request(window)
    exits_with_zero(c)


# --- dragging and sizing ----------------------------------------------------------

def caption_band_drags_the_window(c):
    window = start_program(c)
    left, top, w, h = WINDOW
    # On the title, by (60, 40).
    drag(c, (left + 150, top + 15), (left + 210, top + 55))
    wait_for_geometry(c, window, (left + 60, top + 40, w, h))
    left, top = left + 60, top + 40
    # At y = 29, the caption band's last row, back by (-30, -20).
    drag(c, (left + 250, top + 29), (left + 220, top + 9))
    wait_for_geometry(c, window, (left - 30, top - 20, w, h))
    left, top = left - 30, top - 20
    # At y = 30 and below, between the controls: nothing moves.
    for y in (30, 240):
        drag(c, (left + 250, top + y), (left + 300, top + y + 50))
        stays(c, window, (left, top, w, h))
    # A double click in the caption band neither maximises nor restores.
    xdo(c, "mousemove", left + 200, top + 12, "click", "--repeat", 2, "--delay", 40, 1)
    stays(c, window, (left, top, w, h))
    # Dragged far off the screen and back: the window follows and stays usable.
    drag(c, (left + 200, top + 12), (left + 200 + 2000, top + 12 + 2000), steps=3)
    drag(c, (1023, 767), (0, 0), steps=3)
    c.close_request(window)
    exits_with_zero(c)


def edge_bands_size_the_window(c):
    window = start_program(c)
    min_w, min_h = minimum_size(c, window)
    check(min_h == 30 and 95 + 26 < min_w < W, "minimum size %d x %d" % (min_w, min_h))
    place = list(WINDOW)

    def band(name, x, y, dx, dy):
        """Drags from window point (x, y) by (dx, dy); gives the place that
        sizing from that band must give."""
        left, top, w, h = place
        # The pointer stops at the screen's edges.
        dx = min(max(left + x + dx, 0), 1023) - (left + x)
        dy = min(max(top + y + dy, 0), 767) - (top + y)
        drag(c, (left + x, top + y), (left + x + dx, top + y + dy))
        grows_left = name in ("left", "top_left", "bottom_left")
        grows_up = name in ("top", "top_left", "top_right")
        sizes_x = name not in ("top", "bottom")
        sizes_y = name not in ("left", "right")
        new_w = max(min_w, w - dx if grows_left else w + dx) if sizes_x else w
        new_h = max(min_h, h - dy if grows_up else h + dy) if sizes_y else h
        new_left = left + w - new_w if grows_left else left
        new_top = top + h - new_h if grows_up else top
        return [new_left, new_top, new_w, new_h]

    cases = [  # band, a point in it (from the current size), the drag
        ("right", lambda w, h: (w - 2, h // 2), 40, 0),
        ("bottom", lambda w, h: (w // 2, h - 2), 0, 30),
        ("bottom_right", lambda w, h: (w - 2, h - 2), -50, -20),
        ("left", lambda w, h: (1, h // 2), -30, 0),
        ("top", lambda w, h: (w // 2, 1), 0, -25),
        ("top_left", lambda w, h: (2, 2), 20, 15),
        ("top_right", lambda w, h: (w - 3, 3), 25, -10),
        ("bottom_left", lambda w, h: (3, h - 3), -15, 20),
        # Over the top 5 rows of a caption button: sizing, not the button.
        ("top", lambda w, h: (w - 95 + 10, 2), 0, 12),
        # Never below the minimum, whatever the drag.
        ("bottom_right", lambda w, h: (w - 2, h - 2), -2000, -2000),
        ("top_left", lambda w, h: (1, 1), 3000, 3000),
    ]
    for name, point, dx, dy in cases:
        x, y = point(place[2], place[3])
        expected = band(name, x, y, dx, dy)
        wait_for_geometry(c, window, expected)
        place = expected
    check(place[2] == min_w and place[3] == min_h, "not at the minimum: %s" % (place,))
    # Another client that sizes the window below its minimum: it comes back
    # to the minimum, and a larger size stays as given.
    xdo(c, "windowsize", window, 40, 10)
    wait_for_geometry(c, window, (place[0], place[1], min_w, min_h))
    xdo(c, "windowsize", window, 600, 300)
    wait_for_geometry(c, window, (place[0], place[1], 600, 300))
    c.close_request(window)
    exits_with_zero(c)


# --- the caption buttons' actions -------------------------------------------------

def maximise_fills_the_work_area_and_restore_brings_it_back(c):
    window = start_program(c)
    xdo(c, "mousemove", *screen_point(MAXIMISE, dy=12), "click", 1)
    wait_for_geometry(c, window, (0, 0, 1024, 768))
    # Maximised: the edges and the caption band neither size nor drag.
    drag(c, (1023, 400), (900, 400))
    drag(c, (300, 15), (400, 100))
    stays(c, window, (0, 0, 1024, 768))
    # The restore button stands at the new right edge.
    xdo(c, "mousemove", 1024 - 95 + 28 + 14, 12, "click", 1)
    wait_for_geometry(c, window, WINDOW)
    # And maximises again: the button follows its own clicks.
    xdo(c, "mousemove", *screen_point(MAXIMISE, dy=12), "click", 1)
    wait_for_geometry(c, window, (0, 0, 1024, 768))
    c.close_request(window)
    exits_with_zero(c)


@gui_test.on_screen(2048, 768)
def maximise_fills_the_work_area_of_the_monitor_that_holds_the_window(c):
    set_monitors(c, [("left", LEFT_MONITOR, False), ("right", RIGHT_MONITOR, True)])
    # A panel along the top of the whole desktop, as a window manager
    # publishes it.
    result = c.x.run("xprop", "-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA", "0, 24, 2048, 744")
    check(result.returncode == 0, "setting the work area failed: " + result.stderr)
    window = start_program(c)
    opened = (1024 + 266, 247, 492, 273)
    check(c.geometry(window) == opened, "the window opened at %s, not %s" % (c.geometry(window), opened))

    def maximise_and_restore(place, maximised):
        left, top, w, h = place
        xdo(c, "mousemove", left + MAXIMISE[0] + 14, top + 12, "click", 1)
        wait_for_geometry(c, window, maximised)
        xdo(c, "mousemove", maximised[0] + maximised[2] - 95 + 28 + 14, maximised[1] + 12, "click", 1)
        wait_for_geometry(c, window, place)

    # On the primary monitor, on the right: that monitor below the panel.
    maximise_and_restore(opened, (1024, 24, 1024, 744))
    # Dragged mostly onto the left monitor: that one.
    drag(c, (opened[0] + 150, opened[1] + 15), (opened[0] + 150 - 800, opened[1] + 15))
    moved = (opened[0] - 800, opened[1], 492, 273)
    wait_for_geometry(c, window, moved)
    maximise_and_restore(moved, (0, 24, 1024, 744))
    c.close_request(window)
    exits_with_zero(c)


def maximised_by_a_window_manager_the_edges_show_the_arrow_and_size_nothing(c):
    window = start_program(c)
    left, top, w, h = WINDOW
    right_edge = (left + w - 2, top + h // 2)
    # Over the caption band the pointer is the arrow; over an edge band, a
    # sizing pointer.
    xdo(c, "mousemove", left + 250, top + 15)
    arrow = c.pointer_image()
    xdo(c, "mousemove", *right_edge)
    sizing = wait_until("a sizing pointer over the right edge",
                        lambda: (lambda image: image if image != arrow else None)(c.pointer_image()))
    # A window manager maximises the window (it would also give it the work
    # area's size, which does not matter here): the edges show the arrow and
    # size nothing, and the caption band drags nothing.
    c.set_window_state(window, "maximised")
    xdo(c, "mousemove", right_edge[0], right_edge[1] + 4)
    wait_until("the arrow over the right edge", lambda: c.pointer_image() == arrow)
    drag(c, right_edge, (right_edge[0] + 40, right_edge[1]))
    drag(c, (left + 2, top + 2), (left - 30, top - 30))
    drag(c, (left + 250, top + 15), (left + 300, top + 20))
    stays(c, window, WINDOW)
    check(c.pointer_image() == arrow, "the pointer after the drags is not the arrow")
    # Given back its size: the edges size the window again.
    c.set_window_state(window, "normal")
    xdo(c, "mousemove", *right_edge)
    wait_until("the sizing pointer over the right edge again", lambda: c.pointer_image() == sizing)
    drag(c, right_edge, (right_edge[0] + 40, right_edge[1]))
    wait_for_geometry(c, window, (left, top, w + 40, h))
    c.close_request(window)
    exits_with_zero(c)


def close_button_ends_the_program_with_zero(c):
    start_program(c)
    xdo(c, "mousemove", *screen_point(CLOSE, dy=12), "click", 1)
    exits_with_zero(c)


def minimise_without_a_window_manager_changes_nothing(c):
    window = start_program(c)
    xdo(c, "mousemove", *screen_point(MINIMISE, dy=12), "click", 1)
    stays(c, window, WINDOW)
    check(c.windows_of_class("SovraWindow") == [window], "the window is no longer shown")
    c.close_request(window)
    exits_with_zero(c)


CASES = [skin_draws_frame_background_and_caption, caption_buttons_show_hover_and_pressed,
         caption_band_drags_the_window, edge_bands_size_the_window,
         maximise_fills_the_work_area_and_restore_brings_it_back,
         maximise_fills_the_work_area_of_the_monitor_that_holds_the_window,
         maximised_by_a_window_manager_the_edges_show_the_arrow_and_size_nothing, close_button_ends_the_program_with_zero,
         minimise_without_a_window_manager_changes_nothing]

if __name__ == "__main__":
    sys.exit(gui_test.main_with(CASES))
