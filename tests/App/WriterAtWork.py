#!/usr/bin/env python3
"""A writer's hour with the real program on a virtual X server.

The program is started as a user starts it, on an Xvfb display of its own
with a small window manager, and is driven only by key presses and clicks
sent through the X server (xdotool). What it saved is read back, and what it
drew is grabbed from the screen: every page of the page view is compared with
the PDF the program writes of the same script, and each text line of the PDF
must have ink on screen where it stands.

Usage: WriterAtWork.py PROGRAM [writing] [drawing] [windows] [fit] (every group when none
is named). Exits 77 (skipped) when Xvfb is missing.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

SKIP = 77
SCREEN_W, SCREEN_H = 1200, 3600
# The page at 100 %: 612 x 792 pixels; pages stand 14 pixels apart.
PAGE_W, PAGE_H = 612, 792

failures = []
# How long a step may take to show on a loaded machine (a sanitized build
# beside a full build takes minutes where it takes a second alone). Reached
# only by a step that never comes, so it costs a passing run nothing.
PATIENCE = 300
# The display a failure is photographed on, and the folder the pictures stay
# in after the test's own temporary folder is gone.
shots = {"display": None, "folder": None}


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)
    display = shots["display"]
    if display is None:
        return
    if shots["folder"] is None:
        shots["folder"] = tempfile.mkdtemp(prefix="writer-at-work-failed-")
    path = os.path.join(shots["folder"], "failure-%d.png" % len(failures))
    try:
        display.run("import", "-window", "root", path)
        print("      the screen then: " + path, flush=True)
        active = display.run("xdotool", "getactivewindow", "getwindowname", check=False)
        print("      the active window then: " + (active.strip() or "none"), flush=True)
    except (OSError, RuntimeError) as error:
        print("      no picture of the screen: %s" % error, flush=True)


def wait_for(condition, timeout, what):
    """Polls condition until it answers a true value or the time is up."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            fail("timed out waiting for " + what)
            return value
        time.sleep(0.2)


