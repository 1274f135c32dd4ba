"""A creation run of Лумрада with the keyboard alone, under the screen reader Orca (see run_orca.sh).

Every key is a real key of the X server (xdotool): the access password chosen and repeated, the
instructions read line by line, the appearance page (title, entry password, icon chosen from the
strip), two grade levels, two questions with their answers, the file finished, the program left.
After each key that moves the focus, what Orca said since the key must name the control that has the
focus now (read from the accessibility tree); entering a page must say the page's name, a changed
caption must be said, and the typed passwords must be heard only as mask characters.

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
        focused control while a message box is open)."""
        windows = self.d.windows()
        windows.sort(key=lambda w: 0 if role_of(w) != "frame" else 1)
        for w in windows:
            for a in [w] + list(walk(w)):
                try:
                    if a.getState().contains(pyatspi.STATE_FOCUSED):
                        return a
                except Exception:
                    continue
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
            if any(h.startswith(name + " push button") for h in heard) and (role in (None, "push button")):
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
        self.act("Enter", keys=["Return"], expect=["Лумрада"])
        d.wait_for(lambda: not d.windows_named("Пароль"), 5, "the password dialog to close")

        self.page_entered("Инструкции")
        self.tab_to("Инструкция", expect_on_entry=["Для создания правильно работающей тестовой программы"])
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


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    for name in ("exe", "work", "artefacts", "orca-log", "wav"):
        p.add_argument("--" + name, required=True)
    args = p.parse_args()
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
