"""Whole runs of Лумрада, driven through the accessibility tree (see atspi_driver.py):

  create          first start: the access password is chosen; a test of two question files with
                  three questions each is made (one question with a picture copied into the folder),
                  three grade levels (one with a picture), colours, icon, title, entry password and
                  description; exit with OK.
  edit            second start: the right password, editing mode, the first file is opened, an
                  answer and its points are changed, a question is removed and one added; exit.
  wrong_password  a wrong password ends the program and leaves the folder as it was.
  gate_attempt    before the password every control of the main window is pressed or set through
                  the accessibility tree; nothing acts, and a wrong password then leaves the folder
                  as it was.
  accessibility   a first start in folders of its own: roles, page names, prompts, masked text
                  events, caret, spin box values and the caption's change, as screen readers get them.

After each run the files of the working folder are decoded with the project's own reader and
compared with what was typed, field by field; every file left must be read-only and no temporary
file may remain. Each later run works on what the earlier ones left. Screenshots of every page go
to the artefacts folder.

The standard dialogs are driven like the rest: the colour dialog through its "HTML:" field and
"OK" (one of the three colours is cancelled, which brings its default back); the picture dialog,
Qt's own file dialog, by typing the full name of a picture outside the working folder into its
"Имя файла:" field and Enter. No test hook is involved.

Run by run_atspi.sh, which provides the X server, the buses and the temporary folders.
"""

import argparse
import hashlib
import os
import stat
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import Driver, DriverError, is_showing, log, pixel, point_in, role_of, text_of, walk  # noqa: E402

# What the teacher types. Only characters of the US and Russian keyboard layouts, which the X
# server of the runs has, so that every character is typed as a real key.
ACCESS_PASSWORD = "Сова-7 ночь"
WRONG_PASSWORD = "сова-7 ночь"

TITLE = "Клетка и её строение"
ENTRY_PASSWORD_TYPED = "Ключ 7!"  # the field lets letters and digits through only
ENTRY_PASSWORD = "Ключ7"
DESCRIPTION = "Ответьте на вопросы о строении клетки. Выберите один или несколько верных ответов."
ICON = 4
MAIN_COLOUR_HTML = "#c82828"  # red 200, green 40, blue 40
MAIN_COLOUR = "002828C8"  # as the settings file holds it: 00, blue, green, red
BAR_COLOUR = "$00DCB9FF"  # the dialog is cancelled: the default comes back
CENTRE_COLOUR_HTML = "#fff0b4"
CENTRE_COLOUR = "00B4F0FF"
FILE_COUNT = 2

# (grade name, message, percentage, picture)
LEVELS = [
    ("Отлично", "Молодец! Так держать.", 90, "0_ris.jpg"),
    ("Хорошо", "Неплохо, но есть ошибки.", 70, ""),
    ("Удовлетворительно", "Повторите тему.", 50, ""),
]
LEVEL_PICTURE = "trophy.jpg"  # in the pictures folder outside the working folder
QUESTION_PICTURE = "cell.jpg"


def q(text, answers, picture=""):
    return {"text": text, "answers": answers, "picture": picture}


FILES = [
    [
        q(
            "Какая часть клетки хранит наследственную информацию?",
            [("Ядро", 2), ("Рибосома", 0), ("Вакуоль", 0)],
        ),
        q(
            "Что изображено на рисунке?",
            [("Растительная клетка", 1), ("Животная клетка", 0), ("Бактерия", 0)],
            picture="1_ris.jpg",
        ),
        q(
            "Какие органоиды есть только у растительной клетки?",
            [("Хлоропласты", 1), ("Клеточная стенка", 1), ("Митохондрии", 0), ("Рибосомы", 0)],
        ),
    ],
    [
        q("Сколько хромосом в клетке человека?", [("46", 1), ("23", 0)]),
        q("Где идёт фотосинтез?", [("В хлоропластах", 3), ("В ядре", 0), ("В лизосомах", 0)]),
        q("Что отделяет клетку от среды?", [("Мембрана", 1), ("Цитоплазма", 0), ("Ядрышко", 0)]),
    ],
]

# The edit of the second run, on the first file.
CHANGED_ANSWER = ("Хромосомы ядра", 1)  # replaces answer 2 of question 1
REMOVED_QUESTION = 2
ADDED_QUESTION = q("Из чего состоит мембрана клетки?", [("Из липидов и белков", 2), ("Из целлюлозы", 0)])

# Colours of the window and its panels, by the layout of the window (red, green, blue).
DARK_BLUE = (0, 0, 155)  # the window around the pages, Pan2, Pan9
LIGHT_YELLOW = (255, 255, 113)  # Pan3, Pan5, Pan6, Pan7, Pan8
PALE_YELLOW = (255, 255, 151)  # Pan4, Memo1, Memo2, Memo4, the password dialog
YELLOW = (255, 255, 70)  # Pan1, the bottom bar
WHITE = (255, 255, 255)