class Display:
    def __init__(self, home, size=(SCREEN_W, SCREEN_H), wm_config=None):
        self.procs = []
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0",
             "%dx%dx24" % size, "-nolisten", "tcp"],
            pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        self.name = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.name, HOME=home,
                        XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                        XDG_RUNTIME_DIR=home, QT_QPA_PLATFORM="xcb")
        # The program's own leak report is not this test's subject.
        self.env["ASAN_OPTIONS"] = "detect_leaks=0"
        self.wm = subprocess.Popen(["openbox"] + (["--config-file", wm_config] if wm_config else []),
                                   env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def run(self, *args, check=True):
        result = subprocess.run(list(args), env=self.env, capture_output=True, text=True)
        if check and result.returncode != 0:
            raise RuntimeError("%s: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout

    def close(self):
        for proc in (self.wm, self.xvfb):
            proc.terminate()
            try:
                proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                proc.kill()

    # ---- input through the X server ----

    def keys(self, *names):
        for name in names:
            self.run("xdotool", "key", "--delay", "40", name)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "25", text)

    def find_window(self, title, timeout=PATIENCE):
        def look():
            out = self.run("xdotool", "search", "--onlyvisible", "--name", title, check=False)
            ids = out.split()
            return ids[0] if ids else None
        return wait_for(look, timeout, "a window titled " + title)

    def menu_open(self):
        """Whether one of the program's menus is up on the screen."""
        # Menus are the program's only windows the window manager does not
        # frame (their kind is not always set when they show).
        out = self.run("xdotool", "search", "--onlyvisible", "--class", "orvane", check=False)
        for window in out.split():
            info = self.run("xwininfo", "-id", window, check=False)
            if "Override Redirect State: yes" in info:
                return True
        return False

    def activate(self, window):
        self.run("xdotool", "windowactivate", "--sync", window, check=False)
        self.run("xdotool", "windowfocus", "--sync", window, check=False)

    # ---- pixels ----

    def grab(self, window=None):
        """The screen (or a window) as (width, height, rows of grey levels)."""
        target = window if window else "root"
        data = subprocess.run(["import", "-window", target, "-depth", "8", "pgm:-"],
                              env=self.env, capture_output=True, check=True).stdout
        parts = data.split(maxsplit=4)
        width, height = int(parts[1]), int(parts[2])
        pixels = parts[4]
        return width, height, [pixels[y * width:(y + 1) * width] for y in range(height)]


def widest_white_run(row):
    """The widest run of white pixels in a row: (length, first x)."""
    run, best = 0, (0, 0)
    for x in range(len(row)):
        if row[x] >= 250:
            run += 1
            if run > best[0]:
                best = (run, x - run + 1)
        else:
            run = 0
    return best


def pages_on_screen(image):
    """The pages of the page view: white sheets at least a page tall whose
    edges are grey on either side. Answers (left, top) of each, top down."""
    width, height, rows = image
    # The column through the middle of the sheets: find the widest white run
    # on a row near the middle of the screen.
    pages = []
    y = 0
    centre = None
    for probe in range(0, height, 50):
        best = widest_white_run(rows[probe])
        if PAGE_W - 4 <= best[0] <= PAGE_W + 4:
            centre = best[1]
            break
    if centre is None:
        return pages
    left = centre
    x_mid = left + PAGE_W // 2
    while y < height:
        if rows[y][x_mid] >= 250 and rows[y][left - 3] < 250:
            top = y
            while y < height and rows[y][left - 3] < 250 and rows[y][left + 5] >= 200:
                y += 1
            if PAGE_H - 4 <= y - top <= PAGE_H + 4:
                pages.append((left, top))
        y += 1
    return pages


def ink_rows(image, left, top, box):
    """Whether the page region box (x0, y0, x1, y1 in page pixels) holds ink."""
    width, height, rows = image
    x0, y0, x1, y1 = box
    for y in range(max(0, top + y0), min(height, top + y1)):
        row = rows[y]
        for x in range(max(0, left + x0), min(width, left + x1)):
            if row[x] < 128:
                return True
    return False


def keep_screen(display, label):
    """With ORVANE_WRITER_SHOTS set, the screen is kept there as a PNG."""
    folder = os.environ.get("ORVANE_WRITER_SHOTS")
    if folder:
        os.makedirs(folder, exist_ok=True)
        display.run("import", "-window", "root",
                    os.path.join(folder, label.replace(" ", "-") + ".png"), check=False)


def pdf_lines(pdf):
    """Each page's text lines as (text, x0, y0, x1, y1) in points."""
    html = subprocess.run(["pdftotext", "-bbox-layout", pdf, "-"], capture_output=True,
                          text=True, check=True).stdout
    html = html.replace("<!DOCTYPE", "<!--").replace("transitional.dtd\">", "-->")
    root = ET.fromstring(html[html.index("<html"):])
    ns = "{http://www.w3.org/1999/xhtml}"
    pages = []
    for page in root.iter(ns + "page"):
        lines = []
        for line in page.iter(ns + "line"):
            words = [w.text or "" for w in line.iter(ns + "word")]
            lines.append((" ".join(words), float(line.get("xMin")), float(line.get("yMin")),
                          float(line.get("xMax")), float(line.get("yMax"))))
        pages.append(lines)
    return pages


def paragraphs(path):
    root = ET.parse(path).getroot()
    found = []
    for paragraph in root.find("Content").findall("Paragraph"):
        text = "".join(t.text or "" for t in paragraph.findall("Text"))
        found.append((paragraph.get("Type"), text))
    return found


class Program:
    def __init__(self, display, program, *args):
        self.display = display
        self.proc = subprocess.Popen([program, *args], env=display.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                     text=True)

    def quit(self):
        self.display.keys("ctrl+q")
        try:
            code = self.proc.wait(timeout=PATIENCE)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            fail("the program did not quit")
            return
        if code != 0:
            fail("the program exited with %d: %s" % (code, self.proc.stderr.read()[-2000:]))


def menu(display, title_index, item_steps):
    """Opens the title_index-th menu of the bar with Alt and the arrows, then
    walks item_steps (Down/Up names) and takes the item with Return."""
    display.keys("alt")
    display.keys(*(["Right"] * title_index))
    display.keys("Down")
    # A busy program opens the menu late; keys typed before it is up are not
    # the menu's.
    if not wait_for(display.menu_open, PATIENCE, "the menu to open"):
        return
    display.keys(*item_steps)
    display.keys("Return")
    wait_for(lambda: not display.menu_open(), PATIENCE, "the menu to close")


FILE_MENU, VIEW_MENU = 0, 2


def save_as(display, path):
    """Answers the save panel with a path."""
    display.find_window("Save")
    display.keys("ctrl+a")
    display.type(path)
    display.keys("Return")
    wait_for(lambda: os.path.exists(path) and os.path.getsize(path) > 0, PATIENCE, path)


def save_pdf(display, window, path):
    display.activate(window)
    # The keys pass over disabled items: from the bottom of the File menu,
    # Quit, the two live collaboration items, Add to Orvane Connect..., Open
    # Orvane Connect Project..., Show Orvane Connect, Sign In..., Print... and
    # Print Preview... come before Save as PDF... (Version History... is off
    # for a script that is no online project).
    display.keys("alt", "Down", *(["Up"] * 10), "Return")
    save_as(display, path)


def grab_pages(display, window, count, label):
    """The screen once count pages of the page view are on it, and the pages."""
    display.activate(window)

    def shown():
        image = display.grab()
        pages = pages_on_screen(image)
        return (image, pages) if len(pages) >= count else None

    found = wait_for(shown, PATIENCE, "%d pages drawn (%s)" % (count, label))
    keep_screen(display, label)
    return found


def check_pages_drawn(display, window, pdf, label, pages_expected, after_panel=True):
    """Every text line of the PDF has ink at its place on the screen, and (with
    after_panel) the text is drawn again at once when the Save panel has closed."""
    found = grab_pages(display, window, pages_expected, label)
    save_pdf(display, window, pdf)
    expected = pdf_lines(pdf)
    # The title page prints first; the page view shows the script's pages.
    if len(expected) == pages_expected + 1:
        expected = expected[1:]
    if len(expected) != pages_expected:
        fail("%s: the PDF has %d pages, not %d" % (label, len(expected), pages_expected))
    if not found:
        return
    image, pages = found
    for number, (lines, (left, top)) in enumerate(zip(expected, pages), start=1):
        # Each page stands a gap apart from the next, not a line.
        if number < len(pages):
            gap = pages[number][1] - (top + PAGE_H)
            if gap < 8:
                fail("%s: page %d is %d pixels from the next" % (label, number, gap))
        for text, x0, y0, x1, y1 in lines:
            box = (int(x0) - 2, int(y0) - 2, int(x1) + 2, int(y1) + 2)
            if not ink_rows(image, left, top, box):
                fail("%s: page %d: \"%s\" (at %d) is not drawn" % (label, number, text, y0))
    # The panel gone, the first line is drawn again without a click or resize.
    if after_panel and expected and expected[0]:
        text, x0, y0, x1, y1 = expected[0][0]
        box = (int(x0) - 2, int(y0) - 2, int(x1) + 2, int(y1) + 2)

        def redrawn():
            image = display.grab()
            pages = pages_on_screen(image)
            return pages and ink_rows(image, pages[0][0], pages[0][1], box)

        wait_for(redrawn, PATIENCE, "%s drawn again after the Save panel closed" % label)


def write_script(path, scenes):
    """A script of scenes, each (heading, [(element, text)...])."""
    content = []
    for heading, body in scenes:
        content.append('<Paragraph Type="Scene Heading"><Text>%s</Text></Paragraph>' % heading)
        for element, text in body:
            content.append('<Paragraph Type="%s"><Text>%s</Text></Paragraph>' % (element, text))
    with open(path, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8" standalone="no" ?>\n'
                  '<Orvane Version="2" DocumentType="Script" Template="No"><Content>%s'
                  '</Content></Orvane>\n' % "".join(content))


# ---- the groups ----

# The scene typed key by key: the keys that begin each paragraph, its text
# and the element it must be saved as.
TYPED_SCENE = [
    ([], "INT. BOAT HOUSE - NIGHT", "Scene Heading"),
    (["Return"], "Rain hammers the roof. Peter waits at the window.", "Action"),
    (["Return", "Tab"], "PETER", "Character"),
    (["Return"], "Did he drown?", "Dialogue"),
    (["Return", "Tab"], "ANNA", "Character"),
    (["Return"], "Hi there.", "Dialogue"),
]


def writing(display, program, home):
    """A scene typed through its elements, a cue cleared with Shift+Home and
    BackSpace, a menu closed with Escape, Index Cards and back, saved, quit
    and reopened."""
    app = Program(display, program)
    window = display.find_window("Untitled Screenplay")
    if not window:
        return
    display.run("xdotool", "windowsize", window, "1000", str(SCREEN_H - 100), check=False)
    display.activate(window)
    for keys, text, _ in TYPED_SCENE:
        display.keys(*keys)
        display.type(text)
    # A cue typed, then taken away whole: the speech before it stays.
    display.keys("Return", "Tab")
    display.type("ANNA")
    display.keys("End", "shift+Home", "BackSpace")
    display.type("BEN")
    # A menu opened and closed with Escape gives the keys back to the text.
    display.keys("alt", "Down", "Escape", "Escape")
    display.keys("Return")
    display.type("Fine.")
    expected = [(element, text) for _, text, element in TYPED_SCENE]
    expected += [("Character", "BEN"), ("Dialogue", "Fine.")]

    # Index Cards and back to the page: the text is drawn at once.
    before = display.grab()
    page = pages_on_screen(before)
    menu(display, VIEW_MENU, ["Down"] * 3)
    wait_for(lambda: not pages_on_screen(display.grab()), PATIENCE,
             "the Index Cards in place of the page")
    menu(display, VIEW_MENU, [])

    def drawn_again():
        image = display.grab()
        pages = pages_on_screen(image)
        return pages and ink_rows(image, pages[0][0], pages[0][1], (0, 0, PAGE_W, PAGE_H))

    if page:
        wait_for(drawn_again, PATIENCE, "the text drawn back from Index Cards")
    else:
        fail("no page on the screen before Index Cards")

    # The keys go to the script's window, as they would with the writer's
    # eyes on it.
    wait_for(lambda: display.run("xdotool", "getactivewindow", check=False).strip() == window,
             PATIENCE, "the script window active after Index Cards")
    path = os.path.join(home, "typed.ovx")
    display.keys("ctrl+s")
    save_as(display, path)
    app.quit()
    found = paragraphs(path) if os.path.exists(path) else []
    # The empty paragraph the new script ends with is no part of the scene.
    found = [p for p in found if p[1]]
    if found != expected:
        fail("saved paragraphs %s, expected %s" % (found, expected))

    # Reopened: the same text is drawn where the PDF prints it.
    app = Program(display, program, path)
    window = display.find_window("typed.ovx")
    if window:
        display.run("xdotool", "windowsize", window, "1000", str(SCREEN_H - 100), check=False)
        pdf = os.path.join(home, "typed.pdf")
        check_pages_drawn(display, window, pdf, "typed scene", 1)
    app.quit()


SPEECH = ("Nobody drowns in a boat house. Not tonight, not ever, not while I am here "
          "to keep the lamps lit and the doors shut against the water.")

# Scripts of several pages, with the pages they print on; cases differ only
# in their scenes.
SCRIPTS = [
    ("twelve short scenes", 4,
     [("INT. BOAT HOUSE %d - NIGHT" % i,
       [("Action", "Rain hammers the roof. Peter stands at the window, staring out."),
        ("Character", "PETER"), ("Dialogue", "Did he drown?"),
        ("Character", "ANNA"), ("Dialogue", SPEECH)]) for i in range(1, 13)]),
    ("long speeches across pages", 2,
     [("EXT. JETTY %d - DAWN" % i,
       [("Character", "ANNA"), ("Dialogue", " ".join([SPEECH] * 4))]) for i in range(1, 6)]),
]


def drawing(display, program, home):
    """Every page of each script drawn as the PDF prints it."""
    for name, pages, scenes in SCRIPTS:
        path = os.path.join(home, name.replace(" ", "-") + ".ovx")
        write_script(path, scenes)
        app = Program(display, program, path)
        window = display.find_window(os.path.basename(path))
        if window:
            display.run("xdotool", "windowsize", window, "1000", str(SCREEN_H - 100),
                        check=False)
            pdf = path[:-4] + ".pdf"
            check_pages_drawn(display, window, pdf, name, pages)
        app.quit()


def frame_of(display, window):
    """The window's frame on the screen as (left, top, title height): its
    inside less the frame the window manager put around it."""
    info = display.run("xwininfo", "-id", window)
    x = int(info.split("Absolute upper-left X:")[1].split()[0])
    y = int(info.split("Absolute upper-left Y:")[1].split()[0])
    extents = display.run("xprop", "-id", window, "_NET_FRAME_EXTENTS")
    left, _, top, _ = [int(v) for v in extents.split("=")[1].replace(",", " ").split()]
    return x - left, y - top, top


def windows(display, program, home):
    """New script windows: the first where the window manager puts it, wide
    enough for its page at 100 %; each later one, and a text file opened as
    a script, a step down and right of the one before, its title bar clear
    of the next."""
    app = Program(display, program)
    first = display.find_window("Untitled Screenplay")
    if not first:
        return
    image = grab_pages(display, first, 1, "new window")
    if not image:
        fail("the new window does not show its whole page at 100 %")
    frames = [frame_of(display, first)]
    for number in (2, 3):
        display.keys("ctrl+n")
        window = display.find_window("Untitled Screenplay %d" % number)
        if not window:
            break
        # The next Ctrl+N goes to the window just opened.
        display.activate(window)
        time.sleep(1)
        frames.append(frame_of(display, window))
    # A text file opened as a script, behind the Open panel and the question
    # how to open it: the question is titled with the program's name, the
    # window with the file's, and it cascades from the window active last.
    notes = os.path.join(home, "scene-notes.txt")
    with open(notes, "w", encoding="utf-8") as out:
        out.write("INT. ROOM - DAY\n\nShe sits.\n")
    display.keys("ctrl+o")
    if display.find_window("Open"):
        display.keys("ctrl+a")
        display.type(notes)
        display.keys("Return")
        if display.find_window("^Orvane$"):
            display.keys("Return")
        window = display.find_window("^scene-notes")
        if window:
            time.sleep(1)
            frames.append(frame_of(display, window))
    for (x0, y0, title), (x1, y1, _) in zip(frames, frames[1:]):
        if x0 < 0 or y0 < 0:
            fail("a window's frame at %d,%d is off the screen" % (x0, y0))
        if not (title <= y1 - y0 <= 3 * title and 0 < x1 - x0 <= 3 * title):
            fail("window at %d,%d does not cascade from %d,%d (title bar %d high)" %
                 (x1, y1, x0, y0, title))
    keep_screen(display, "cascaded windows")
    # The text opened as a script is a changed, unsaved script: quitting
    # would ask about it, and nothing here is to be kept.
    app.proc.kill()
    app.proc.wait(timeout=PATIENCE)


def frame_rect(display, window):
    """The window's whole frame on the screen as (left, top, right, bottom),
    the right and bottom edges outside it."""
    info = display.run("xwininfo", "-id", window)
    x = int(info.split("Absolute upper-left X:")[1].split()[0])
    y = int(info.split("Absolute upper-left Y:")[1].split()[0])
    width = int(info.split("Width:")[1].split()[0])
    height = int(info.split("Height:")[1].split()[0])
    extents = display.run("xprop", "-id", window, "_NET_FRAME_EXTENTS")
    left, right, top, bottom = [int(v) for v in extents.split("=")[1].replace(",", " ").split()]
    return x - left, y - top, x + width + right, y + height + bottom


def page_shown_whole(image):
    """Whether a row through the middle of the window crosses a page sheet
    whole, the page view's grey on either side of it: neither edge cut off
    nor under a scroll bar. Answers (left, width) of the sheet, or None."""
    width, height, rows = image
    row = rows[height // 2]
    length, left = widest_white_run(row)
    right = left + length
    # The sheet's edge line and most of half the 14-pixel gap between
    # pages, in the view's grey, darker than a scroll bar, on either side.
    margin = 6
    if not PAGE_W - 4 <= length <= PAGE_W + 4 or left < margin or right + margin > width:
        return None
    if max(row[left - margin:left]) > 200 or max(row[right:right + margin]) > 200:
        return None
    return left, length


def fit(display, program, home):
    """On a 1600 x 1000 screen whose window manager draws title bars taller
    than usual: the first window's frame stays inside the screen, and the
    sample script, opened with the frame it stores, shows its whole page
    and the gap round it."""
    config = os.path.join(home, "tall-titles.xml")
    with open(config, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                  '<openbox_config xmlns="http://openbox.org/3.4/rc"><theme>'
                  '<font place="ActiveWindow"><name>sans</name><size>22</size></font>'
                  '<font place="InactiveWindow"><name>sans</name><size>22</size></font>'
                  '</theme></openbox_config>\n')
    sample = os.path.join(home, "Vizarara.ovx")
    shutil.copyfile(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                 "resources", "Data", "Tutorial", "Vizarara - Script.ovxt"),
                    sample)
    screen = Display(home, (1600, 1000), config)
    shots["display"] = screen
    try:
        app = Program(screen, program)
        first = screen.find_window("Untitled Screenplay")
        if not first:
            return
        time.sleep(2)
        left, top, right, bottom = frame_rect(screen, first)
        if left < 0 or top < 0 or right > 1600 or bottom > 1000:
            fail("the first window's frame %d,%d-%d,%d runs past the 1600 x 1000 screen" %
                 (left, top, right, bottom))
        Program(screen, program, sample).proc.wait(timeout=PATIENCE)
        window = screen.find_window("^Vizarara")
        if not window:
            return
        screen.activate(window)
        if not wait_for(lambda: page_shown_whole(screen.grab(window)), 30,
                        "the sample's whole page and the gap round it"):
            keep_screen(screen, "sample page cut")
        left, top, right, bottom = frame_rect(screen, window)
        if left < 0 or top < 0 or right > 1600 or bottom > 1000:
            fail("the sample's frame %d,%d-%d,%d runs past the screen" % (left, top, right, bottom))
        keep_screen(screen, "windows fitted")
        app.proc.kill()
        app.proc.wait(timeout=PATIENCE)
    finally:
        shots["display"] = display
        screen.close()


def main():
    groups = {"writing": writing, "drawing": drawing, "windows": windows, "fit": fit}
    if len(sys.argv) < 2 or any(name not in groups for name in sys.argv[2:]):
        print(__doc__)
        return 2
    if not shutil.which("Xvfb"):
        print("Xvfb is missing: skipped")
        return SKIP
    for tool in ("xdotool", "openbox", "import", "pdftotext", "xwininfo", "xprop"):
        if not shutil.which(tool):
            print(tool + " is missing (scripts/install-deps.sh installs it)")
            return 1
    program = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="writer-at-work-") as home:
        display = Display(home)
        shots["display"] = display
        try:
            for group in [groups[name] for name in sys.argv[2:]] or groups.values():
                print("== " + group.__name__, flush=True)
                try:
                    group(display, program, home)
                except Exception as error:  # one group's fault does not hide the next
                    fail("%s: %r" % (group.__name__, error))
        finally:
            shots["display"] = None
            display.close()
    if failures:
        print("%d failure(s)" % len(failures))
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
