"""Drives the real program in a real window: an Xvfb display of its own, xdotool for the mouse and
the keys, ImageMagick for screenshots and pixels, and a temporary program folder and home."""

import os
import re
import shutil
import struct
import subprocess
import tempfile
import time
import unittest

WIDTH, HEIGHT = 1024, 768

# How often the waits look again; far below the program's own one-second pause.
POLL = 0.05


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def scaled(scale, n):
    """The program's rounding: scale x n in single precision, halves to the even neighbour."""
    return int(round(f32(f32(scale) * f32(n))))


def within(menu, design_width, design_height):
    """The program's scale factor of a full-screen screen: the width ratio, capped by the height
    ratio of the client area below the menu bar (or the other way round)."""
    return min(f32(f32(WIDTH) / f32(design_width)), f32(f32(HEIGHT - menu) / f32(design_height)))


def poll(condition, timeout, what):
    """Looks at condition until it gives something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(POLL)


class Box:
    """A control's place on the screen: left, top, width, height in pixels."""

    def __init__(self, left, top, width, height):
        self.left, self.top, self.width, self.height = left, top, width, height

    def centre(self):
        return self.left + self.width // 2, self.top + self.height // 2

    def __repr__(self):
        return f"Box({self.left}, {self.top}, {self.width}, {self.height})"