ALL_FILES_DONE = "Все файлы, которые Вы планировали, созданы. Если будете создавать еще, нажмите ОК. "
EXIT_QUESTION = "Вы  уверены, что хотите покинуть программу? "


class Check:
    """Collects mismatches, so that one run reports all that differs, not only the first."""

    def __init__(self, what):
        self.what = what
        self.failures = []

    def eq(self, field, seen, expected):
        if seen != expected:
            self.failures.append("%s: %s is %r, expected %r" % (self.what, field, seen, expected))

    def true(self, field, ok, detail=""):
        if not ok:
            self.failures.append("%s: %s %s" % (self.what, field, detail))

    def done(self):
        if self.failures:
            raise DriverError("\n".join(self.failures))


class Runs:
    def __init__(self, args):
        self.args = args
        self.work = os.path.realpath(args.work)
        self.pictures = os.path.realpath(args.pictures)
        self.d = Driver(args.exe, self.work, args.artefacts)
        self.unnamed = {}  # what unnamed_controls() found, with the first screenshot that shows it
        self.d.on_screenshot = self.note_unnamed
        self.make_pictures()

    def note_unnamed(self, path):
        """At every screenshot: the controls without an accessible name (Qt's own dialogs aside)."""
        for line in self.d.unnamed_controls(skip_windows=("Цвет", "Открыть рисунок")):
            self.unnamed.setdefault(line, os.path.basename(path))

    # --- helpers ---

    def make_pictures(self):
        """Two JPEG pictures outside the working folder: a wide one and a tall one."""
        os.makedirs(self.pictures, exist_ok=True)
        subprocess.run(
            ["convert", "-size", "120x160", "gradient:#f0c020-#a05000", os.path.join(self.pictures, LEVEL_PICTURE)],
            check=True,
        )
        subprocess.run(
            [
                "convert", "-size", "320x200", "radial-gradient:#80e080-#207020",
                "-fill", "#f0f0a0", "-draw", "circle 160,100 160,140",
                os.path.join(self.pictures, QUESTION_PICTURE),
            ],
            check=True,
        )

    def decode(self, name):
        r = subprocess.run([self.args.decode, os.path.join(self.work, name)], capture_output=True, check=True)
        return r.stdout.decode("utf-8").split("\n")[:-1]

    def folder_state(self):
        """Name -> (bytes digest, mode, modification time) of every file in the working folder."""
        state = {}
        for name in sorted(os.listdir(self.work)):
            path = os.path.join(self.work, name)
            st = os.stat(path)
            with open(path, "rb") as f:
                state[name] = (hashlib.sha256(f.read()).hexdigest(), stat.S_IMODE(st.st_mode), st.st_mtime_ns)
        return state

    def check_folder(self, check, expected_names):
        names = sorted(os.listdir(self.work))
        check.eq("files in the working folder", names, sorted(expected_names))
        for temp in ("bio_00.txt", "bio_000.txt"):
            check.true(temp, temp not in names, "is left in the working folder")
        for name in names:
            mode = stat.S_IMODE(os.stat(os.path.join(self.work, name)).st_mode)
            check.true(name, mode & 0o222 == 0, "is not read-only (mode %o)" % mode)

    def password(self, prompt, text, shot):
        d = self.d
        dialog = d.window("Пароль", timeout=15)
        d.find("label", prompt, root=dialog)
        d.type_into(d.find("password text", root=dialog), text)
        if shot:
            d.screenshot(shot)
        d.key("Return")
        return dialog

    def type_field(self, role, name, text):
        """Clicks into the field, types text over its contents and checks what it holds."""
        field = self.d.find(role, name)
        self.d.type_into(field, text)
        if role != "password text":  # a masked field does not tell its text; the file will
            self.d.expect_text(field, text)
        return field

    def check_colours(self, shot, points):
        """points: (what, control, dx, dy, colour); each point of the screenshot must show the colour."""
        check = Check("colours in " + os.path.basename(shot))
        for what, acc, dx, dy, colour in points:
            x, y = point_in(acc, dx, dy)
            check.eq("%s at %d, %d" % (what, x, y), pixel(shot, x, y), colour)
        check.done()

    def type_then_enter(self, role, name, text):
        """Types into the control that has the focus (it must be this one), then Enter."""
        field = self.d.find(role, name)
        self.d.type_here(field, text)
        self.d.expect_text(field, text)
        self.d.key("Return")

    def pick_picture(self, button, path, shot=None):
        d = self.d
        d.press(button)
        dialog = d.window("Открыть рисунок", timeout=10)
        name = d.find("text", "Имя файла:", root=dialog)
        d.type_into(name, path)
        if shot:
            d.screenshot(shot)
        d.key("Return")
        d.wait_for(lambda: dialog not in d.windows(), 5, "the picture dialog to close")

    COLOUR_BUTTONS = ("Выбрать основной цвет", "Выбрать цвет верхней и нижней панелей", "Выбрать цвет центральной панели")

    def choose_colour(self, index, html, shot=None):
        """The index-th "Выбрать цвет"; html set in the colour dialog and OK, or Cancel when None."""
        d = self.d
        d.do_action(d.find("push button", self.COLOUR_BUTTONS[index]), "Press")
        dialog = d.window("Цвет", timeout=10)
        if html is None:
            d.press("Отмена", root=dialog)
        else:
            d.type_into(d.find("text", "HTML:", root=dialog), html)
            if shot:
                d.screenshot(shot)
            d.press("OK", root=dialog)
        d.wait_for(lambda: dialog not in d.windows(), 5, "the colour dialog to close")

    def expect_caption(self, caption):
        d = self.d
        try:
            d.wait_for(lambda: d.caption() == caption, 3, "caption %r" % caption)
        except DriverError:
            raise DriverError("the window caption is %r, expected %r" % (d.caption(), caption))

    def about_box(self):
        """"О программе" shows the About box; its "Выход" closes it."""
        d = self.d
        main = d.main_window()
        # A mouse click: the tool button's "Press" action clicks at once, so the reply to it would
        # wait until the modal box is closed.
        d.click(d.find("push button", "О программе", enabled=True))

        def box():
            for w in d.windows():
                if w != main and d.find_all(w, "push button", "Выход"):
                    return w
            return None

        about = d.wait_for(box, 5, "the About box")
        d.screenshot("about-box")
        d.press("Выход", root=about)
        d.wait_for(lambda: about not in d.windows(), 5, "the About box to close")

    def enter_question(self, question, caption, shot_question=None, shot_answers=None, picture_shot=None):
        """Types a question on the question page, "Ввод", fills the answer page."""
        d = self.d
        d.find("text", "Ввести вопрос")
        self.expect_caption(caption)
        self.type_field("text", "Ввести вопрос", question["text"])
        self.type_field("spin button", "Количество альтернативных ответов", str(len(question["answers"])))
        if shot_question:
            shot = d.screenshot(shot_question)
            self.check_colours(shot, [
                ("Pan7", d.find("text", "Ввести вопрос").parent, 3, -3, LIGHT_YELLOW),
                ("Memo2", d.find("text", "Инструкция к вопросу"), -40, -6, PALE_YELLOW),
            ])
        d.press("Ввод")
        d.expect_text(d.find("text", "Вопрос"), question["text"])
        # "Ввод" puts the focus into the first answer; Enter walks answer, points, next answer.
        for i, (answer, points) in enumerate(question["answers"], start=1):
            self.type_then_enter("text", "Ответ %d" % i, answer)
            self.type_then_enter("spin button", "Баллы %d" % i, str(points))
        check = Check("answer page")
        check.true("answer rows", d.absent("text", "Ответ %d" % (len(question["answers"]) + 1)), "too many shown")
        check.done()
        if question["picture"]:
            self.pick_picture("Выбрать рисунок", os.path.join(self.pictures, QUESTION_PICTURE), picture_shot)
            d.press("Копировать")
            d.wait_for(lambda: os.path.exists(os.path.join(self.work, question["picture"])), 5, "the copied picture")
        if shot_answers:
            shot = d.screenshot(shot_answers)
            self.check_colours(shot, [
                ("Pan8", d.find("text", "Ответ 1").parent, 3, -3, LIGHT_YELLOW),
                ("Memo4", d.find("text", "Инструкция к ответам"), -40, -4, PALE_YELLOW),
            ])

    def exit_program(self, message, shot=None):
        """Выход and OK; then the message of the settings written, unless message is None (the grade
        page was not passed, nothing is written)."""
        d = self.d
        d.press("Выход")
        d.answer(EXIT_QUESTION, "OK", shot=shot)
        if message is not None:
            d.answer(message, "OK")
        status = d.wait_exit(10)
        if status != 0:
            raise DriverError("the program ended with status %s" % status)
        d.stop()

    # --- the file contents ---

    def expected_settings(self):
        lines = [
            TITLE, str(ICON), MAIN_COLOUR, BAR_COLOUR, CENTRE_COLOUR, ENTRY_PASSWORD, str(FILE_COUNT),
            DESCRIPTION, ".", str(len(LEVELS)),
        ]
        for name, message, percent, picture in LEVELS:
            lines += [name, message or "*", str(percent), picture or "*"]
        return lines + [".", "jes", "0", "."]

    def compare_settings(self, check):
        lines = self.decode("bio_0.txt")
        expected = self.expected_settings()
        fields = [
            "title", "icon", "main colour", "colour of the top and bottom panels", "colour of the central panel",
            "entry password", "number of question files", "description", "end of the description",
            "number of grade levels",
        ]
        for i, (name, _, _, _) in enumerate(LEVELS, start=1):
            fields += ["grade name %d" % i, "message %d" % i, "percentage %d" % i, "picture %d" % i]
        fields += ["end of the levels", "drawing mode", "count", "end of the file"]
        check.eq("bio_0.txt: number of lines", len(lines), len(expected))
        for field, seen, want in zip(fields, lines, expected):
            check.eq("bio_0.txt: " + field, seen, want)

    @staticmethod
    def question_lines(questions):
        lines = []
        for question in questions:
            answers = question["answers"]
            scoring = sum(1 for _, p in answers if p != 0)
            marker = (" " if scoring == 1 else "#") + ("\\" + question["picture"] if question["picture"] else "*")
            lines += ["^", question["text"], marker]
            for j, (answer, points) in enumerate(answers, start=1):
                lines += [answer, ("." if j == len(answers) else ",") + str(points)]
        return lines

    def compare_questions(self, check, name, questions):
        lines = self.decode(name)
        expected = self.question_lines(questions)
        check.eq(name + ": number of lines", len(lines), len(expected))
        k = 0
        at = 0
        for i, (seen, want) in enumerate(zip(lines, expected)):
            if want == "^":
                k += 1
                at = i
            field = ["record start", "question", "marker"][i - at] if i - at < 3 else "answer line %d" % (i - at - 2)
            check.eq("%s: question %d, %s" % (name, k, field), seen, want)

    def companion_check(self, check):
        """The companion command reads the folder as the quiz program will: no remarks."""
        tool = self.args.files_tool
        if not tool:
            return
        r = subprocess.run([tool, "check", self.work], capture_output=True)
        log("lumrada-files check: " + r.stdout.decode("utf-8", "replace").strip().split("\n")[-1])
        check.eq("lumrada-files check: exit status", r.returncode, 0)
        if r.returncode != 0:
            check.true("lumrada-files check", False, "says:\n" + r.stdout.decode("utf-8", "replace"))

    def companion_export(self, check, questions):
        """The companion command takes the access password chosen in the window and exports the
        questions; every question text typed in the window is in the export."""
        tool = self.args.files_tool
        if not tool:
            return
        out = os.path.join(self.pictures, "export.gift")
        r = subprocess.run(
            [tool, "export", self.work, "--to", "gift", "-o", out],
            input=(ACCESS_PASSWORD + "\n").encode("utf-8"), capture_output=True,
        )
        check.eq("lumrada-files export: exit status", r.returncode, 0)
        if r.returncode != 0:
            check.true("lumrada-files export", False, "says:\n" + r.stdout.decode("utf-8", "replace"))
            return
        with open(out, encoding="utf-8") as f:
            exported = f.read()
        os.remove(out)
        for question in questions:
            check.true("export", question["text"] in exported, "lacks the question %r" % question["text"])

    def same_bytes(self, a, b):
        with open(a, "rb") as fa, open(b, "rb") as fb:
            return fa.read() == fb.read()

    # --- run 1 ---

    def run_create(self):
        d = self.d
        d.start("create")
        dialog = self.password("Задайте пароль и нажмите ENTER", ACCESS_PASSWORD, "password-choose")
        self.check_colours(d.shots[-1], [("the password dialog", dialog, 4, -4, PALE_YELLOW)])
        self.password("Повторите ввод и нажмите ENTER", ACCESS_PASSWORD, "password-repeat")
        d.wait_for(lambda: not any(d.windows_named("Пароль")), 5, "the password dialog to close")

        # Instructions page.
        memo = d.find("text", "Инструкция")
        check = Check("instructions page")
        check.true("Memo1", text_of(memo).strip().startswith("Для создания правильно работающей тестовой программы:"))
        check.done()
        shot = d.screenshot("instructions")
        main = d.main_window()
        bar = d.find("push button", "Дальше").parent
        self.check_colours(shot, [
            ("the window", main, 2, 2, DARK_BLUE),
            ("Memo1", memo, -60, -30, PALE_YELLOW),
            ("Pan3", d.find("panel", "Файлы").parent, 3, 3, LIGHT_YELLOW),
            ("Pan1", bar, 3, 3, YELLOW),
        ])
        self.about_box()
        d.click(d.find("radio button", "создание новых файлов"))
        d.press("Дальше")

        # Appearance page.
        d.find("label", "ОБЩИЙ  ВИД  ПРОГРАММЫ")
        d.screenshot("appearance")
        self.choose_colour(0, MAIN_COLOUR_HTML, shot="colour-dialog")
        self.choose_colour(1, None)
        self.choose_colour(2, CENTRE_COLOUR_HTML)
        self.type_field("text", "Название программы", TITLE)
        self.type_field("password text", "Пароль для входа в программу", ENTRY_PASSWORD_TYPED)
        d.press("Выбрать иконку")
        d.find("push button", "Иконка %d" % ICON)
        d.screenshot("icon-chooser")
        d.press("Иконка %d" % ICON)
        d.wait_for(lambda: d.absent("push button", "Иконка %d" % ICON), 3, "the icon chooser to close")
        self.type_field("spin button", "Количество текстовых файлов", str(FILE_COUNT))
        self.type_field("text", "Описание теста", DESCRIPTION)
        self.type_field("spin button", "Уровень оценок", str(len(LEVELS)))
        shot = d.screenshot("appearance-filled")
        self.check_colours(shot, [
            ("Pan4", d.find("label", "ОБЩИЙ  ВИД  ПРОГРАММЫ").parent, 3, 3, PALE_YELLOW),
            ("the main colour sample", d.find("image", "Основной цвет программы"), 12, 12, (200, 40, 40)),
            # A cancelled choice leaves the sample as it was: white at start.
            ("the bar colour sample", d.find("image", "Цвет верхней и нижней панели"), 12, 12, WHITE),
            ("the centre colour sample", d.find("image", "Цвет центральной панели"), 12, 12, (255, 240, 180)),
        ])
        d.press("Дальше")

        # Grade-level page.
        # The rows are filled from the keyboard: Enter walks grade name, message, percentage, next
        # grade name.
        d.expect_focus(d.find("text", "Оценка 1"))
        for i, (name, message, percent, _) in enumerate(LEVELS, start=1):
            self.type_then_enter("text", "Оценка %d" % i, name)
            self.type_then_enter("text", "Сообщение %d" % i, message)
            self.type_then_enter("spin button", "Процент ответов %d" % i, str(percent))
        check = Check("grade-level page")
        check.true("rows", d.absent("text", "Оценка %d" % (len(LEVELS) + 1)), "more rows than levels are shown")
        check.done()
        self.pick_picture("Выбрать рисунок оценки 1", os.path.join(self.pictures, LEVEL_PICTURE), "picture-dialog")
        d.press("Копировать")
        d.wait_for(lambda: os.path.exists(os.path.join(self.work, "0_ris.jpg")), 5, "0_ris.jpg in the working folder")
        shot = d.screenshot("grades-filled")
        self.check_colours(shot, [
            ("Pan6", d.find("text", "Оценка 1").parent, 3, -3, LIGHT_YELLOW),
            ("Pan5", d.find("push button", "Копировать").parent, 3, 3, LIGHT_YELLOW),
        ])
        d.press("Дальше")

        # The questions of the two files.
        for f, questions in enumerate(FILES, start=1):
            for k, question in enumerate(questions, start=1):
                if f == FILE_COUNT:
                    # The last planned file: step 2 asks before every new question; No goes on.
                    d.answer(ALL_FILES_DONE, "Нет", shot="all-files-done" if k == 1 else None)
                first = f == 1 and k == 1
                with_picture = bool(question["picture"])
                self.enter_question(
                    question,
                    "Создание текстового файла № %d. Номер вводимого вопроса -  %d" % (f, k),
                    shot_question="question-page" if first else None,
                    shot_answers="answer-page" if first else ("answer-page-picture" if with_picture else None),
                    picture_shot="question-picture-dialog" if with_picture else None,
                )
                d.press("Дальше")
            if f == FILE_COUNT:
                d.answer(ALL_FILES_DONE, "Нет")
            d.find("text", "Ввести вопрос")
            if f == 1:
                d.screenshot("before-finish")
            d.press("Закончить создание файла")
            d.answer("Вы  уверены, что хотите закончить создание этого текстового файла? ", "OK", shot="finish-question" if f == 1 else None)
            target = os.path.join(self.work, "bio_%d.txt" % f)
            d.answer("Успешно создан текстовый файл с именем:  " + target, "OK", shot="file-written" if f == 1 else None)
        d.answer(ALL_FILES_DONE, "Нет")
        d.find("text", "Ввести вопрос")
        self.exit_program(
            "Успешно создан файл с именем: bio_0.txt ,который содержит общие установки теста.", shot="exit-question"
        )

        # What the folder holds now.
        check = Check("after the first run")
        self.check_folder(check, ["bio_0.txt", "bio_1.txt", "bio_2.txt", "0_ris.jpg", "1_ris.jpg"])
        self.compare_settings(check)
        for f, questions in enumerate(FILES, start=1):
            self.compare_questions(check, "bio_%d.txt" % f, questions)
        check.true(
            "0_ris.jpg", self.same_bytes(os.path.join(self.work, "0_ris.jpg"), os.path.join(self.pictures, LEVEL_PICTURE)),
            "is not a copy of " + LEVEL_PICTURE,
        )
        check.true(
            "1_ris.jpg",
            self.same_bytes(os.path.join(self.work, "1_ris.jpg"), os.path.join(self.pictures, QUESTION_PICTURE)),
            "is not a copy of " + QUESTION_PICTURE,
        )
        setting = os.path.join(self.args.config, "lumrada", "lumrada.conf")
        check.true("access password setting", os.path.isfile(setting), "is missing")
        if os.path.isfile(setting):
            with open(setting, encoding="utf-8") as f:
                stored = f.read()
            check.true("access password setting", ACCESS_PASSWORD not in stored, "holds the password in the clear")
        self.companion_check(check)
        self.companion_export(check, FILES[0] + FILES[1])
        check.done()

    # --- run 2 ---

    def run_edit(self):
        d = self.d
        before_second_file = self.folder_state()["bio_2.txt"]
        d.start("edit")
        self.password("Введите пароль и нажмите ENTER", ACCESS_PASSWORD, "password-enter")
        d.wait_for(lambda: not any(d.windows_named("Пароль")), 5, "the password dialog to close")
        d.click(d.find("radio button", "редактирование созданных"))
        d.press("Дальше")

        # Appearance page with the stored settings and the catalogue.
        check = Check("appearance page in editing mode")
        check.eq("title", text_of(d.find("text", "Название программы")), TITLE)
        check.eq("description", text_of(d.find("text", "Описание теста")), DESCRIPTION)
        check.eq("number of files", text_of(d.find("spin button", "Количество текстовых файлов")), str(FILE_COUNT))
        check.eq("grade levels", text_of(d.find("spin button", "Уровень оценок")), str(len(LEVELS)))
        catalogue = d.find("list", "Выберите редактируемый файл")
        items = [c for c in d.find_all(catalogue, "list item")]
        check.eq("catalogue", [x.name for x in items], ["bio_1.txt", "bio_2.txt"])
        check.done()
        d.click(items[0])
        shot = d.screenshot("edit-catalogue")
        # The samples show the colours read from the file; the bar colour is the default again.
        self.check_colours(shot, [
            ("the main colour sample", d.find("image", "Основной цвет программы"), 12, 12, (200, 40, 40)),
            ("the bar colour sample", d.find("image", "Цвет верхней и нижней панели"), 12, 12, (255, 185, 220)),
            ("the centre colour sample", d.find("image", "Цвет центральной панели"), 12, 12, (255, 240, 180)),
        ])
        d.press("Дальше")

        # Grade-level page filled from the settings file.
        check = Check("grade-level page in editing mode")
        for i, (name, message, percent, _) in enumerate(LEVELS, start=1):
            check.eq("grade %d" % i, text_of(d.find("text", "Оценка %d" % i)), name)
            check.eq("message %d" % i, text_of(d.find("text", "Сообщение %d" % i)), message)
            check.eq("percentage %d" % i, text_of(d.find("spin button", "Процент ответов %d" % i)), str(percent))
        check.done()
        d.screenshot("edit-grades")
        d.press("Дальше")

        # Question 1 of the file: change answer 2 and its points, save.
        original = FILES[0]
        self.expect_stored(original[0], 1)
        d.screenshot("edit-question-1")
        answer, points = CHANGED_ANSWER
        self.type_field("text", "Ответ 2", answer)
        self.type_field("spin button", "Баллы 2", str(points))
        d.press("Сохранить изменения")
        d.press("Дальше")

        # Question 2 (the one with the picture) is removed.
        self.expect_stored(original[1], 2)
        d.screenshot("edit-question-2-picture")
        d.press("Убрать вопрос")
        d.answer("Вы действительно хотите удалить этот вопрос целиком?", "Да", shot="remove-question")
        d.press("Дальше")

        # The former question 3 now is question 2; the next Next leads to a new question.
        self.expect_stored(original[2], 2)
        d.press("Дальше")
        self.enter_question(
            ADDED_QUESTION,
            "Редактирование текстового файла:  bio_1.txt    Номер вводимого вопроса -  3",
            shot_question="edit-new-question",
        )
        d.press("Дальше")
        d.find("text", "Ввести вопрос")
        d.press("Закончить редактирование")
        d.answer("Вы  уверены, что хотите закончить редактирование этого текстового файла? ", "OK")
        d.answer(
            "Успешно отредактирован текстовый файл с именем   " + os.path.join(self.work, "bio_1.txt"), "OK",
            shot="file-edited",
        )
        self.exit_program("Успешно отредактирован файл с именем: bio_0.txt ,который содержит общие установки теста.")

        changed = dict(original[0])
        answers = list(changed["answers"])
        answers[1] = CHANGED_ANSWER
        changed["answers"] = answers
        check = Check("after the second run")
        self.check_folder(check, ["bio_0.txt", "bio_1.txt", "bio_2.txt", "0_ris.jpg", "1_ris.jpg"])
        self.compare_settings(check)
        self.compare_questions(check, "bio_1.txt", [changed, original[2], ADDED_QUESTION])
        check.eq("bio_2.txt (not edited)", self.folder_state()["bio_2.txt"], before_second_file)
        self.companion_check(check)
        check.done()

    def expect_stored(self, question, number):
        """The answer page shows a stored question: its text, answers and points."""
        d = self.d
        check = Check("stored question %d" % number)
        d.find("text", "Вопрос")
        d.wait_for(lambda: text_of(d.find("text", "Вопрос")) == question["text"], 3, "question %r" % question["text"])
        self.expect_caption("Редактирование текстового файла:   bio_1.txt   Номер редактируемого вопроса -  %d" % number)
        for i, (answer, points) in enumerate(question["answers"], start=1):
            check.eq("answer %d" % i, text_of(d.find("text", "Ответ %d" % i)), answer)
            check.eq("points %d" % i, text_of(d.find("spin button", "Баллы %d" % i)), str(points))
        check.true("answer rows", d.absent("text", "Ответ %d" % (len(question["answers"]) + 1)), "too many shown")
        check.done()

    # --- run 3 ---

    def run_wrong_password(self):
        before = self.folder_state()
        self.d.start("wrong-password")
        self.end_with_wrong_password("after a wrong password", before, shot="wrong-password")

    def end_with_wrong_password(self, what, before, shot=None):
        """A wrong password into the open dialog: the program ends, the folder as it was before."""
        d = self.d
        self.password("Введите пароль и нажмите ENTER", WRONG_PASSWORD, None)
        d.answer("Неверный пароль!!!", "OK", shot=shot)
        status = d.wait_exit(10)
        d.stop()
        check = Check(what)
        check.eq("exit status", status, 0)
        check.eq("working folder", self.folder_state(), before)
        check.done()

    # --- run 4 ---

    def run_gate_attempt(self):
        """While the password dialog is open, every button, radio button and list item of the main
        window is pressed and every text field set, through the accessibility tree (shown or not:
        hidden pages are in the tree too); then a wrong password ends the run. Nothing may act before
        the password: no message box, and the folder byte for byte as it was."""
        d = self.d
        before = self.folder_state()
        d.start("gate-attempt")
        dialog = d.window("Пароль", timeout=15)
        window = d.main_window()
        check = Check("before the password")
        buttons = pressed = texts = 0
        for acc in list(walk(window, showing_only=False)):
            role = role_of(acc)
            if role in ("push button", "radio button", "toggle button", "check box", "list item"):
                buttons += 1
                # A disabled control offers no action: whatever is offered is done.
                try:
                    actions = acc.queryAction()
                except NotImplementedError:
                    continue
                names = [actions.getName(i) for i in range(actions.nActions)]
                for action in ("Press", "Toggle", "SetFocus"):
                    if action in names:
                        actions.doAction(names.index(action))
                        pressed += 1
                        break
            elif role in ("text", "spin button"):
                try:
                    acc.queryEditableText().setTextContents("1")
                    texts += 1
                except NotImplementedError:
                    pass
            # A click that got through comes 100 ms later (animateClick): give each time to land.
            if role == "push button":
                time.sleep(0.12)
        time.sleep(0.5)
        log("gate attempt: %d buttons, %d actions done, %d texts set" % (buttons, pressed, texts))
        check.true("buttons", buttons >= 20, "only %d buttons were found" % buttons)
        check.true("texts", texts >= 5, "only %d fields were found to set" % texts)
        check.true("message boxes", d.no_alert(), "a message box came up:\n%s" % d.screen_text())
        check.true("password dialog", is_showing(dialog), "is no longer on screen")
        check.eq("working folder before the password", self.folder_state(), before)
        d.screenshot("gate-attempt")
        check.done()
        self.end_with_wrong_password("after the gate attempt and a wrong password", before)


    # --- the test on paper ---

    def run_print(self):
        """Editing mode, the first file chosen, "Печать теста…": three variants with the number 7 into
        a PDF, opened afterwards; lumrada-files print gives the same text."""
        d = self.d
        opened_log = os.path.join(self.pictures, "opened.log")
        os.environ["LUMRADA_OPENED_LOG"] = opened_log
        try:
            d.start("print")
        finally:
            del os.environ["LUMRADA_OPENED_LOG"]
        self.password("Введите пароль и нажмите ENTER", ACCESS_PASSWORD, "password-enter")
        d.wait_for(lambda: not any(d.windows_named("Пароль")), 5, "the password dialog to close")
        d.click(d.find("radio button", "редактирование созданных"))
        d.press("Дальше")
        catalogue = d.find("list", "Выберите редактируемый файл")
        d.click(d.find_all(catalogue, "list item")[0])
        d.press("Печать теста")
        dialog = d.window("Печать теста", timeout=10)
        # A combo box is read by its current item: the file chosen in the catalogue is offered first.
        d.find("combo box", "выбранный файл «bio_1.txt»", root=dialog)
        pdf = os.path.join(self.pictures, "варианты.pdf")
        for role, name, text in (("spin button", "Вариантов", "3"), ("spin button", "Число для перемешивания", "7"),
                                 ("text", "Файл PDF", pdf)):
            field = d.find(role, name, root=dialog)
            d.type_into(field, text)
            d.expect_text(field, text)
        d.screenshot("print-dialog")
        d.press("Напечатать", root=dialog)
        d.wait_for(lambda: os.path.exists(opened_log), 20, "the PDF to be written and opened")
        check = Check("the test on paper")
        with open(opened_log, encoding="utf-8") as f:
            check.eq("opened", f.read().strip(), pdf)
        window_text = pdf_text(pdf)
        check.true("the PDF", "Ключ, вариант 3" in window_text, "lacks the third key:\n" + window_text)
        tool = self.args.files_tool
        if tool:
            again = os.path.join(self.pictures, "again.pdf")
            r = subprocess.run(
                [tool, "print", self.work, "bio_1.txt", "--variants", "3", "--seed", "7", "-o", again],
                input=(ACCESS_PASSWORD + "\n").encode("utf-8"), capture_output=True,
            )
            check.eq("lumrada-files print: exit status", r.returncode, 0)
            check.eq("the same text from lumrada-files print", pdf_text(again), window_text)
        check.done()
        self.exit_program(None)  # the grade page was not passed: no settings are written


