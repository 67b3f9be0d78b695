"""The roads a pupil or a teacher takes through the program, driven in the real window.

Every control is found from the program's own layout: the design numbers of each screen times its
scale factor, below the menu bar, or the design places inside a dialog's window."""

import datetime
import os
import sqlite3
import unittest

from desktop import (HEIGHT, UCHU, WIDTH, Box, EndToEnd, cp932, handwriting, poll,
                     problem_file, scaled, within)

COVER = "ふでまる。　６年 Ver 1.31"
READING = "しおりのもり　６年"
WRITING = "ふでのもり　６年"
SCORE = "ふでまる　得点"
LEARNERS = "学習者を決めよう"
GRADE_BOOK = "ふでまる　６ねん　せいせきだよ"
WEAK_KANJI = "にがてな漢字"
EDITOR = "問題を作る"
FOLDER = "ふでまる"

RED = (255, 0, 0)
WHITE = (255, 255, 255)
CHALKBOARD = (0, 128, 0)
# The handwriting check's marked strokes, its sentence when there is something to mend, and the
# grey of the model answer.
MARK_ORANGE = (255, 128, 0)
VERDICT_BROWN = (192, 64, 0)
MODEL_GREY = (128, 128, 128)

# Ten questions with one reading, so that the right answer is known in any order.
MOUNTAIN = [("やまにのぼる", "山", 1, 2)] * 10

# Ten questions asking for 宇.
UCHU_SET = [("うちゅうのはなし", "宇", 1, 1)] * 10

# Seven questions read やま and three others, so that やま for every question misses three.
MISTAKES = [("やまにのぼる", "山", 1, 2)] * 7 + [("かわであそぶ", "川", 1, 2),
                                             ("うみでおよぐ", "海", 1, 2),
                                             ("そらをとぶ", "空", 1, 2)]

# The keys of the kana keyboard: row 0 holds や at column 10, ま at 11, か at 16, わ at 8.
KANA_KEYS = {"や": 10, "ま": 11, "か": 16, "わ": 8}


class FullScreen:
    """A full-screen screen: design numbers times scale, below the menu bar."""

    def __init__(self, scale, menu):
        self.scale, self.menu = scale, menu

    def box(self, width, height, left, top):
        b = self.scale
        return Box(scaled(b, left), self.menu + scaled(b, top), scaled(b, width), scaled(b, height))


class Dialog:
    """A fixed-size window: design places inside its client area, below its menu bar if any."""

    def __init__(self, area, menu=0):
        self.area, self.menu = area, menu

    def box(self, width, height, left, top):
        return Box(self.area.left + left, self.area.top + self.menu + top, width, height)


def today_texts():
    """The date texts a record made now may carry (a run across midnight sees two days)."""
    now = datetime.date.today()
    return {now.strftime("%y/%m/%d"), (now + datetime.timedelta(days=1)).strftime("%y/%m/%d")}


def grade_file(records):
    """A grade book: the count, then five quoted lines a record."""
    text = f"{len(records)}\r\n"
    for record in records:
        text += "".join(f'"{item}"\r\n' for item in record)
    return cp932(text)


