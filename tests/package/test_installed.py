"""The installed package used by a pupil: run by scripts/test-package, which has installed the
package into a fresh Debian 12 root (FUDEMARU_ROOT) and made the pupil's account there
(FUDEMARU_PUPIL, uid:gid). The program runs inside that root as the pupil, on an Xvfb display of
the end-to-end harness whose socket the root shares, and is driven as the end-to-end roads drive it.
"""

import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import test_roads  # noqa: E402
from desktop import WIDTH, Box, EndToEnd, poll, scaled, within  # noqa: E402

ROOT = os.environ.get("FUDEMARU_ROOT", "")
PUPIL = os.environ.get("FUDEMARU_PUPIL", "")
HOME = "/home/pupil"
DATA = HOME + "/.local/share/fudemaru"
INSTALLED = "/usr/lib/fudemaru"


class InstalledProgram:
    """/usr/bin/fudemaru started inside the root as the pupil, with a plain login's environment."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.process = None
        self.log = os.path.join(ROOT, "tmp", "fudemaru-output.txt")

    def path(self, name):
        """A file of the root, named as the pupil sees it."""
        return os.path.join(ROOT, name.lstrip("/"))

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def write_as_pupil(self, name, text):
        path = self.path(name)
        uid, gid = (int(n) for n in PUPIL.split(":"))
        folder = os.path.dirname(path)
        os.makedirs(folder, exist_ok=True)
        os.chown(folder, uid, gid)
        with open(path, "w") as f:
            f.write(text)
        os.chown(path, uid, gid)

    def start(self):
        env = ["HOME=" + HOME, "USER=pupil", "LOGNAME=pupil", "LANG=C.UTF-8",
               "PATH=/usr/bin:/bin", "DISPLAY=" + self.desktop.display]
        with open(self.log, "ab") as log:
            self.process = subprocess.Popen(
                ["chroot", "--userspec=" + PUPIL, ROOT, "/usr/bin/env", "-i", *env,
                 "/usr/bin/fudemaru"], stdout=log, stderr=subprocess.STDOUT)

    def output(self):
        if not os.path.exists(self.log):
            return ""
        with open(self.log, errors="replace") as f:
            return f.read()

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class InstalledPackage(EndToEnd):
    # The cover and the score screen as the end-to-end roads find them.
    open_cover = test_roads.Roads.open_cover
    start_lesson = test_roads.Roads.start_lesson
    check_score_screen = test_roads.Roads.check_score_screen

    def test_lesson_recorded_in_the_pupils_data_folder(self):
        program = InstalledProgram(self.desktop)
        self.programs.append(program)
        self.addCleanup(program.stop)
        installed_book = program.read(INSTALLED + "/kanji26.dat")
        # The grade book on, as the pupil left it in an earlier run.
        program.write_as_pupil(HOME + "/.config/tanpopoapri.ini",
                               "[password]\nseiseki_siyou=True\n")
        program.start()
        self.open_cover()
        self.snap("cover")  # kept for a look: the starter sets listed from the installed folder
        # The first file of the list: the first starter set, read from the installed folder.
        window = self.start_lesson(writing=False)

        menu = self.desktop.menu_height(window)
        scale = within(menu, 800, 573)
        drill = test_roads.FullScreen(scale, menu)
        board = drill.box(720, 203, 40, 320)
        check = drill.box(250, 50, 150, 260)
        # The question's number (だいNもん) at the top left; the sentence's red word may lie
        # anywhere below it, so the number, not the red mark, tells that the next question came.
        number_label = Box(0, menu, WIDTH // 3, scaled(scale, 50))
        i = test_roads.KANA_KEYS["や"]
        key = Box(board.left + scaled(scale, 40 * (i % 18)),
                  board.top + scaled(scale, 40 * (i // 18)), scaled(scale, 40),
                  scaled(scale, 40))
        for number in range(10):
            shown = self.desktop.grab(number_label)
            self.desktop.click_box(key)
            self.desktop.click_box(check)
            if number < 9:
                poll(lambda: self.desktop.grab(number_label) != shown, 5, "the next question")
        self.check_score_screen()

        # The record is in the pupil's own grade book; the installed one is as installed.
        book = DATA + "/kanji26.dat"
        record = re.compile(r'1\r\n""\r\n"(\d\d/\d\d/\d\d)"\r\n"１年"\r\n"よむ,６年の漢字01"\r\n'
                            r'"(\d+)点"\r\n'.encode("cp932"))
        poll(lambda: os.path.exists(program.path(book)) and record.fullmatch(program.read(book)),
             5, f"{book} to hold the lesson")
        print(f"\n{book}: {program.read(book).decode('cp932')!r}")
        self.assertEqual(program.read(INSTALLED + "/kanji26.dat"), installed_book)
        stat = os.stat(program.path(book))
        self.assertEqual(f"{stat.st_uid}:{stat.st_gid}", PUPIL)
        # The pupil's folder holds the copied files, not the starter sets or the sounds.
        self.assertEqual(sorted(os.listdir(program.path(DATA))),
                         ["k6siyou.dat", "kanji26.dat", "kiroku.sqlite", "yomisettei.dat"])


if __name__ == "__main__":
    unittest.main()