def pdf_text(path):
    """The text of a PDF as pdftotext (Debian's poppler-utils) reads it."""
    return subprocess.run(["pdftotext", path, "-"], capture_output=True, check=True).stdout.decode("utf-8")


# A run of its own folders: what screen readers get (atspi_accessibility.py).
from atspi_accessibility import run_accessibility  # noqa: E402

Runs.run_accessibility = run_accessibility

RUNS = ["create", "edit", "print", "wrong_password", "gate_attempt", "accessibility"]


def main(runs_class=None, run_names=None, description=None):
    """Runs the named runs of runs_class (default: the runs of this file) in order."""
    runs_class = runs_class or Runs
    names = run_names or RUNS
    p = argparse.ArgumentParser(description=description or __doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    for name in ("exe", "decode", "work", "config", "pictures", "artefacts"):
        p.add_argument("--" + name, required=True)
    p.add_argument("--files-tool", default=os.environ.get("LUMRADA_E2E_FILES_TOOL", ""),
                   help="the lumrada-files command, for a second reading of the folder (optional)")
    p.add_argument("runs", nargs="*", help="the runs, in order (default: %s)" % " ".join(names))
    args = p.parse_args()
    for name in args.runs:
        if name not in names:
            p.error("unknown run %r (runs: %s)" % (name, ", ".join(names)))
    runs = runs_class(args)
    failed = False
    for name in args.runs or names:
        started = time.monotonic()
        log("run %s" % name)
        try:
            getattr(runs, "run_" + name)()
            log("run %s passed in %.1f s" % (name, time.monotonic() - started))
        except Exception as e:  # report, keep a picture of the screen, and stop: later runs need this one
            failed = True
            log("run %s FAILED after %.1f s:\n%s" % (name, time.monotonic() - started, e))
            try:
                runs.d.screenshot("failure-" + name)
            except Exception:
                pass
            break
        finally:
            runs.d.stop()
    # Controls without an accessible name are reported, not failed on: see accessibility.txt.
    report = os.path.join(args.artefacts, "accessibility.txt")
    with open(report, "w", encoding="utf-8") as f:
        for line, shot in sorted(runs.unnamed.items()):
            f.write("%s (first seen in %s)\n" % (line, shot))
    for line, shot in sorted(runs.unnamed.items()):
        log("warning: %s (first seen in %s)" % (line, shot))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