class Roads(EndToEnd):

    # ---- the cover ----
    def open_cover(self):
        window = self.desktop.wait_window(COVER)
        menu = self.desktop.menu_height(window)
        cover = FullScreen(within(menu, 800, 573), menu)
        self.cover = {
            "file_list": cover.box(250, 350, 100, 100),
            "start_button": cover.box(300, 50, 250, 450),
            "problem_editor_button": cover.box(150, 50, 600, 380),
            "learners_button": cover.box(150, 50, 50, 450),
            "reading_option": cover.box(130, 40, 10, 10),
            "writing_option": cover.box(130, 40, 10, 55),
        }
        return window

    def start_lesson(self, writing):
        """Chooses the drill, the first file of the list, and starts."""
        self.desktop.click_box(self.cover["writing_option" if writing else "reading_option"])
        files = self.cover["file_list"]
        self.desktop.click(files.left + files.width // 4, files.top + 10)
        self.desktop.click_box(self.cover["start_button"])
        return self.desktop.wait_window(WRITING if writing else READING)

    def menu_item(self, menu_index, *keys):
        """Opens the cover's menu bar with Alt+F, moves right to the menu, presses keys."""
        self.desktop.key("alt+f", *["Right"] * menu_index, *keys)

    def open_learners(self):
        """The learner screen from the cover's button; its layout below its own menu bar."""
        self.desktop.click_box(self.cover["learners_button"])
        window = self.desktop.wait_window(LEARNERS)
        return Dialog(self.desktop.geometry(window), self.desktop.menu_height(window))

    def answer_box(self, title, key):
        self.desktop.wait_window(title)
        self.desktop.key(key)
        self.desktop.wait_gone(title)

    # ---- the score screen ----
    def check_score_screen(self):
        """The score screen is up with red digits in the score label."""
        self.desktop.wait_window(SCORE)
        u = HEIGHT // 5  # no menu bar: the client area is the whole display
        # The right part of score_label (2u, u, 2u, 2u), clear of the picture at the top left.
        digits = Box(400, u, 4 * u - 400, 2 * u)
        poll(lambda: self.desktop.count(digits, RED) > 200, 5, "the red score digits")
        return u

    def score_button(self, u, top):
        """One of the buttons stacked at the right edge, top given in units of u."""
        height = scaled(1.0, 0.25 * u)
        return Box(WIDTH - 2 * u, scaled(1.0, top * u), 2 * u, height)

    # ---- the writing drill ----
    def writing_layout(self, window):
        menu = self.desktop.menu_height(window)
        drill = FullScreen(within(menu, 1016, 720), menu)
        names = {"check_button": (200, 70, 100, 580), "right_button": (70, 70, 330, 580),
                 "wrong_button": (70, 70, 430, 580), "practice_button": (150, 70, 530, 580),
                 "next_button": (150, 70, 700, 580), "canvas": (500, 380, 400, 180),
                 "verdict_label": (390, 95, 5, 482)}
        return drill, {name: drill.box(*place) for name, place in names.items()}

    def write_lesson(self, window, grades, answer_sheet):
        """Goes through the ten questions: o right, x wrong, p practice then right."""
        drill, controls = self.writing_layout(window)
        canvas = controls["canvas"]
        stroke = [(canvas.left + 80, canvas.top + 100), (canvas.left + 200, canvas.top + 100),
                  (canvas.left + 200, canvas.top + 260)]
        middle = (canvas.left + 140, canvas.top + 100)
        for number, grade in enumerate(grades):
            self.desktop.drag(stroke)
            poll(lambda: self.desktop.pixel(*middle) == WHITE, 5, "the stroke on the canvas")
            if grade == "p":
                self.desktop.click_box(controls["practice_button"])
                poll(lambda: self.desktop.pixel(*middle) != WHITE, 5, "practice to wipe it")
            self.desktop.click_box(controls["check_button"])
            self.desktop.click_box(controls["wrong_button" if grade == "x" else "right_button"])
            self.desktop.click_box(controls["next_button"])
            if number < 9:
                poll(lambda: self.desktop.pixel(*middle) == CHALKBOARD, 5, "a clean canvas")
        # The end question, then the answer sheet over the screen, or the score at once.
        self.answer_box("おわりです", "Return" if answer_sheet else "Escape")
        if answer_sheet:
            cell = drill.box(200, 200, 0, 0)
            poll(lambda: self.desktop.count(cell, WHITE) > 50, 5, "the first question's cell")
            self.assertGreater(self.desktop.count(cell, CHALKBOARD), cell.width * cell.height // 2)
            self.desktop.click_box(controls["next_button"])

    # ---- the roads ----
    def test_reading_lesson(self):
        program = self.program([("test1.ka6", problem_file(MOUNTAIN))])
        program.start()
        self.open_cover()
        # The grade book on, through the menu and the question.
        self.menu_item(1, "Return")
        self.answer_box("成績表について", "Return")
        poll(lambda: "seiseki_siyou=True" in program.user_store(), 5, "the per-user value")

        window = self.start_lesson(writing=False)
        menu = self.desktop.menu_height(window)
        scale = within(menu, 800, 573)
        drill = FullScreen(scale, menu)
        board = drill.box(720, 203, 40, 320)
        check = drill.box(250, 50, 150, 260)
        mark = drill.box(250, 250, 300, 60)
        answers = ["やま", "かわ", "やま", "やま", "まや", "やま", "やま", "かや", "やま", "わ"]
        for number, answer in enumerate(answers):
            for kana in answer:
                i = KANA_KEYS[kana]
                key = Box(board.left + scaled(scale, 40 * (i % 18)),
                          board.top + scaled(scale, 40 * (i // 18)), scaled(scale, 40),
                          scaled(scale, 40))
                self.desktop.click_box(key)
            self.desktop.click_box(check)
            if number < 9:
                # The red mark shows for the one-second pause, then the next question comes.
                poll(lambda: self.desktop.count(mark, RED) > 100, 5, "the mark ○ or ×")
                poll(lambda: self.desktop.count(mark, RED) == 0, 5, "the next question")
        self.check_score_screen()
        right = answers.count("やま")
        self.assertEqual(right, 6)
        expected = [grade_file([["", day, "１年", "よむ,test1", f"{right * 10}点"]])
                    for day in today_texts()]
        poll(lambda: program.read("kanji26.dat") in expected, 5,
             f"kanji26.dat to hold the record; it holds {program.read('kanji26.dat')!r}")

    def test_writing_lesson(self):
        program = self.program([("test1.ka6", problem_file(MOUNTAIN))])
        program.set_user_value("True")  # the score lands in the grade book, where it is read
        program.start()
        self.open_cover()
        window = self.start_lesson(writing=True)
        grades = ["o", "p", "x", "o", "o", "x", "o", "o", "x", "o"]
        self.write_lesson(window, grades, answer_sheet=True)
        self.check_score_screen()
        expected = [grade_file([["", day, "１年", "かく,test1", "60点"]]) for day in today_texts()]
        poll(lambda: program.read("kanji26.dat") in expected, 5,
             f"kanji26.dat to hold the record; it holds {program.read('kanji26.dat')!r}")

    def test_writing_check(self):
        """宇 written with the mouse, two strokes swapped and one reversed: the verdict and the
        marks; practice with the stroke order; the check turned off from the menu."""
        program = self.program([("test1.ka6", problem_file(UCHU_SET))])
        program.start()
        self.open_cover()
        window = self.start_lesson(writing=True)
        drill, controls = self.writing_layout(window)
        canvas, verdict = controls["canvas"], controls["verdict_label"]
        side = int(canvas.height * 0.85)
        box = Box(canvas.left + (canvas.width - side) // 2, canvas.top + (canvas.height - side) // 2,
                  side, side)

        def write_and_check():
            for path in handwriting(UCHU, box, "1 2 3 -4 6 5"):
                self.desktop.drag(path)
            self.desktop.click_box(controls["check_button"])
            # The correct kanji shows in red on the left, as always.
            poll(lambda: self.desktop.count(drill.box(400, 300, 0, 180), RED) > 500, 5,
                 "the correct kanji")

        write_and_check()
        poll(lambda: self.desktop.count(canvas, MARK_ORANGE) > 500, 5, "the marked strokes")
        poll(lambda: self.desktop.count(verdict, VERDICT_BROWN) > 100, 5, "the verdict")
        self.snap("verdict")

        self.desktop.click_box(controls["practice_button"])
        poll(lambda: self.desktop.count(canvas, MODEL_GREY) > 2000, 5, "the model answer")
        self.assertEqual(self.desktop.count(canvas, MARK_ORANGE), 0)

        # きのう, the second menu, its last item: the check off, in the per-user store.
        self.desktop.click(78, drill.menu // 2)
        self.desktop.key("Up", "Return")
        poll(lambda: "check_handwriting=False" in program.user_store(), 5, "the setting stored")
        self.desktop.click_box(controls["next_button"])
        poll(lambda: self.desktop.count(verdict, VERDICT_BROWN) == 0, 5, "the verdict cleared")
        write_and_check()
        self.assertEqual(self.desktop.count(canvas, MARK_ORANGE), 0)
        self.assertEqual(self.desktop.count(verdict, VERDICT_BROWN), 0)

    def test_learner(self):
        program = self.program([("test1.ka6", problem_file(MOUNTAIN))])
        program.set_user_value("True")
        program.start()
        cover = self.open_cover()
        name = "たろう"
        book = f"k6{name}.dat"

        # A new learner.
        learners = self.open_learners()
        self.desktop.click_box(learners.box(137, 33, 304, 8))  # new_learner_button "新しい学習者"
        self.desktop.type(name)
        self.desktop.click_box(learners.box(153, 105, 264, 104))  # decide_button "決定"
        self.desktop.wait_gone(LEARNERS)
        self.assertEqual(program.read(book), b" 0 \r\n")
        self.assertEqual(program.read("k6siyou.dat"), cp932(f" 1 \r\n{name}\r\n"))

        # Chosen from the list, where the screen now opens.
        learners = self.open_learners()
        names = learners.box(169, 130, 32, 88)  # learner_list
        self.desktop.click(names.left + 20, names.top + 10)
        self.desktop.click_box(learners.box(153, 105, 264, 104))  # "決定"
        self.desktop.wait_gone(LEARNERS)

        # A lesson goes into the learner's book, not the shared one.
        self.desktop.focus(cover)
        window = self.start_lesson(writing=True)
        self.write_lesson(window, ["o"] * 10, answer_sheet=False)
        u = self.check_score_screen()
        expected = [grade_file([[name, day, "１年", "かく,test1", "100点"]])
                    for day in today_texts()]
        poll(lambda: program.read(book) in expected, 5,
             f"{book} to hold the record; it holds {program.read(book)!r}")
        self.assertEqual(program.read("kanji26.dat"), b"0\r\n")

        # Back on the cover, the learner is chosen first and deleted with the book.
        self.desktop.click_box(self.score_button(u, 4.25))  # other_problems_button "ちがうもんだいをする"
        self.open_cover()
        learners = self.open_learners()
        self.desktop.click_box(learners.box(137, 33, 304, 48))  # delete_button "学習者を消す"
        self.answer_box("学習者の削除", "Return")
        poll(lambda: not os.path.exists(program.path(book)), 5, f"{book} to be deleted")
        program.wait_content("k6siyou.dat", b" 0 \r\n")
        self.desktop.click_box(learners.box(153, 105, 264, 104))  # "決定" for everyone
        self.desktop.wait_gone(LEARNERS)
        self.assertEqual(program.read("kanji26.dat"), b"0\r\n")

    def read_with_keys(self, window, answers):
        """Answers the reading drill's questions on the kana keyboard, one answer a question, and
        waits for each mark and the next question."""
        menu = self.desktop.menu_height(window)
        scale = within(menu, 800, 573)
        drill = FullScreen(scale, menu)
        board = drill.box(720, 203, 40, 320)
        check = drill.box(250, 50, 150, 260)
        mark = drill.box(250, 250, 300, 60)
        for number, answer in enumerate(answers):
            for kana in answer:
                i = KANA_KEYS[kana]
                key = Box(board.left + scaled(scale, 40 * (i % 18)),
                          board.top + scaled(scale, 40 * (i // 18)), scaled(scale, 40),
                          scaled(scale, 40))
                self.desktop.click_box(key)
            self.desktop.click_box(check)
            if number < len(answers) - 1:
                poll(lambda: self.desktop.count(mark, RED) > 100, 5, "the mark ○ or ×")
                poll(lambda: self.desktop.count(mark, RED) == 0, 5, "the next question")

    def history(self, program):
        """The answer history's rows: (drill, practice, answer, typed, correct), oldest first."""
        connection = sqlite3.connect(program.path("kiroku.sqlite"))
        try:
            return connection.execute(
                "SELECT drill, practice, answer, typed, correct FROM answers"
                " ORDER BY answered_at").fetchall()
        finally:
            connection.close()

    def test_mistakes(self):
        """A reading lesson with three misses, the missed ones again, then にがてな漢字 and a lesson
        of the weak kanji."""
        program = self.program([("test1.ka6", problem_file(MISTAKES))])
        program.set_user_value("True")
        program.start()
        self.open_cover()
        window = self.start_lesson(writing=False)
        # やま is right for the seven questions of 山 and wrong for 川, 海 and 空.
        self.read_with_keys(window, ["やま"] * 10)
        u = self.check_score_screen()
        expected = [grade_file([["", day, "１年", "よむ,test1", "70点"]]) for day in today_texts()]
        poll(lambda: program.read("kanji26.dat") in expected, 5, "the lesson in the grade book")
        rows = self.history(program)
        self.assertEqual(len(rows), 10)
        self.assertEqual(sorted(r[2] for r in rows if not r[4]), ["川", "海", "空"])
        self.snap("score")

        # まちがえた問題だけ: the three missed ones; かわ is right for one of them.
        self.desktop.click_box(self.score_button(u, 3.5))
        window = self.desktop.wait_window(READING)
        self.read_with_keys(window, ["かわ"] * 3)
        self.check_score_screen()
        poll(lambda: len(self.history(program)) == 13, 5, "the practice in the history")
        practice = self.history(program)[10:]
        self.assertEqual(sorted((r[1], r[2], r[4]) for r in practice),
                         [(1, "川", 1), (1, "海", 0), (1, "空", 0)])
        self.assertIn(program.read("kanji26.dat"), expected)  # practice stays out of the book
        self.snap("practice-score")

        # The grade book, then にがてな漢字, which starts a lesson of the three kanji.
        self.desktop.click_box(self.score_button(u, 3.75))
        window = self.desktop.wait_window(GRADE_BOOK)
        book = Dialog(self.desktop.geometry(window), self.desktop.menu_height(window))
        self.desktop.click_box(book.box(200, 40, 705, 350))  # weak_kanji_button
        window = self.desktop.wait_window(WEAK_KANJI)
        weak = Dialog(self.desktop.geometry(window))
        self.snap("weak-kanji")
        self.desktop.click_box(weak.box(240, 33, 224, 324))  # start_button
        window = self.desktop.wait_window(READING)
        self.read_with_keys(window, ["やま"] * 3)
        self.check_score_screen()
        poll(lambda: len(self.history(program)) == 16, 5, "the weak kanji lesson in the history")
        self.assertEqual(sorted(r[2] for r in self.history(program)[13:]), ["川", "海", "空"])

    def test_problem_editor(self):
        problems = [("やまにのぼる", "山", 1, 2), ("かわであそぶ", "川", 1, 2),
                    ("そらがあおい", "空", 1, 2), ("うみをみる", "海", 1, 2),
                    ("はなをつむ", "花", 1, 2), ("あおいそら", "空", 4, 2),
                    ("たかいやま", "山", 4, 2), ("ひろいうみ", "海", 4, 2),
                    ("いしをなげる", "石", 1, 2), ("もりのなか", "森", 1, 2)]
        program = self.program()
        program.start()
        self.open_cover()
        self.desktop.click_box(self.cover["problem_editor_button"])
        window = self.desktop.wait_window(EDITOR)
        editor = Dialog(self.desktop.geometry(window), self.desktop.menu_height(window))
        fields = [editor.box(457, 49, 8, 80), editor.box(89, 49, 152, 136),
                  editor.box(33, 33, 304, 144), editor.box(33, 33, 424, 144)]
        for number, problem in enumerate(problems):
            for field, text in zip(fields, problem):
                self.desktop.click_box(field)
                self.desktop.type(str(text))
            if number < 9:
                self.desktop.click_box(editor.box(105, 33, 80, 192))  # next_button "次の問題"

        # Qt's own save dialog, cancelled with Escape: nothing is written and nothing typed is
        # lost, so the next save opens the dialog again rather than asking for ten questions.
        known = [w for w, _ in self.desktop.visible_windows()]
        files_before = sorted(os.listdir(program.folder))
        for attempt in ("cancel", "save"):
            self.desktop.focus(window)
            self.desktop.click_box(editor.box(73, 33, 280, 192))  # save_button "保存する"
            dialog, title = self.desktop.wait_new_window(known)
            self.assertNotEqual(title, "問題数がたりません。")
            if attempt == "cancel":
                self.desktop.key("Escape")
                poll(lambda: dialog not in [w for w, _ in self.desktop.visible_windows()], 10,
                     "the save dialog to close")
                self.assertEqual(sorted(os.listdir(program.folder)), files_before)
        # The file name box has the focus; the extension comes by itself.
        self.desktop.type("mine")
        self.desktop.key("Return")
        program.wait_content("mine.ka6", problem_file(problems))

        # Back on the cover, the new file is listed and starts a lesson.
        self.desktop.focus(window)
        self.desktop.click_box(editor.box(65, 33, 368, 192))  # cover_button "表紙へ"
        self.open_cover()
        self.start_lesson(writing=False)

    def test_problem_folder(self):
        # The program folder holds a file that cannot be loaded; only the new folder's file can.
        program = self.program([("aaa.ka6", cp932("broken\r\n"))])
        folder = os.path.join(program.root, "problems")
        os.makedirs(folder)
        with open(os.path.join(folder, "other.ka6"), "wb") as f:
            f.write(problem_file(MOUNTAIN))
        program.start()
        self.open_cover()
        self.menu_item(2, "Return")  # "オプション" → "問題の保存場所について"
        self.answer_box("保存場所の変更について", "Return")
        window = self.desktop.wait_window(FOLDER)
        dialog = Dialog(self.desktop.geometry(window))
        self.desktop.click_box(dialog.box(257, 25, 0, 8))  # path_field
        self.desktop.key("ctrl+a")
        self.desktop.type(folder)
        self.desktop.click_box(dialog.box(89, 25, 24, 80))  # decide_button "決定"
        self.desktop.wait_gone(FOLDER)
        program.wait_content("yomisettei.dat",
                             cp932(f'"{folder}","ＭＳ 明朝",#FALSE#,#FALSE#\r\n'))

        # Ended with Ctrl+X and started again, the program lists the new folder.
        self.desktop.focus(self.desktop.window_ids(COVER)[0])
        self.desktop.key("ctrl+x")
        self.assertEqual(program.wait_exit(), 0)
        program.start()
        self.open_cover()
        self.start_lesson(writing=False)
        self.assertEqual(self.desktop.window_ids("エラー"), [])


if __name__ == "__main__":
    unittest.main()
