"""A creation run and an editing run of Лумрада with the keyboard alone, under the screen reader Orca
(see run_orca.sh), in Russian.

Every key is a real key of the X server (xdotool). The creation run: the access password chosen and
repeated, the instructions read line by line, the About box, the appearance page (the colour dialog's basic
colours, title, entry password, icon chosen from the strip), two grade levels, a picture for the first one chosen in the
picture dialog by typing its name with the completer's list open and Enter, then copied, two
questions with their answers, a stored question shown again, the file finished, the program left.
The editing run: the password, the catalogue, the grade levels, the stored questions read, the new
question after them, the program left.

After each key that moves the focus, what Orca said since the key must name the control that has the
focus now (read from the accessibility tree); entering a page must say the page's name, a changed
caption must be said, a stored text must be read whole, and the typed passwords must be heard only as
mask characters. Every utterance must be asked for in the Russian voice.

What Orca said is written, page by page and key by key, to ARTEFACTS/orca-speech.txt. Run by
Debian's /usr/bin/python3 inside the session that run_orca.sh sets up.
"""

import argparse
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import Driver, DriverError, log, name_of, role_of, text_of, walk, xdotool  # noqa: E402

import pyatspi  # noqa: E402

ACCESS_PASSWORD = "Сова7"
ENTRY_PASSWORD = "Ключ7"
TITLE = "Клетка"
LEVELS = [("Зачтено", "Молодец", "60"), ("Незачтено", "Повторите тему", "1")]
QUESTIONS = [
    ("Что хранит наследственную информацию?", [("Ядро", "2"), ("Рибосома", "0")]),
    ("Где идёт фотосинтез?", [("В хлоропластах", "1"), ("В ядре", "0")]),
]
CAPTION = "Создание текстового файла № 1. Номер вводимого вопроса -  %d"

PICTURE = "kletka.png"
EDIT_CAPTION = "Редактирование текстового файла:   bio_1.txt   Номер редактируемого вопроса -  %d"
NEW_IN_EDIT = "Редактирование текстового файла:  bio_1.txt    Номер вводимого вопроса -  %d"
# A message box's button, as Orca says it.
BUTTON = " нажимаемая кнопка"

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'\s?(?:\{|\n)", re.S)


def squeeze(text):
    return " ".join(text.split())


class Orca:
    """What Orca has said so far, read from its debug log."""

    def __init__(self, path):
        self.path = path

    def said(self):
        with open(self.path, encoding="utf-8", errors="replace") as f:
            return [m.group(1) for m in SPEECH.finditer(f.read())]


