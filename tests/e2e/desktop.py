"""Drives the real program in a real window: an Xvfb display of its own, xdotool for the mouse and
the keys, ImageMagick for screenshots and pixels, and a temporary program folder and home."""

import os
import shutil
import struct
import subprocess
import tempfile
import time
import unittest

WIDTH, HEIGHT = 1024, 768


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def scaled(bairitu, n):
    """The program's rounding: bairitu x n in single precision, halves to the even neighbour."""
    return int(round(f32(f32(bairitu) * f32(n))))


class Desktop:
    """An Xvfb display that lives as long as the test."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{WIDTH}x{HEIGHT}x24",
             "-nolisten", "tcp"],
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

    def double_click(self, x, y):
        self.run("xdotool", "mousemove", str(int(x)), str(int(y)), "click", "--repeat", "2",
                 "--delay", "80", "1")

    def drag(self, points):
        """Presses the left button at the first point, moves through the others, releases."""
        x, y = points[0]
        args = ["xdotool", "mousemove", str(int(x)), str(int(y)), "mousedown", "1"]
        for x, y in points[1:]:
            args += ["mousemove", str(int(x)), str(int(y))]
        args += ["mouseup", "1"]
        self.run(*args)

    def key(self, *names):
        self.run("xdotool", "key", "--delay", "60", *names)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "60", text)

    # ---- windows ----
    def window_ids(self, title):
        result = self.run("xdotool", "search", "--onlyvisible", "--name", f"^{title}$",
                          check=False)
        return result.stdout.split()

    def wait_window(self, title, timeout=15.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            ids = self.window_ids(title)
            if ids:
                time.sleep(0.3)  # let it paint
                return ids[-1]
            time.sleep(0.1)
        raise AssertionError(f"no window titled {title!r} appeared")

    def wait_gone(self, title, timeout=10.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if not self.window_ids(title):
                return
            time.sleep(0.1)
        raise AssertionError(f"the window titled {title!r} stayed")

    def geometry(self, window):
        """Left, top, width and height of a window's client area."""
        out = self.run("xdotool", "getwindowgeometry", "--shell", window).stdout
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    # ---- pictures ----
    def screenshot(self, path):
        self.run("import", "-window", "root", path)

    def pixels(self):
        """The whole screen as rows of (r, g, b)."""
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                              env=self.env(), check=True, capture_output=True, timeout=20).stdout
        # P6 header: magic, width, height, maximum, then the bytes.
        parts = data.split(maxsplit=4)
        width, height = int(parts[1]), int(parts[2])
        raw = parts[4]
        return [[tuple(raw[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
                for y in range(height)]


class Program:
    """The program started from a fresh program folder, with a home of its own."""

    def __init__(self, desktop, program_folder, data_folder, extra_files=()):
        self.desktop = desktop
        self.root = tempfile.mkdtemp(prefix="fudemaru-e2e-")
        self.folder = os.path.join(self.root, "program")
        self.home = os.path.join(self.root, "home")
        os.makedirs(self.folder)
        os.makedirs(self.home)
        shutil.copy2(os.path.join(program_folder, "fudemaru"), self.folder)
        for name in ("yomisettei.dat", "kanji26.dat", "k6siyou.dat", "seikai.wav", "matigai.wav"):
            shutil.copy2(os.path.join(data_folder, name), self.folder)
        for name, content in extra_files:
            self.write(name, content)
        self.process = None

    def path(self, name):
        return os.path.join(self.folder, name)

    def write(self, name, content):
        mode = "wb" if isinstance(content, bytes) else "w"
        with open(self.path(name), mode) as f:
            f.write(content)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def set_user_value(self, value):
        """The per-user store, as a previous run would have left it."""
        config = os.path.join(self.home, ".config")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "tanpopoapri.ini"), "w") as f:
            f.write(f"[password]\nseiseki_siyou={value}\n")

    def start(self):
        env = dict(self.desktop.env(), HOME=self.home,
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_RUNTIME_DIR=self.root, QT_QPA_PLATFORM="xcb", LANG="ja_JP.UTF-8")
        env.pop("QT_QPA_PLATFORMTHEME", None)
        self.process = subprocess.Popen([os.path.join(self.folder, "fudemaru")], env=env,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT)

    def wait_exit(self, timeout=10.0):
        return self.process.wait(timeout=timeout)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def cleanup(self):
        self.stop()
        shutil.rmtree(self.root, ignore_errors=True)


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
        self.desktop = Desktop()
        self.addCleanup(self.desktop.close)

    def program(self, extra_files=()):
        program = Program(self.desktop, self.PROGRAM_FOLDER, self.DATA_FOLDER, extra_files)
        self.addCleanup(program.cleanup)
        return program

    def tearDown(self):
        # A failure keeps what was on screen next to the log (cleanups close the display later).
        outcome = getattr(self, "_outcome", None)
        if outcome is not None and not getattr(outcome, "success", True):
            self.snap("failure")
            print(f"\nscreenshot of the failure: {self.shot}")

    def snap(self, name):
        """Keeps a screenshot of the present screen."""
        os.makedirs(self.SHOTS, exist_ok=True)
        self.shot = os.path.join(self.SHOTS, f"{self.id().split('.')[-1]}-{name}.png")
        self.desktop.screenshot(self.shot)
