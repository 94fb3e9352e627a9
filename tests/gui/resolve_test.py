#!/usr/bin/env python3
"""End-to-end tests of the real program: a page address typed into the upper
box, a click of "解析", the download address read back from the lower box.

The pages come from a server on 127.0.0.1 that each case starts itself; it
speaks raw HTTP over a socket, so that it can send any bytes, hang up in the
middle of a body or hold an answer back, and it records what reached it.
The harness (Xvfb, Case, waits) is gui_test.py's, the window's places and
helpers program_test.py's.

Run with --screenshot PATH to make the README's picture of the window after
a resolve (docs/window.png):

    python3 tests/gui/resolve_test.py --screenshot docs/window.png
"""

import argparse
import os
import random
import socket
import shutil
import sys
import tempfile
import threading

import gui_test
import program_test
from gui_test import DEADLINE, Failure, check, wait_until
from program_test import BASE_ADDRESS, BUTTON, LOWER_BOX, UPPER_BOX, centre, type_text

PROXY_VARIABLES = ("http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                   "ALL_PROXY", "no_proxy", "NO_PROXY")
USER_AGENT = b"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)"


# --- the page server -------------------------------------------------------------

def page(body, status=b"200 OK", length=None):
    """A whole HTTP/1.0 answer; the Content-Length is the body's unless given
    (None: the body's length; False: no Content-Length, the close ends it)."""
    head = b"HTTP/1.0 " + status + b"\r\nContent-Type: text/html\r\n"
    if length is None:
        length = len(body)
    if length is not False:
        head += b"Content-Length: %d\r\n" % length
    return head + b"\r\n" + body


def script(path):
    """A song page whose script variable holds this path."""
    return b'<html><head><script>var furl="' + path + b'";</script></head><body>song</body></html>'


class Answer:
    """What the server sends for one request: the bytes, sent once `release`
    (when given) is set; the connection is closed after them."""

    def __init__(self, data, release=None):
        self.data = data
        self.release = release


class PageServer:
    """Listens on 127.0.0.1 and answers each connection on a thread of its
    own. `pages` maps a request target to an Answer, or to a list of them
    taken one per request. Every accepted connection, every request head and
    every answer about to be sent goes into `events`, in the order they happened."""

    def __init__(self, pages):
        self.pages = pages
        self.events = []  # ("connected",), ("request", target, head), ("answering", target)
        self.lock = threading.Lock()
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(16)
        self.port = self.listener.getsockname()[1]
        threading.Thread(target=self.accept_loop, daemon=True).start()

    def address(self, target):
        return "http://127.0.0.1:%d%s" % (self.port, target)

    def note(self, *event):
        with self.lock:
            self.events.append(event)

    def accept_loop(self):
        while True:
            try:
                connection, _ = self.listener.accept()
            except OSError:
                return
            self.note("connected")
            threading.Thread(target=self.serve, args=(connection,), daemon=True).start()

    def serve(self, connection):
        with connection:
            connection.settimeout(DEADLINE)
            head = b""
            try:
                while b"\r\n\r\n" not in head:
                    chunk = connection.recv(4096)
                    if not chunk:
                        return
                    head += chunk
            except OSError:
                return
            target = head.split(b" ")[1].decode("latin-1") if head.count(b" ") >= 2 else ""
            self.note("request", target, head)
            with self.lock:
                answer = self.pages.get(target, Answer(page(b"not here", b"404 Not Found")))
                if isinstance(answer, list):
                    answer = answer.pop(0) if answer else Answer(page(b"no more", b"410 Gone"))
            if answer.release is not None:
                answer.release.wait(DEADLINE)
            # Noted before the first byte goes out: once the client has the
            # answer it may act on it at once, before this thread runs again.
            self.note("answering", target)
            try:
                connection.sendall(answer.data)
                connection.shutdown(socket.SHUT_WR)
            except OSError:
                pass

    def requests(self):
        """The request heads received so far, as (target, head)."""
        with self.lock:
            return [event[1:] for event in self.events if event[0] == "request"]

    def connections(self):
        with self.lock:
            return sum(1 for event in self.events if event[0] == "connected")

    # The case ends its helpers with kill() and wait(): the server stops
    # taking connections.
    def kill(self):
        self.listener.close()

    def wait(self):
        pass


def start_server(c, pages):
    server = PageServer(pages)
    c.helpers.append(server)
    return server


# --- driving the window ---------------------------------------------------------

def start_program(c, **env):
    """The real program with no proxy from the surrounding environment, unless
    the case names one."""
    for name in PROXY_VARIABLES:
        c.x.env.pop(name, None)
    c.x.env.update(env)
    return program_test.start_program(c)


def enter_address(c, address, then=()):
    """Replaces the upper box's content with the typed (ASCII) address and
    then presses the keys in `then`; an empty address empties the box."""
    c.click(*centre(UPPER_BOX))
    c.key("ctrl+a")
    if address:
        type_text(c, address)
    else:
        c.key("BackSpace")
    for key in then:
        c.key(key)


def click_resolve(c, offset=0):
    """A click of the button; successive clicks a few pixels apart, so that
    two of them never make a double click."""
    x, y = centre(BUTTON)
    c.click(x + offset, y)


sentinels = iter(range(1, 1 << 30))


def read_box(c, box, expected_gbk):
    """Waits until the box, copied to the clipboard, holds these GBK bytes
    (read back as the UTF-8 that the clipboard speaks). The clipboard first
    gets a value of its own, so that a copy made before cannot pass for
    this one."""
    c.clipboard_in(b"(nothing copied yet %d)" % next(sentinels))
    program_test.box_content(c, box, expected_gbk.decode("gbk").encode())


def resolve(c, address, expected_path, then=(), offset=0):
    enter_address(c, address, then)
    click_resolve(c, offset)
    read_box(c, LOWER_BOX, BASE_ADDRESS + expected_path)


def close_with_esc(c):
    """Esc ends the program with exit code 0; in the sanitizers' build a block
    that a run kept fails the exit here."""
    c.key("Escape")
    program_test.exits_with_zero(c)


def check_request(server, index, target, row):
    requests = server.requests()
    check(len(requests) == index + 1,
          "%s: %d requests reached the server, not %d: %s" % (row, len(requests), index + 1,
                                                             [r[0] for r in requests]))
    got_target, head = requests[index]
    check(got_target == target, "%s: the request was for %r, not %r" % (row, got_target, target))
    lines = head.split(b"\r\n")
    check(lines[0] == b"GET %s HTTP/1.0" % target.encode(),
          "%s: request line %r" % (row, lines[0]))
    check(b"User-Agent: " + USER_AGENT in lines and b"Accept: */*" in lines,
          "%s: the request's head lacks the user agent or Accept: %r" % (row, head))


# --- pages and what the lower box shows --------------------------------------------

GBK_PATH = "dj/2010/歌曲 下载".encode("gbk")

# (name, the server's answer, the path expected after the base address,
#  keys pressed after the address; with keys, the address is typed with
#  blanks around it)
MARKER_ROWS = [
    ("a page with the path", page(script(b"dj/2010/1204/song.mp3")), b"dj/2010/1204/song.mp3", ()),
    ("no start marker", page(b'<script>var url="x.mp3";</script>'), b"", ()),
    ("no end marker after the start marker",
     page(b'";</script><script>var furl="x.mp3"</script>'), b"", ()),
    ("markers next to each other, a path in a later pair",
     page(b'var furl="";</script>var furl="later.mp3";</script>'), b"", ()),
    ("the path after the first of several start markers",
     page(b'var furl="first.mp3 var furl="second.mp3";</script>'), b'first.mp3 var furl="second.mp3', ()),
    ("a start marker hidden as the second byte of a character",
     page(b'\xb0var furl="hidden.mp3";</script>var furl="seen.mp3";</script>'), b"seen.mp3", ()),
    ("a zero byte before the markers", page(b"<html>\0" + script(b"x.mp3")), b"", ()),
    ("a zero byte as the first byte", page(b"\0" + script(b"x.mp3")), b"", ()),
    ("a zero byte after the end marker", page(script(b"after.mp3") + b"\0tail"), b"after.mp3", ()),
    ("percent escapes, backslashes, quotes, spaces and GBK bytes",
     page(script(b"%E6%AD%8C%20a\\b\\\\c 'single' \"double\";x " + GBK_PATH + b".mp3")),
     b"%E6%AD%8C%20a\\b\\\\c 'single' \"double\";x " + GBK_PATH + b".mp3", ()),
]

TRANSFER_ROWS = [
    ("a page with the path, the address typed with blanks and a line break around it",
     page(script(b"trimmed.mp3")), b"trimmed.mp3", ("Return",)),
    ("error status 404 whose body holds the markers",
     page(script(b"from404.mp3"), b"404 Not Found"), b"from404.mp3", ()),
    ("error status 500 whose body holds the markers",
     page(script(b"from500.mp3"), b"500 Internal Server Error"), b"from500.mp3", ()),
    ("error status 404 without markers", page(b"<h1>Not Found</h1>", b"404 Not Found"), b"", ()),
    ("an empty body", page(b""), b"", ()),
    ("a body ended by the close, with no Content-Length",
     page(script(b"closed.mp3"), length=False), b"closed.mp3", ()),
    ("a broken transfer: less than the Content-Length, then the close",
     page(script(b"broken.mp3") + b"<p>more", length=100000), b"broken.mp3", ()),
    ("a broken transfer inside the path", page(b'var furl="cut-in-the-mid', length=100000), b"", ()),
]


def resolve_rows(c, rows):
    """Every row in one window, one after the other: each click sends one
    request for the typed address and shows the base address followed by
    what the row's page holds between the markers."""
    server = start_server(c, {"/%d" % i: Answer(row[1]) for i, row in enumerate(rows)})
    start_program(c)
    for index, (name, _, path, then) in enumerate(rows):
        target = "/%d" % index
        address = server.address(target)
        if then:
            address = "  " + address + " "
        try:
            resolve(c, address, path, then, offset=index % 2 * 6)
        except Failure as failure:
            raise Failure("%s: %s" % (name, failure))
        check_request(server, index, target, name)
    close_with_esc(c)


def pages_give_the_text_between_their_markers(c):
    resolve_rows(c, MARKER_ROWS)


def any_status_and_a_broken_transfer_give_the_bytes_that_came(c):
    resolve_rows(c, TRANSFER_ROWS)


def closed_port():
    """A port on 127.0.0.1 that is bound but listens not: a connection to
    it is refused."""
    holder = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    holder.bind(("127.0.0.1", 0))
    return holder


def clicks_that_reach_no_page_show_the_base_address(c):
    """Addresses that the fetch refuses make no request and the empty box
    none either; a refused connection gives no page. Each shows the base
    address alone. A good request last: the server accepts connections in
    order, so a stray one from an earlier click would show before it."""
    server = start_server(c, {"/page": Answer(page(script(b"good.mp3")))})
    refusing = closed_port()
    port = server.port
    rows = [
        ("an empty box", ""),
        ("an ftp address", "ftp://127.0.0.1:%d/page" % port),
        ("an address without a scheme", "127.0.0.1:%d/page" % port),
        ("a malformed address", "http://127.0.0.1:%d:%d/page" % (port, port)),
        ("a refused connection", "http://127.0.0.1:%d/page" % refusing.getsockname()[1]),
    ]
    start_program(c)
    try:
        for index, (name, address) in enumerate(rows):
            try:
                resolve(c, address, b"", offset=index % 2 * 6)
            except Failure as failure:
                raise Failure("%s: %s" % (name, failure))
            check(server.connections() == 0, "%s: a connection reached the server" % name)
    finally:
        refusing.close()
    resolve(c, server.address("/page"), b"good.mp3", offset=6)
    check(server.connections() == 1,
          "%d connections reached the server, not only the last click's" % server.connections())
    check_request(server, 0, "/page", "the last click")
    close_with_esc(c)


# --- clicks one after another --------------------------------------------------

def two_clicks_send_two_requests_and_the_second_result_replaces_the_first(c):
    server = start_server(c, {"/song": [Answer(page(script(b"first/one.mp3"))),
                                        Answer(page(script(b"two.mp3")))]})
    start_program(c)
    enter_address(c, server.address("/song"))
    click_resolve(c)
    read_box(c, LOWER_BOX, BASE_ADDRESS + b"first/one.mp3")
    click_resolve(c, offset=6)
    read_box(c, LOWER_BOX, BASE_ADDRESS + b"two.mp3")
    check([r[0] for r in server.requests()] == ["/song", "/song"],
          "requests: %s" % [r[0] for r in server.requests()])
    read_box(c, UPPER_BOX, server.address("/song").encode())
    close_with_esc(c)


def click_replaces_typed_text_below_and_keeps_the_address_above(c):
    server = start_server(c, {"/song": Answer(page(script(b"song.mp3")))})
    start_program(c)
    # The address with a line break inside the box's text: kept as typed.
    enter_address(c, server.address("/song"), then=("Return",))
    c.click(*centre(LOWER_BOX))
    type_text(c, "typed by hand")
    click_resolve(c)
    read_box(c, LOWER_BOX, BASE_ADDRESS + b"song.mp3")
    read_box(c, UPPER_BOX, server.address("/song").encode() + b"\r\n")
    check(len(server.requests()) == 1, "%d requests, not 1" % len(server.requests()))
    close_with_esc(c)


def click_while_a_page_loads_runs_after_the_first_run(c):
    """The first page is held back until a second click (on a changed address)
    has been made; that click waits for the first run to return and then
    makes its own request, on the address the box has by then."""
    release = threading.Event()
    server = start_server(c, {"/slow": Answer(page(script(b"slow.mp3")), release),
                              "/slow2": Answer(page(script(b"second.mp3")))})
    start_program(c)
    enter_address(c, server.address("/slow"))
    click_resolve(c)
    wait_until("the first request", lambda: server.requests())
    # The window takes no input now; this waits in the queue.
    enter_address(c, server.address("/slow2"))
    click_resolve(c, offset=6)
    check([r[0] for r in server.requests()] == ["/slow"],
          "a request came while the first page was loading: %s" % server.requests())
    release.set()
    read_box(c, LOWER_BOX, BASE_ADDRESS + b"second.mp3")
    order = [event[:2] for event in server.events if event[0] != "connected"]
    check(order == [("request", "/slow"), ("answering", "/slow"), ("request", "/slow2"),
                    ("answering", "/slow2")],
          "the server saw %s" % order)
    read_box(c, UPPER_BOX, server.address("/slow2").encode())
    close_with_esc(c)


# --- bad input ---------------------------------------------------------------------

def junk(size, seed):
    """Bytes of every value but zero, invalid GBK among them (0x80 and 0xFF
    lead no character, a lead byte before a control byte), no marker, and
    two line feeds at the end, so that what follows starts a character."""
    data = random.Random(seed).randbytes(size - 14).replace(b"\0", b"\1")
    return b"\xff\x80\x81\x0a\xfe\x7f\xa1\x20\x81\x01\x02\x03" + data + b"\n\n"


def large_binary_pages_leave_the_window_usable(c):
    """Pages of several megabytes of binary bytes and invalid GBK: without
    markers the base address alone; with markers at the very end, the path
    (the page is taken whole). The upper box keeps what was typed and the
    window still takes input."""
    size = 6 * 1024 * 1024
    body = junk(size, 1)
    server = start_server(c, {"/junk": Answer(page(body)),
                              "/junk-then-path": Answer(page(body + script(b"at/the/end.mp3")))})
    start_program(c)
    for target, path in (("/junk", b""), ("/junk-then-path", b"at/the/end.mp3")):
        resolve(c, server.address(target), path, offset=6 if path else 0)
        read_box(c, UPPER_BOX, server.address(target).encode())
    check(len(server.requests()) == 2, "%d requests, not 2" % len(server.requests()))
    enter_address(c, "still usable")
    read_box(c, UPPER_BOX, b"still usable")
    c.click(*centre(LOWER_BOX))
    c.key("ctrl+a")
    type_text(c, "below")
    read_box(c, LOWER_BOX, b"below")
    close_with_esc(c)


# --- the picture in the README -------------------------------------------------------

SITE_PAGE = "http://www.sovra.test/play/2010/8843.htm"
SITE_PATH = b"1204/sovra-8843.mp3"
CROP = "492x273+266+247"  # the window, centred on the 1024 x 768 screen


def take_screenshot(c, path):
    """Resolves a page of the site's form (the server stands in as the proxy,
    so the address needs no name service) and saves the window as a PNG."""
    server = start_server(c, {SITE_PAGE: Answer(page(script(SITE_PATH)))})
    start_program(c, http_proxy="http://127.0.0.1:%d" % server.port)
    enter_address(c, SITE_PAGE)
    click_resolve(c)
    wait_until("the request", lambda: server.requests())
    c.x.run("xdotool", "mousemove", "10", "10")  # off the button: its plain look
    # The lower box is read back only after the picture, so that no
    # selection shows in it: wait until it is painted and the screen is still.
    shots = []

    def painted_and_still():
        shots.append(program_test.Screen(c))
        return (shots[-1].dark_pixels(LOWER_BOX) > 0 and len(shots) > 1
                and shots[-1].raw == shots[-2].raw)

    wait_until("the result to be painted", painted_and_still)
    result = c.x.run("import", "-window", "root", "-crop", CROP, "+repage", path)
    check(result.returncode == 0, "import failed: " + result.stderr)
    read_box(c, LOWER_BOX, BASE_ADDRESS + SITE_PATH)


def screenshot_is_made_again(c):
    """The --screenshot mode still works: a PNG the size of the window."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "window.png")
        take_screenshot(c, path)
        size = c.x.run("identify", "-format", "%w %h %m", path).stdout
        check(size == "492 273 PNG", "the picture is %r" % size)


CASES = [pages_give_the_text_between_their_markers,
         any_status_and_a_broken_transfer_give_the_bytes_that_came,
         clicks_that_reach_no_page_show_the_base_address,
         two_clicks_send_two_requests_and_the_second_result_replaces_the_first,
         click_replaces_typed_text_below_and_keeps_the_address_above,
         click_while_a_page_loads_runs_after_the_first_run,
         large_binary_pages_leave_the_window_usable,
         screenshot_is_made_again]


def screenshot_main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Saves the window after a resolve as a PNG.")
    parser.add_argument("--screenshot", required=True, metavar="PATH")
    parser.add_argument("--program", default=os.path.join(here, "..", "..", "build", "sovra-resolver"))
    options = parser.parse_args(argv)
    path = os.path.abspath(options.screenshot)
    workdir = tempfile.mkdtemp(prefix="sovra-shot-")
    try:
        with gui_test.Xvfb() as xvfb:
            c = gui_test.Case(options, xvfb, workdir)
            try:
                take_screenshot(c, path)
            finally:
                for helper in c.helpers:
                    helper.kill()
                    helper.wait()
                if c.process and c.process.poll() is None:
                    c.process.kill()
                    c.process.wait()
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    print("saved", path)
    return 0


if __name__ == "__main__":
    if any(arg.startswith("--screenshot") for arg in sys.argv[1:]):
        sys.exit(screenshot_main(sys.argv[1:]))
    sys.exit(gui_test.main_with(CASES))