class Walk:
    def __init__(self, args):
        self.d = Driver(args.exe, args.work, args.artefacts)
        self.orca = Orca(args.orca_log)
        self.transcript = []  # (page, action, utterances)
        self.failures = []
        self.page = "?"
        self.args = args

    # --- the focus, as the accessibility tree tells it ---

    def focused(self):
        """The control with the keyboard focus, in the active window first (the main window keeps its
        focused control while a message box is open); of a focused list, its focused item."""
        windows = self.d.windows()
        windows.sort(key=lambda w: 0 if role_of(w) != "frame" else 1)
        for w in windows:
            found = None
            for a in [w] + list(walk(w)):
                try:
                    if a.getState().contains(pyatspi.STATE_FOCUSED):
                        if found is not None and role_of(found) != "list":
                            break
                        found = a
                except Exception:
                    continue
            if found is not None:
                return found
        return None

    @staticmethod
    def has_state(acc, state):
        try:
            return acc.getState().contains(state)
        except Exception:
            return False

    @staticmethod
    def spoken_names(acc):
        """What may stand for the control in speech: its name, or the text of a label tied to it."""
        names = [name_of(acc)]
        try:
            for r in acc.getRelationSet():
                if r.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                    names += [name_of(r.getTarget(i)) for i in range(r.getNTargets())]
        except Exception:
            pass
        return [n for n in names if n]

    def focus_key(self, acc):
        if acc is None:
            return None
        try:
            e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return (role_of(acc), name_of(acc), e.x, e.y, e.width, e.height)
        except Exception:
            return (role_of(acc), name_of(acc))

    # --- acting and listening ---

    def act(self, action, keys=None, text=None, expect=(), forbid=(), moves_focus=True, settle=0.3):
        """Presses keys (or types text), waits for the focus to settle and for Orca to say what is
        expected; records what was said. expect: strings Orca must say; the focused control's name is
        expected too when the focus moved."""
        d = self.d
        before = self.focus_key(self.focused())
        mark = len(self.orca.said())
        if keys:
            xdotool("key", "--delay", "40", *keys)
        if text:
            xdotool("type", "--delay", "40", "--", text)
        deadline = time.monotonic() + 6
        focus = None
        while time.monotonic() < deadline:
            focus = self.focused()
            if not moves_focus or self.focus_key(focus) != before:
                break
            time.sleep(0.05)
        # Each wanted item is a list of alternatives; one of them must be said.
        wanted = [[w] for w in expect]
        if moves_focus and focus is not None and self.spoken_names(focus):
            wanted.append(self.spoken_names(focus))
        # Orca speaks a moment after the event; wait for what is wanted, then a little for the rest.
        heard = []
        while True:
            heard = self.orca.said()[mark:]
            joined = squeeze(" ".join(heard))
            missing = [w for w in wanted if not any(squeeze(a) in joined for a in w)]
            if not missing or time.monotonic() > deadline:
                break
            time.sleep(0.05)
        time.sleep(settle)
        heard = self.orca.said()[mark:]
        joined = squeeze(" ".join(heard))
        where = "%s: %s" % (self.page, action)
        for w in wanted:
            if not any(squeeze(a) in joined for a in w):
                self.failures.append("%s: Orca did not say %r (said %r)" % (where, " or ".join(w), heard))
        # A hidden character is heard as its key's echo (an utterance of its own) or inside a word.
        for w in forbid:
            if any(h.strip() == w for h in heard) or any(self.typed_word_heard(h, forbid) for h in heard):
                self.failures.append("%s: Orca said %r (said %r)" % (where, w, heard))
                break
        self.transcript.append((self.page, action, heard))
        log("%s -> %s" % (where, " | ".join(heard)))
        return focus

    @staticmethod
    def typed_word_heard(utterance, letters):
        """Three typed characters in a row inside what was said."""
        typed = "".join(letters)
        return len(typed) > 2 and any(typed[i:i + 3] in utterance for i in range(len(typed) - 2))

    def tab_to(self, name, role=None, limit=60, expect_on_entry=()):
        """Tab until the control named name has the focus; every control passed must be named."""
        pending = list(expect_on_entry)
        for _ in range(limit):
            focus = self.focused()
            if focus is not None and name_of(focus) == name and (role is None or role_of(focus) == role):
                for p in pending:
                    self.failures.append("%s: Orca did not say %r on the way to %r" % (self.page, p, name))
                return focus
            mark = len(self.transcript)
            focus = self.act("Tab", keys=["Tab"])
            heard = self.transcript[mark][2]
            said = squeeze(" ".join(heard))
            pending = [p for p in pending if squeeze(p) not in said]
            # Inside a message box the tree may not tell the focus; what Orca said does.
            if any(h.startswith(name + BUTTON) for h in heard) and (role in (None, "push button")):
                for p in pending:
                    self.failures.append("%s: Orca did not say %r on the way to %r" % (self.page, p, name))
                return focus
        raise DriverError("%s: %r not reached with %d Tabs" % (self.page, name, limit))

    def expect_focus(self, name):
        focus = self.focused()
        if focus is None or name_of(focus) != name:
            self.failures.append("%s: the focus is on %r, expected %r" % (self.page, name_of(focus) if focus else None, name))

    def enter_text(self, name, text, forbid=()):
        """Types into the focused field (its text selected first), checking what Orca echoes."""
        self.expect_focus(name)
        self.act("ctrl+a", keys=["ctrl+a"], moves_focus=False, settle=0.2)
        self.act("types %r" % (text if not forbid else "*" * len(text)), text=text, moves_focus=False,
                 forbid=forbid)

    def page_entered(self, page, expect_caption=None):
        self.page = page
        self.d.screenshot("orca-" + re.sub(r"\W+", "-", page.lower()).strip("-"))
        if expect_caption:
            main = self.d.main_window()
            if name_of(main) != expect_caption:
                self.failures.append("%s: the caption is %r, expected %r" % (page, name_of(main), expect_caption))

    # --- the run ---

    def run(self):
        d = self.d
        mark = len(self.orca.said())
        d.start("orca")
        dialog = d.window("Пароль", timeout=15)
        self.page = "Пароль"
        prompt = d.find("label", root=dialog)
        first = text_of(prompt)
        self.wait_said(mark, ["Пароль", first], "the password dialog")
        letters = [c for c in ACCESS_PASSWORD]
        self.act("types the password", text=ACCESS_PASSWORD, moves_focus=False, forbid=letters)
        mark = len(self.orca.said())
        xdotool("key", "Return")
        d.wait_for(lambda: text_of(prompt) != first, 5, "the second prompt")
        self.wait_said(mark, [text_of(prompt)], "the second prompt")
        self.act("types the password again", text=ACCESS_PASSWORD, moves_focus=False, forbid=letters)
        # The focus goes to the page's first control, the instructions.
        self.act("Enter", keys=["Return"], expect=["Лумрада", "Для создания правильно работающей тестовой программы"])
        d.wait_for(lambda: not d.windows_named("Пароль"), 5, "the password dialog to close")

        self.page_entered("Инструкции")
        self.expect_focus("Инструкция")
        self.act("Down", keys=["Down"], moves_focus=False, expect=["1. необходимо, чтобы программа"])
        self.act("Down", keys=["Down"], moves_focus=False, expect=["2. необходимо по порядку"])
        self.tab_to("создание новых файлов", expect_on_entry=["Файлы"])
        self.act("Space", keys=["space"], moves_focus=False)
        self.tab_to("О программе")
        self.act("Enter", keys=["Return"], expect=["Выход"])
        self.act("Enter", keys=["Return"], expect=["О программе"])  # "Выход" of the About box has the focus
        self.tab_to("Дальше")
        self.act("Enter", keys=["Return"], moves_focus=False)

        self.page_entered("Общий вид программы")
        self.tab_to("Основной цвет программы", expect_on_entry=["ОБЩИЙ  ВИД  ПРОГРАММЫ"])
        self.tab_to("Выбрать основной цвет")
        self.colour_dialog()
        self.tab_to("Название программы")
        self.enter_text("Название программы", TITLE)
        self.tab_to("Пароль для входа в программу")
        self.enter_text("Пароль для входа в программу", ENTRY_PASSWORD, forbid=[c for c in ENTRY_PASSWORD])
        self.tab_to("Выбрать иконку")
        self.act("Enter", keys=["Return"], moves_focus=False)
        self.act("Tab", keys=["Tab"], expect=["яблоко"])
        for _ in range(4):
            self.act("Tab", keys=["Tab"])
        self.expect_focus("Иконка 4")
        self.act("Enter", keys=["Return"], expect=["колба"])
        self.expect_focus("Иконка программы")
        self.tab_to("Количество текстовых файлов")
        self.tab_to("Уровень оценок", expect_on_entry=["УРОВЕНЬ ОЦЕНОК"])
        self.tab_to("Дальше")
        self.act("Enter", keys=["Return"], expect=["Уровни оценок", "Оценка 1"])

        self.page_entered("Уровни оценок")
        for i, (grade, message, percent) in enumerate(LEVELS, start=1):
            self.enter_text("Оценка %d" % i, grade)
            self.act("Enter", keys=["Return"])
            self.enter_text("Сообщение %d" % i, message)
            self.act("Enter", keys=["Return"])
            self.enter_text("Процент ответов %d" % i, percent)
            if i < len(LEVELS):
                self.act("Enter", keys=["Return"])
        self.picture_for_grade_1()
        self.tab_to("Дальше")
        # One file planned, and this is it: the program asks whether more will be made; No.
        self.act("Enter", keys=["Return"], expect=["Все файлы, которые Вы планировали, созданы."])
        self.tab_to("Нет")
        self.act("Enter", keys=["Return"], expect=[CAPTION % 1, "Ввод вопроса", "Ввести вопрос"])

        for k, (question, answers) in enumerate(QUESTIONS, start=1):
            self.page_entered("Вопрос %d" % k, expect_caption=CAPTION % k)
            self.expect_focus("Ввести вопрос")
            self.enter_text("Ввести вопрос", question)
            self.tab_to("Количество альтернативных ответов")
            self.enter_text("Количество альтернативных ответов", str(len(answers)))
            self.tab_to("Ввод")
            self.act("Enter", keys=["Return"], expect=["Ввод ответов", "Ответ 1"])
            self.page_entered("Ответы на вопрос %d" % k)
            for i, (answer, points) in enumerate(answers, start=1):
                self.enter_text("Ответ %d" % i, answer)
                self.act("Enter", keys=["Return"])
                self.enter_text("Баллы %d" % i, points)
                if i < len(answers):
                    self.act("Enter", keys=["Return"])
            self.tab_to("Дальше")
            # In the last planned file the program asks before every new question; No goes on.
            self.act("Enter", keys=["Return"], expect=["Все файлы, которые Вы планировали, созданы."])
            self.tab_to("Нет")
            self.act("Enter", keys=["Return"], expect=[CAPTION % (k + 1), "Ввести вопрос"])

        # Back to stored question 2, then 1: each is said with its text, its answers read whole.
        self.page_entered("Сохранённые вопросы")
        self.tab_to("Назад")
        self.act("Enter", keys=["Return"], moves_focus=False,
                 expect=["Номер редактируемого вопроса -  2", QUESTIONS[1][0], "Ответов: 2"])
        self.act("Enter", keys=["Return"], moves_focus=False,
                 expect=["Номер редактируемого вопроса -  1", QUESTIONS[0][0], "Ответов: 2"])
        self.tab_to("Ответ 1", expect_on_entry=[QUESTIONS[0][1][0][0]])
        self.whole_word_heard(QUESTIONS[0][1][0][0])
        self.tab_to("Дальше")
        self.act("Enter", keys=["Return"], expect=["Номер редактируемого вопроса -  2", QUESTIONS[1][0]])
        # A stored question shown puts the focus on its first answer; Next again to the new question.
        self.tab_to("Дальше")
        self.act("Enter", keys=["Return"], expect=["Все файлы, которые Вы планировали, созданы."])
        self.tab_to("Нет")
        self.act("Enter", keys=["Return"], expect=[CAPTION % 3, "Ввести вопрос"])

        self.page_entered("Конец файла", expect_caption=CAPTION % 3)
        self.tab_to("Закончить создание файла")
        self.act("Enter", keys=["Return"], expect=["Вы  уверены, что хотите закончить создание этого текстового файла?"])
        self.act("Enter", keys=["Return"], expect=["Успешно создан текстовый файл с именем:"])
        self.act("Enter", keys=["Return"], expect=["Все файлы, которые Вы планировали, созданы."])
        self.tab_to("Нет")
        self.act("Enter", keys=["Return"])

        self.page_entered("Выход")
        self.tab_to("Выход")
        self.act("Enter", keys=["Return"], expect=["Вы  уверены, что хотите покинуть программу?"])
        self.act("Enter", keys=["Return"], expect=["Успешно создан файл с именем: bio_0.txt"])
        mark = len(self.orca.said())
        xdotool("key", "Return")
        status = d.wait_exit(10)
        if status != 0:
            self.failures.append("the program ended with status %s" % status)
        self.transcript.append(("Выход", "Enter", self.orca.said()[mark:]))
        d.stop()
        for name in ("bio_0.txt", "bio_1.txt"):
            if not os.path.exists(os.path.join(self.args.work, name)):
                self.failures.append("%s was not written" % name)
        self.edit_run()

    def picture_for_grade_1(self):
        """The picture dialog of grade level 1: the picture's name typed while the completer's list
        is open, Enter; then the next Tab must be heard, and "Копировать" says what it wrote."""
        d = self.d
        self.tab_to("Выбрать рисунок оценки 1")
        self.act("Enter", keys=["Return"], expect=["Открыть рисунок"])
        self.page = "Открыть рисунок"
        dialog = d.window("Открыть рисунок", timeout=10)
        name_field = self.focused()
        self.act("types the picture's name", text=PICTURE, moves_focus=False, settle=1.0)
        d.screenshot("orca-picture-completer")
        self.act("Enter", keys=["Return"], moves_focus=False, settle=0.5)
        # Where the first Enter only completed the name, the second takes the file.
        if d.windows_named("Открыть рисунок"):
            self.act("Enter", keys=["Return"], moves_focus=False, settle=0.5)
        d.wait_for(lambda: not d.windows_named("Открыть рисунок"), 5, "the picture dialog to close")
        del dialog, name_field
        self.page = "Уровни оценок"
        self.act("Tab after the picture dialog", keys=["Tab"])
        self.tab_to("Копировать")
        self.act("Enter", keys=["Return"], moves_focus=False, expect=["Рисунок скопирован: 0_ris.jpg"])

    def colour_dialog(self):
        """The colour dialog: its grid of basic colours is named and says the cell the arrow moves
        to; Escape closes it and the focus is back on the button."""
        mark = len(self.transcript)
        self.act("Enter", keys=["Return"], expect=["Цвет"])
        self.page = "Цвет"
        # The dialog may open on the grid; otherwise Tab goes to it.
        on_grid = "Основные цвета" in " ".join(self.transcript[mark][2])
        for _ in range(0 if on_grid else 30):
            mark = len(self.transcript)
            self.act("Tab", keys=["Tab"], moves_focus=False, settle=0.2)
            if "Основные цвета" in " ".join(self.transcript[mark][2]):
                break
        else:
            if not on_grid:
                self.failures.append("Цвет: the grid of basic colours was not reached")
        # The dialog opens on white, the last cell; to its left the cell of #55FFFF.
        self.act("Left", keys=["Left"], moves_focus=False, expect=["#55FFFF"])
        self.act("Escape", keys=["Escape"], expect=["Выбрать основной цвет"])
        self.page = "Общий вид программы"

    def whole_word_heard(self, word):
        """The stored text was read whole, not cut short by a character."""
        heard = " ".join(h for _, _, said in self.transcript[-3:] for h in said)
        if not re.search(r"(^|\W)%s(\W|$)" % re.escape(word), heard):
            self.failures.append("%s: %r was not read whole (said %r)" % (self.page, word, heard))

    def edit_run(self):
        """The file just made, edited: the catalogue names its file, the stored questions are said with
        their texts, the new question after them is said."""
        d = self.d
        mark = len(self.orca.said())
        d.start("orca-edit")
        d.window("Пароль", timeout=15)
        self.page = "Пароль (правка)"
        self.wait_said(mark, ["Пароль"], "the password dialog of the editing run")
        self.act("types the password", text=ACCESS_PASSWORD, moves_focus=False, forbid=list(ACCESS_PASSWORD))
        self.act("Enter", keys=["Return"], expect=["Лумрада", "Инструкция"])
        d.wait_for(lambda: not d.windows_named("Пароль"), 5, "the password dialog to close")
        self.page_entered("Инструкции (правка)")
        self.tab_to("создание новых файлов")
        # The arrow goes to the other choice, the space takes it.
        self.act("Down", keys=["Down"])
        self.expect_focus("редактирование созданных")
        self.act("Space", keys=["space"], moves_focus=False, expect=["выбрано"])
        self.tab_to("Дальше")
        self.act("Enter", keys=["Return"], moves_focus=False, expect=["ОБЩИЙ  ВИД  ПРОГРАММЫ", "Выберите редактируемый файл"])
        self.page_entered("Каталог")
        self.tab_to("Название программы")
        self.whole_word_heard(TITLE)
        self.tab_to("bio_1.txt", expect_on_entry=["Выберите редактируемый файл"])
        self.act("Space", keys=["space"], moves_focus=False)
        self.tab_to("Дальше")
        self.act("Enter", keys=["Return"], expect=["Уровни оценок", "Оценка 1", LEVELS[0][0]])
        self.page_entered("Уровни оценок (правка)")
        self.whole_word_heard(LEVELS[0][0])
        self.tab_to("Дальше")
        self.act("Enter", keys=["Return"], expect=[EDIT_CAPTION % 1, QUESTIONS[0][0], "Ответов: 2"])
        self.page_entered("Вопрос 1 (правка)")
        self.expect_focus("Ответ 1")
        self.whole_word_heard(QUESTIONS[0][1][0][0])
        self.tab_to("Дальше")
        self.act("Enter", keys=["Return"], expect=[EDIT_CAPTION % 2, QUESTIONS[1][0]])
        self.tab_to("Дальше")
        self.act("Enter", keys=["Return"], expect=[NEW_IN_EDIT % 3, "Ввести вопрос"])
        self.page_entered("Новый вопрос (правка)", expect_caption=NEW_IN_EDIT % 3)
        self.tab_to("Выход")
        # The exit asks and tells; Enter takes the default answer of each box until the program ends.
        for _ in range(6):
            if not d.running():
                break
            self.act("Enter", keys=["Return"], moves_focus=False, settle=0.5)
        status = d.wait_exit(10)
        if status != 0:
            self.failures.append("the editing run ended with status %s" % status)
        d.stop()

    def check_voices(self):
        """Every utterance was asked for in Russian (the list the speech module keeps)."""
        path = os.path.join(self.args.wav, "voices.txt")
        try:
            with open(path, encoding="utf-8") as f:
                voices = [line.split() for line in f if line.strip()]
        except OSError:
            self.failures.append("the speech module listed no voices")
            return
        other = [v for v in voices if not v or v[0] != "ru"]
        log("%d utterances asked for, %d not in Russian" % (len(voices), len(other)))
        if not voices or other:
            self.failures.append("utterances not in the Russian voice: %d of %d (%r)" % (len(other), len(voices), other[:5]))

    def wait_said(self, mark, wanted, what):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            joined = squeeze(" ".join(self.orca.said()[mark:]))
            if all(squeeze(w) in joined for w in wanted):
                break
            time.sleep(0.05)
        time.sleep(0.5)
        heard = self.orca.said()[mark:]
        joined = squeeze(" ".join(heard))
        for w in wanted:
            if squeeze(w) not in joined:
                self.failures.append("%s: Orca did not say %r (said %r)" % (what, w, heard))
        self.transcript.append((self.page, "shown", heard))

    def write_transcript(self):
        path = os.path.join(self.args.artefacts, "orca-speech.txt")
        with open(path, "w", encoding="utf-8") as f:
            page = None
            for p, action, heard in self.transcript:
                if p != page:
                    f.write("\n== %s ==\n" % p)
                    page = p
                f.write("%s: %s\n" % (action, " | ".join(heard)))
            if self.failures:
                f.write("\n== failures ==\n" + "\n".join(self.failures) + "\n")
        log("what Orca said:", path)


def write_picture(path):
    """A small picture (8 x 8 pixels, PNG) for the picture dialog to find."""
    import struct
    import zlib

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + b"\x30\xa0\x40" * 8 for _ in range(8))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 8, 8, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    for name in ("exe", "work", "artefacts", "orca-log", "wav"):
        p.add_argument("--" + name, required=True)
    args = p.parse_args()
    write_picture(os.path.join(args.work, PICTURE))
    w = Walk(args)
    try:
        w.run()
    except Exception as e:
        w.failures.append("the walk stopped: %s" % e)
        try:
            w.d.screenshot("orca-failure")
        except Exception:
            pass
    finally:
        w.d.stop()
        w.check_voices()
        w.write_transcript()
    wavs = [n for n in os.listdir(args.wav) if n.endswith(".wav")]
    log("%d utterances spoken into WAV files" % len(wavs))
    if not wavs:
        w.failures.append("no speech was synthesised (no WAV file)")
    for f in w.failures:
        log("FAILED:", f)
    return 1 if w.failures else 0


if __name__ == "__main__":
    sys.exit(main())