class Desktop:
    """An Xvfb display that lives as long as the test."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{WIDTH}x{HEIGHT}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number

    def env(self):
        return dict(os.environ, DISPLAY=self.display)

    def run(self, *args, check=True):
        return subprocess.run(list(args), env=self.env(), check=check, capture_output=True,
                              text=True, timeout=20)

    def close(self):
        self.server.terminate()
        self.server.wait(timeout=10)

    # ---- input ----
    def click(self, x, y, button=1):
        self.run("xdotool", "mousemove", str(int(x)), str(int(y)), "click", str(button))

    def click_box(self, box):
        self.click(*box.centre())

    def drag(self, points):
        """Presses the left button at the first point, moves through the others, releases, with
        a short rest between the steps as a hand makes them."""
        x, y = points[0]
        args = ["xdotool", "mousemove", str(int(x)), str(int(y)), "sleep", "0.05", "mousedown",
                "1"]
        for x, y in points[1:]:
            args += ["sleep", "0.03", "mousemove", str(int(x)), str(int(y))]
        args += ["sleep", "0.03", "mouseup", "1"]
        self.run(*args)

    def key(self, *names):
        self.run("xdotool", "key", "--delay", "60", *names)

    def type(self, text):
        """Types text. Kana and kanji are pasted from the clipboard instead: xdotool lends them a
        spare key for a moment, and a program that reads the key after the loan has ended sees
        nothing, so some characters were lost on a slow machine."""
        if text.isascii():
            self.run("xdotool", "type", "--delay", "40", text)
            return
        # xclip stays in the background to serve the clipboard until the next one takes it over.
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text, text=True,
                       env=self.env(), check=True, timeout=10, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        self.key("ctrl+v")

    # ---- windows ----
    def visible_windows(self):
        """Id and title of every visible window."""
        visible = self.run("xdotool", "search", "--onlyvisible", "--name", "", check=False)
        windows = []
        for window in visible.stdout.split():
            name = self.run("xdotool", "getwindowname", window, check=False).stdout
            windows.append((window, name.rstrip("\n")))
        return windows

    def window_ids(self, title):
        """The visible windows with exactly this title. xdotool's own name search is a regular
        expression in the C locale, which does not match Japanese, so the names are compared
        here."""
        return [window for window, name in self.visible_windows() if name == title]

    def wait_window(self, title, timeout=15.0):
        """Waits for the window, gives it the keyboard (there is no window manager to do that)
        and returns its id."""
        window = poll(lambda: self.window_ids(title), timeout, f"a window titled {title!r}")[-1]
        self.focus(window)
        return window

    def wait_new_window(self, known, timeout=15.0):
        """Waits for a visible window that is not among the known ids; returns (id, title)."""
        def new():
            return [(w, name) for w, name in self.visible_windows() if w not in known and name]
        window, name = poll(new, timeout, "a new window")[-1]
        self.focus(window)
        return window, name

    def wait_gone(self, title, timeout=10.0):
        poll(lambda: not self.window_ids(title), timeout, f"the window {title!r} to close")

    def focus(self, window):
        self.run("xdotool", "windowfocus", "--sync", window, check=False)

    def geometry(self, window):
        """The window's client area (no window manager, so no frame) as a Box."""
        out = self.run("xdotool", "getwindowgeometry", "--shell", window).stdout
        values = dict(line.split("=", 1) for line in out.split())
        return Box(int(values["X"]), int(values["Y"]), int(values["WIDTH"]),
                   int(values["HEIGHT"]))

    # ---- pictures ----
    def screenshot(self, path):
        self.run("import", "-window", "root", path)

    def grab(self, box):
        """The pixels of a part of the screen as rows of (r, g, b)."""
        data = subprocess.run(
            ["import", "-window", "root", "-crop", f"{box.width}x{box.height}+{box.left}+{box.top}",
             "-depth", "8", "ppm:-"],
            env=self.env(), check=True, capture_output=True, timeout=20).stdout
        # P6 header: magic, width, height, maximum and one whitespace byte, then the bytes (which
        # may themselves start with whitespace values, so the header is matched, not split).
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+\d+\s", data)
        width, height = int(header.group(1)), int(header.group(2))
        raw = data[header.end():]
        if len(raw) != width * height * 3:
            raise AssertionError(f"a screen grab of {len(raw)} bytes for {width} x {height}")
        return [[tuple(raw[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
                for y in range(height)]

    def pixel(self, x, y):
        return self.grab(Box(x, y, 1, 1))[0][0]

    def count(self, box, colour):
        """How many pixels of the box have exactly this colour."""
        return sum(row.count(colour) for row in self.grab(box))

    def menu_height(self, window, timeout=10.0):
        """Height of the window's menu bar: the bar ends with a line of its own, the first row
        at the window's right edge that differs from the row above the menu text. A window is
        mapped before it is first painted, so the bar is looked for until it shows."""
        def height():
            area = self.geometry(window)
            column = self.grab(Box(area.left + area.width - 3, area.top, 1, 60))
            for row in range(1, len(column)):
                if column[row][0] != column[0][0]:
                    return row + 1
            return None
        return poll(height, timeout, "the window's menu bar to be painted")


class Program:
    """The program started from a fresh program folder, with a home of its own."""

    def __init__(self, desktop, program_folder, data_folder, extra_files=(), root=None):
        """With root, the folders are made there (anew) instead of in a fresh temporary folder,
        for a path that a picture may show."""
        self.desktop = desktop
        if root is None:
            self.root = tempfile.mkdtemp(prefix="fudemaru-e2e-")
        else:
            shutil.rmtree(root, ignore_errors=True)
            os.makedirs(root, mode=0o700)
            self.root = root
        self.folder = os.path.join(self.root, "program")
        self.home = os.path.join(self.root, "home")
        os.makedirs(self.folder)
        os.makedirs(self.home)
        shutil.copy2(os.path.join(program_folder, "fudemaru"), self.folder)
        # The sound module the program loads at its first sound.
        modules = os.path.join(program_folder, "modules")
        if os.path.isdir(modules):
            shutil.copytree(modules, os.path.join(self.folder, "modules"))
        for name in ("yomisettei.dat", "kanji26.dat", "k6siyou.dat", "seikai.wav", "matigai.wav"):
            shutil.copy2(os.path.join(data_folder, name), self.folder)
        # The stroke data the build extracts, for the writing drill's handwriting check.
        strokes = os.path.join(program_folder, "kanji-strokes.txt")
        if os.path.exists(strokes):
            shutil.copy2(strokes, self.folder)
        for name, content in extra_files:
            self.write(name, content)
        self.process = None
        self.log = os.path.join(self.root, "output.txt")

    def path(self, name):
        return os.path.join(self.folder, name)

    def write(self, name, content):
        mode = "wb" if isinstance(content, bytes) else "w"
        with open(self.path(name), mode) as f:
            f.write(content)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def wait_content(self, name, expected, timeout=10.0):
        """Waits until the file holds exactly these bytes; fails showing what it holds."""
        def holds():
            return os.path.exists(self.path(name)) and self.read(name) == expected
        try:
            poll(holds, timeout, f"{name} to hold {expected!r}")
        except AssertionError:
            actual = self.read(name) if os.path.exists(self.path(name)) else "(no file)"
            raise AssertionError(f"{name} holds {actual!r}, expected {expected!r}") from None

    def set_user_value(self, value):
        """The per-user store, as a previous run would have left it."""
        config = os.path.join(self.home, ".config")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "tanpopoapri.ini"), "w") as f:
            f.write(f"[password]\nseiseki_siyou={value}\n")

    def user_store(self):
        path = os.path.join(self.home, ".config", "tanpopoapri.ini")
        if not os.path.exists(path):
            return ""
        with open(path) as f:
            return f.read()

    def start(self):
        env = dict(self.desktop.env(), HOME=self.home,
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_RUNTIME_DIR=self.root, QT_QPA_PLATFORM="xcb", LANG="C.UTF-8")
        env.pop("QT_QPA_PLATFORMTHEME", None)
        env.pop("LC_ALL", None)
        with open(self.log, "ab") as log:
            self.process = subprocess.Popen([os.path.join(self.folder, "fudemaru")], env=env,
                                            stdout=log, stderr=subprocess.STDOUT)

    def wait_exit(self, timeout=10.0):
        return self.process.wait(timeout=timeout)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def output(self):
        if not os.path.exists(self.log):
            return ""
        with open(self.log, errors="replace") as f:
            return f.read()

    def cleanup(self):
        self.stop()
        shutil.rmtree(self.root, ignore_errors=True)


# 宇 as a pupil writes it with the mouse: its six strokes in writing order, each through a few
# points of a unit box (0 to 1 from the top left), with a little bend, not from the stroke data.
UCHU = [
    [(0.47, 0.10), (0.50, 0.15), (0.52, 0.22)],
    [(0.22, 0.25), (0.21, 0.32), (0.19, 0.40)],
    [(0.23, 0.28), (0.50, 0.29), (0.78, 0.28), (0.76, 0.33), (0.72, 0.38)],
    [(0.32, 0.43), (0.48, 0.42), (0.66, 0.41)],
    [(0.15, 0.58), (0.50, 0.57), (0.86, 0.55)],
    [(0.50, 0.43), (0.51, 0.65), (0.50, 0.86), (0.45, 0.84), (0.42, 0.80)],
]


def handwriting(strokes, box, order):
    """The mouse paths that write the strokes in the order given ("1 3 2", "-4" for the fourth
    stroke drawn from its end) in the box on the screen, a few pixels a step."""
    paths = []
    for number in order.split():
        points = strokes[abs(int(number)) - 1]
        if number.startswith("-"):
            points = points[::-1]
        path = []
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            for step in range(6):
                t = step / 6
                path.append((box.left + (x0 + (x1 - x0) * t) * box.width,
                             box.top + (y0 + (y1 - y0) * t) * box.height))
        path.append((box.left + points[-1][0] * box.width, box.top + points[-1][1] * box.height))
        paths.append(path)
    return paths


def cp932(text):
    return text.encode("cp932")


def problem_file(records):
    """A problem file: the count line and one record per (sentence, answer, position, length)."""
    text = f"{len(records) - 1}\r\n"
    for sentence, answer, position, length in records:
        text += f'"{sentence}","{answer}",{position},{length}\r\n'
    return cp932(text)


class EndToEnd(unittest.TestCase):
    """Starts a display and a program folder for each test; saves a screenshot on failure."""

    PROGRAM_FOLDER = os.environ.get("FUDEMARU_PROGRAM_FOLDER", "")
    DATA_FOLDER = os.environ.get("FUDEMARU_DATA_FOLDER", "")
    SHOTS = os.environ.get("FUDEMARU_SHOTS", tempfile.gettempdir())

    def setUp(self):
        if not os.path.exists(os.path.join(self.PROGRAM_FOLDER, "fudemaru")):
            self.fail("FUDEMARU_PROGRAM_FOLDER does not hold the built program")
        self.started = time.monotonic()
        self.desktop = Desktop()
        self.addCleanup(self.desktop.close)
        self.programs = []

    def program(self, extra_files=()):
        program = Program(self.desktop, self.PROGRAM_FOLDER, self.DATA_FOLDER, extra_files)
        self.addCleanup(program.cleanup)
        self.programs.append(program)
        return program

    def tearDown(self):
        # A failure keeps what was on screen next to the log (cleanups close the display later).
        outcome = getattr(self, "_outcome", None)
        result = getattr(outcome, "result", None)
        failed = result is not None and any(
            test is self for test, _ in result.failures + result.errors)
        if failed or (outcome is not None and not getattr(outcome, "success", True)):
            self.snap("failure")
            print(f"\nscreenshot of the failure: {self.shot}")
            for program in self.programs:
                if program.output().strip():
                    print(f"the program's output:\n{program.output()}")
        took = time.monotonic() - self.started
        print(f"\n{self.id().split('.')[-1]} took {took:.1f} s")
        self.assertLess(took, 60, "a road must finish within a minute")

    def snap(self, name):
        """Keeps a screenshot of the present screen."""
        os.makedirs(self.SHOTS, exist_ok=True)
        self.shot = os.path.join(self.SHOTS, f"{self.id().split('.')[-1]}-{name}.png")
        self.desktop.screenshot(self.shot)
