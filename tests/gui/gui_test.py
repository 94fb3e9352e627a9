#!/usr/bin/env python3
"""GUI tests of the run time on a private Xvfb.

Each case starts its own Xvfb (1024x768x24) on a display number that the
server picks itself (-displayfd), so cases can run in parallel. Windows are
found by their class, driven with xdotool and read back through xwininfo,
xprop, exit codes and the log file that the test program writes. There are no
timed assertions: every wait polls until a generous deadline.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

DEADLINE = 30.0  # seconds for anything to happen
FAILED_PROGRAM_OUTPUT = []  # standard error of the program, shown on failure


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_until(what, probe, deadline=DEADLINE):
    """Polls probe() until it gives a true value, which is returned."""
    end = time.monotonic() + deadline
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.05)


class Xvfb:
    def __enter__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise Failure("Xvfb did not start")
                number += chunk
        self.env = dict(os.environ, DISPLAY=":" + number.decode().strip(), LANG="C.UTF-8")
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait(timeout=10)

    def run(self, *args):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True,
                              timeout=DEADLINE)

    def run_bytes(self, *args, timeout=DEADLINE):
        return subprocess.run(list(args), env=self.env, capture_output=True, timeout=timeout)


class Case:
    def __init__(self, options, xvfb, workdir):
        self.options = options
        self.x = xvfb
        self.log = os.path.join(workdir, "log")
        self.process = None
        self.helpers = []  # other clients the case started; killed at its end

    # --- the program under test -------------------------------------------
    def start(self, scenario=None, **env):
        args = [self.options.program] if scenario is None else [self.options.app, scenario, self.log]
        self.process = subprocess.Popen(args, env=dict(self.x.env, **env), stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True)

    def exit_code(self):
        try:
            self.process.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise Failure("the program did not end")
        return self.process.returncode

    def log_lines(self):
        try:
            with open(self.log) as f:
                return f.read().split()
        except FileNotFoundError:
            return []

    def wait_for_log(self, *lines):
        """Waits until the log holds the lines in this order (among others)."""
        def holds():
            found = self.log_lines()
            position = 0
            for line in lines:
                if line not in found[position:]:
                    return False
                position = found.index(line, position) + 1
            return True
        wait_until("log lines " + " ".join(lines) + " (log: %s)" % self.log_lines(), holds)

    def touch(self, suffix):
        open(self.log + suffix, "w").close()

    # --- windows ------------------------------------------------------------
    def windows_of_class(self, klass):
        found = self.x.run("xdotool", "search", "--onlyvisible", "--class", "^%s$" % klass)
        return [int(w) for w in found.stdout.split()]

    def wait_for_window(self, klass, count=1):
        return wait_until("%d window(s) of class %s" % (count, klass),
                          lambda: (lambda w: w if len(w) >= count else None)(
                              self.windows_of_class(klass)))

    def geometry(self, window):
        info = self.x.run("xwininfo", "-id", str(window)).stdout
        field = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))

    def prop(self, window, name):
        return self.x.run("xprop", "-id", str(window), name).stdout.strip()

    def click(self, x, y):
        result = self.x.run("xdotool", "mousemove", str(x), str(y), "click", "1")
        check(result.returncode == 0, "xdotool click failed: " + result.stderr)

    def key(self, name):
        result = self.x.run("xdotool", "key", name)
        check(result.returncode == 0, "xdotool key failed: " + result.stderr)

    def close_request(self, window):
        result = self.x.run(self.options.closer, str(window))
        check(result.returncode == 0, "close request failed: " + result.stderr)

    # --- the clipboard (scenario "clipboard") -------------------------------
    def copy(self, gbk):
        """Has the program offer these GBK bytes as the clipboard (F2)."""
        with open(self.log + ".offer", "wb") as f:
            f.write(gbk)
        offered = self.log_lines().count("offered")
        self.key("F2")
        wait_until("the program to offer its text",
                   lambda: self.log_lines().count("offered") > offered)

    def paste(self):
        """Has the program ask for the clipboard (F3); its answer's code and bytes."""
        answers = lambda: [w for w in self.log_lines() if w.startswith("paste:")]
        before = len(answers())
        self.key("F3")
        answer = wait_until("the paste's answer", lambda: answers()[before:])[0]
        code, size = (int(part) for part in answer.split(":")[1:])
        with open(self.log + ".paste", "rb") as f:
            text = f.read()
        check(len(text) == size, "the paste logged %d bytes but wrote %d" % (size, len(text)))
        return code, text

    def clipboard_out(self, target):
        """The clipboard's value for the target as another client reads it, or
        None when the owner refuses it or gives nothing within the time limit."""
        try:
            result = self.x.run_bytes("xclip", "-o", "-selection", "clipboard", "-target", target,
                                      timeout=10)
        except subprocess.TimeoutExpired:
            return None
        return result.stdout if result.returncode == 0 else None

    def clipboard_in(self, data, target="UTF8_STRING"):
        """Makes xclip the clipboard's owner, serving these bytes."""
        # -quiet keeps xclip in the foreground, where the case can end it.
        xclip = subprocess.Popen(["xclip", "-quiet", "-i", "-selection", "clipboard",
                                  "-target", target], env=self.x.env, stdin=subprocess.PIPE,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.helpers.append(xclip)
        xclip.stdin.write(data)
        xclip.stdin.close()
        wait_until("xclip to own the clipboard", lambda: self.clipboard_out(target) == data)

    def start_owner(self, mode):
        """Starts the misbehaving clipboard owner and waits until it owns."""
        owner = subprocess.Popen([self.options.clipboard_owner, mode], env=self.x.env,
                                 stdout=subprocess.PIPE, text=True)
        self.helpers.append(owner)
        check(owner.stdout.readline().strip() == "ready", "clipboard owner %s did not start" % mode)
        return owner


# The test window is 492 x 273, centred; its button is at (8, 40), 72 x 32.
WINDOW_LEFT, WINDOW_TOP = 266, 247
BUTTON = (WINDOW_LEFT + 8 + 20, WINDOW_TOP + 40 + 16)


def centred_window_closed_by_request(c):
    c.start("window")
    window = c.wait_for_window("SovraWindow")[0]
    check(c.geometry(window) == (266, 247, 492, 273),
          "window stands at %s, not (266, 247, 492, 273)" % (c.geometry(window),))
    check(c.prop(window, "WM_CLASS") == 'WM_CLASS(STRING) = "sovra-resolver", "SovraWindow"',
          "WM_CLASS is " + c.prop(window, "WM_CLASS"))
    check(c.prop(window, "_NET_WM_PID") == "_NET_WM_PID(CARDINAL) = %d" % c.process.pid,
          "_NET_WM_PID is " + c.prop(window, "_NET_WM_PID"))
    check(re.fullmatch(r'WM_NAME\(STRING\) =( "")?', c.prop(window, "WM_NAME")),
          "WM_NAME is not empty: " + c.prop(window, "WM_NAME"))
    c.click(*BUTTON)
    c.wait_for_log("running", "clicked")
    c.close_request(window)
    code = c.exit_code()
    check(code == 0, "exit code %d, not 0" % code)
    # The kit starts before anything else and ends once, after the end
    # routine has run once.
    lines = c.log_lines()
    check(lines[0] == "kit-start" and lines[-2:] == ["end", "kit-end"] and lines.count("end") == 1
          and lines.count("kit-end") == 1, "start and end out of order: %s" % lines)


def double_click_is_one_click(c):
    c.start("window")
    window = c.wait_for_window("SovraWindow")[0]
    c.wait_for_log("running")
    # Two fast presses in place: the second arrives as a double click, which
    # makes no click of its own.
    result = c.x.run("xdotool", "mousemove", str(BUTTON[0]), str(BUTTON[1]),
                     "click", "--repeat", "2", "--delay", "40", "1")
    check(result.returncode == 0, "xdotool failed: " + result.stderr)
    # Then a press a few pixels away: a plain click again.
    c.click(BUTTON[0] + 8, BUTTON[1])
    c.wait_for_log("press", "press", "press")
    c.close_request(window)
    check(c.exit_code() == 0, "exit code not 0")
    check(c.log_lines().count("clicked") == 2,
          "a double click and a click ran the handler %d times, not twice: %s"
          % (c.log_lines().count("clicked"), c.log_lines()))


def escape_closes_window(c):
    c.start("window")
    c.wait_for_window("SovraWindow")
    c.wait_for_log("running")
    c.key("Escape")  # the window took the keyboard focus when it was shown
    code = c.exit_code()
    check(code == 0, "exit code %d, not 0" % code)
    check(c.log_lines().count("end") == 1, "end routine ran %d times" % c.log_lines().count("end"))


def wait_for_error_box(c):
    box = c.wait_for_window("SovraMessageBox")[0]
    check('"错误"' in c.prop(box, "_NET_WM_NAME"), "box title is " + c.prop(box, "_NET_WM_NAME"))
    return box


def missing_window_fatal_box(c):
    c.start("missing")
    wait_for_error_box(c)
    check(c.process.poll() is None, "the program ended before the box was closed")
    c.key("Return")
    code = c.exit_code()
    check(code == 255, "exit code %d, not 255" % code)
    check("end" not in c.log_lines(), "the end routine ran after a fatal error")


def click_while_box_is_up_runs_nothing(c):
    c.start("fatal")
    window = c.wait_for_window("SovraWindow")[0]
    box = wait_for_error_box(c)
    check(c.geometry(window)[:2] == (WINDOW_LEFT, WINDOW_TOP), "the window moved")
    c.click(*BUTTON)
    c.click(BUTTON[0] + 6, BUTTON[1])
    c.wait_for_log("press", "press")  # the clicks reached the button
    check(box in c.windows_of_class("SovraMessageBox"), "the box went away")
    # Close the box with its OK button: the process ends with -1.
    x, y, w, h = c.geometry(box)
    c.click(x + w // 2, y + h - 12 - 13)
    code = c.exit_code()
    check(code == 255, "exit code %d, not 255" % code)
    check("clicked" not in c.log_lines(), "a handler ran while the box was up")
    check("end" not in c.log_lines(), "the end routine ran after a fatal error")
    check(c.log_lines().count("kit-end") == 1, "the kit was not told to end once")


def click_while_loading_is_lost(c):
    c.start("slow")
    c.wait_for_window("SovraWindow")
    c.wait_for_log("loading")
    # The first window is up while the second one is being built.
    c.click(*BUTTON)
    c.touch(".go")
    windows = c.wait_for_window("SovraWindow", 2)
    c.wait_for_log("running")
    check(c.log_lines()[:4] == ["kit-start", "loading", "press", "running"],
          "the click did not reach the button while loading: %s" % c.log_lines())
    # Clicks work once loading is done. Input is handled in order, so had the
    # click made during loading been delayed rather than lost, its handler
    # would run before this one's: exactly one run shows that it was lost.
    # (A few pixels away, so that the two presses make no double click.)
    c.click(BUTTON[0] + 8, BUTTON[1])
    c.wait_for_log("clicked")
    for window in windows:
        c.close_request(window)
    code = c.exit_code()
    check(code == 0, "exit code %d, not 0" % code)
    check(c.log_lines().count("clicked") == 1,
          "handler ran %d times for one click after loading" % c.log_lines().count("clicked"))


def click_during_blocking_handler_runs_after(c):
    c.start("blocking")
    window = c.wait_for_window("SovraWindow")[0]
    c.click(*BUTTON)
    runs = lambda: [line for line in c.log_lines() if line not in ("press", "kit-start")]
    wait_until("the first run to start", lambda: runs()[:3] == ["running", "start", "1"])
    # A second click (a few pixels away, so it is no double click) while the
    # first run blocks: it waits in the queue, and the first run cannot end
    # before the test releases it.
    c.click(BUTTON[0] + 8, BUTTON[1])
    c.touch(".release-1")
    c.touch(".release-2")
    wait_until("second run to end", lambda: runs().count("end") >= 2)
    check(runs()[:9] == ["running", "start", "1", "end", "1", "start", "2", "end", "2"],
          "runs overlapped or went missing: %s" % c.log_lines())
    c.close_request(window)
    check(c.exit_code() == 0, "exit code not 0")


def start_clipboard_window(c, **env):
    c.start("clipboard", **env)
    window = c.wait_for_window("SovraWindow")[0]
    c.wait_for_log("running")
    return window


def close_and_check_exit(c, window):
    c.close_request(window)
    code = c.exit_code()
    check(code == 0, "exit code %d, not 0" % code)


def copy_reads_back_through_xclip(c):
    window = start_clipboard_window(c)
    texts = ["hello, world", "错误 café ± 载入启动窗口失败\r\nline two"]
    for text in texts:
        c.copy(text.encode("gbk"))
        got = c.clipboard_out("UTF8_STRING")
        check(got == text.encode(), "UTF8_STRING read back %r, not %r" % (got, text))
        # The program pastes its own text from itself.
        code, pasted = c.paste()
        check((code, pasted) == (1, text.encode("gbk")),
              "own paste gave %d %r" % (code, pasted))
    targets = (c.clipboard_out("TARGETS") or b"").decode().split()
    check(sorted(targets) == ["STRING", "TARGETS", "UTF8_STRING"], "TARGETS are %s" % targets)
    # STRING is Latin-1: what it lacks is "?".
    got = c.clipboard_out("STRING")
    expected = texts[1].encode("latin-1", errors="replace")
    check(got == expected, "STRING read back %r, not %r" % (got, expected))
    check(c.clipboard_out("image/png") is None, "a target the program lacks was not refused")
    # Another client takes the clipboard: the program's own text is gone and
    # a paste reads the new owner's.
    c.clipboard_in("新的 text".encode())
    code, pasted = c.paste()
    check((code, pasted) == (1, "新的 text".encode("gbk")),
          "after losing the clipboard a paste gave %d %r" % (code, pasted))
    close_and_check_exit(c, window)


def large_texts_go_both_ways(c):
    window = start_clipboard_window(c)
    # In: more than xclip puts in one property, so it sends by INCR; Chinese
    # characters stand across piece boundaries.
    incoming = "".join("%07d 错误 载入\n" % i for i in range(75000))
    c.clipboard_in(incoming.encode())
    code, pasted = c.paste()
    check(code == 1 and pasted == incoming.encode("gbk"),
          "a %d-byte paste came as code %d with %d bytes" % (len(incoming.encode()), code,
                                                             len(pasted)))
    # Out: a megabyte offered by the program, read whole by xclip (by INCR:
    # the program sends at most 256 KiB a property).
    outgoing = "".join("%07d 启动窗口 失败\n" % i for i in range(62500))
    c.copy(outgoing.encode("gbk"))
    got = c.clipboard_out("UTF8_STRING") or b""
    check(got == outgoing.encode(), "xclip read %d bytes of %d" % (len(got), len(outgoing.encode())))
    close_and_check_exit(c, window)


def paste_of_bad_bytes_and_latin1(c):
    window = start_clipboard_window(c)
    # No owner at all: code 0 and no text.
    code, pasted = c.paste()
    check((code, pasted) == (0, b""), "a paste without an owner gave %d %r" % (code, pasted))
    # Invalid UTF-8: every bad byte becomes "?", the rest is kept.
    c.clipboard_in(b"ok\xff\xfe" + "错".encode() + b"\xe9\x94")
    code, pasted = c.paste()
    expected = b"ok??" + "错".encode("gbk") + b"??"
    check((code, pasted) == (1, expected), "invalid UTF-8 pasted as %d %r" % (code, pasted))
    # An owner that has only STRING: its Latin-1 arrives converted.
    c.clipboard_in(b"caf\xe9", target="STRING")
    code, pasted = c.paste()
    check((code, pasted) == (1, "café".encode("gbk")), "STRING pasted as %d %r" % (code, pasted))
    close_and_check_exit(c, window)


def paste_from_misbehaving_owner_gives_nothing(c):
    window = start_clipboard_window(c)
    # While a paste waits for an owner that never answers, keys are handled:
    # a key pressed right after the paste is typed before the paste gives up.
    # A second paste asked meanwhile is answered with the first.
    c.start_owner("silent")
    result = c.x.run("xdotool", "key", "F3", "F3", "y")
    check(result.returncode == 0, "xdotool failed: " + result.stderr)
    c.wait_for_log("char:79", "paste:0:0", "paste:0:0")
    typed = 0
    for mode in ("silent", "endless", "wrong_format"):
        owner = c.start_owner(mode)
        code, pasted = c.paste()
        check((code, pasted) == (0, b""), "owner %s: paste gave %d and %d bytes"
              % (mode, code, len(pasted)))
        # The window still takes input.
        c.key("x")
        typed += 1
        wait_until("typing after owner " + mode,
                   lambda: c.log_lines().count("char:78") == typed)
        owner.kill()
        owner.wait()
    close_and_check_exit(c, window)


def bind_keysym(c, keysym):
    """Binds the key symbol to a key code that has none, for the rest of the
    case. Left to itself, xdotool binds a symbol that no key has only for the
    moment of its key and takes the binding back at once: a program that
    reads the key after that looks it up in the old map and gets nothing."""
    table = c.x.run("xmodmap", "-pke").stdout
    free = re.search(r"^keycode\s+(\d+) =\s*$", table, re.M)
    check(free, "no key code without symbols")
    result = c.x.run("xmodmap", "-e", "keycode %s = %s" % (free.group(1), keysym))
    check(result.returncode == 0, "xmodmap failed: " + result.stderr)


def type_and_check(c, **env):
    window = start_clipboard_window(c, **env)
    bind_keysym(c, "eacute")
    typed = lambda: [w for w in c.log_lines() if w.startswith(("char:", "commit:"))]
    result = c.x.run("xdotool", "type", "--delay", "20", "aB1 ~")
    check(result.returncode == 0, "xdotool type failed: " + result.stderr)
    # Control+A still types its control character; a key whose character is
    # not ASCII ("é", which GBK has) comes whole as a commit in GBK.
    c.key("ctrl+a")
    c.key("eacute")
    expected = ["char:61", "char:42", "char:31", "char:20", "char:7e", "char:01", "commit:a8a6"]
    wait_until("typed text %s (log: %s)" % (expected, typed()), lambda: typed() == expected)
    # Keys that type nothing keep their key codes; Delete and Enter type
    # their control characters after their key-downs, as before.
    c.key("Left")
    c.key("shift+Delete")
    c.key("Return")
    keys = lambda: [w for w in c.log_lines() if w.startswith(("key:", "char:"))][-7:]
    expected = ["key:25", "key:10", "key:2e", "char:7f", "key:0d", "char:0d"]
    wait_until("keys %s (log: %s)" % (expected, keys()), lambda: keys()[1:] == expected)
    close_and_check_exit(c, window)


def typing_goes_through_the_input_context(c):
    # No input method server runs: Xlib's own input method gives the window
    # its input context.
    type_and_check(c)


def typing_without_an_input_method(c):
    # An input method that is not running cannot be opened: keys take the
    # plain path and type the same.
    type_and_check(c, XMODIFIERS="@im=absent")


def popup_menu_takes_keys_and_the_pointer(c):
    c.start("menu")
    window = c.wait_for_window("SovraWindow")[0]
    c.wait_for_log("running")
    opened = lambda: c.log_lines().count("menu-open:1:1")

    def open_menu():
        count = opened()
        c.key("F4")
        wait_until("the menu to open with both grabs (log: %s)" % c.log_lines(),
                   lambda: opened() > count)
        return c.wait_for_window("SovraPopup")[0]

    menu = open_menu()
    check("Override Redirect State: yes" in c.x.run("xwininfo", "-id", str(menu)).stdout,
          "the menu is not override-redirect")
    check(c.geometry(menu) == (WINDOW_LEFT + 100, WINDOW_TOP + 100, 120, 80),
          "the menu stands at %s" % (c.geometry(menu),))
    # Esc goes to the menu and closes it, not the window under it.
    c.key("Escape")
    c.wait_for_log("menu-closed-by-key")
    check(c.process.poll() is None and window in c.windows_of_class("SovraWindow"),
          "Esc in the menu closed the window")
    # A press inside the menu stays there; one outside, even on the button
    # under it, dismisses the menu and reaches nothing else.
    open_menu()
    c.click(WINDOW_LEFT + 150, WINDOW_TOP + 130)
    c.wait_for_log("menu-click")
    c.click(*BUTTON)
    c.wait_for_log("menu-dismissed")
    check("clicked" not in c.log_lines() and "press" not in c.log_lines(),
          "a press meant for the menu reached the window")
    # With the menu gone, Esc closes the window again.
    c.key("Escape")
    code = c.exit_code()
    check(code == 0, "exit code %d, not 0" % code)


def no_display(options):
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    result = subprocess.run([options.program], env=env, capture_output=True, text=True,
                            timeout=DEADLINE)
    check(result.returncode == 255, "exit code %d, not 255" % result.returncode)
    lines = result.stderr.strip().splitlines()
    check(len(lines) == 1 and "display" in lines[0].lower(),
          "stderr is not one line about the display: %r" % result.stderr)


def main_with(cases):
    """main() for a driver script of its own: its cases are run by name too."""
    for case in cases:
        globals()[case.__name__] = case
    return main()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--closer", required=True)
    parser.add_argument("--clipboard-owner", required=True)
    parser.add_argument("case")
    options = parser.parse_args()
    try:
        if options.case == "no_display":
            no_display(options)
        else:
            case = globals()[options.case]
            workdir = tempfile.mkdtemp(prefix="sovra-gui-")
            try:
                with Xvfb() as xvfb:
                    c = Case(options, xvfb, workdir)
                    try:
                        case(c)
                    finally:
                        for helper in c.helpers:
                            helper.kill()
                            helper.wait()
                        if c.process:
                            if c.process.poll() is None:
                                c.process.kill()
                            FAILED_PROGRAM_OUTPUT.append(c.process.communicate()[1] or "")
            finally:
                shutil.rmtree(workdir, ignore_errors=True)
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        if FAILED_PROGRAM_OUTPUT:
            print("program's standard error:\n" + FAILED_PROGRAM_OUTPUT[-1], file=sys.stderr)
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
