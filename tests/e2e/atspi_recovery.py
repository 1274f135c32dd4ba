"""A whole run of Лумрада that is killed and comes back, driven through the accessibility tree:

  recovery   first start in an empty folder: creation mode, a title, two grade levels, three
             questions stored with "Дальше", a fourth one typed on the question page (its text and
             number of answers) and nothing pressed; the process is killed with SIGKILL as soon as
             the recovery journal holds what was typed. Nothing is in the working folder then.
             Second start: the right password, the offer of the unsaved work, "Да"; the window is
             back on the question page of question 4 with the typed text and number; its answers
             are entered and stored, the file is finished and the program left as usual. The
             decoded question file holds exactly the four questions, the recovery journal is gone,
             and it never was in the working folder.

Run by run_atspi.sh (with LUMRADA_E2E_RUNS_SCRIPT pointing here), which provides the X server, the
buses and the temporary folders, the state folder of the journals among them.
"""

import os
import re
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import DriverError, is_showing, log  # noqa: E402
from atspi_runs import ACCESS_PASSWORD, ALL_FILES_DONE, Check, Runs, main, q  # noqa: E402

TITLE = "Строение клетки"
LEVELS = ["Зачтено", "Не зачтено"]
QUESTIONS = [
    q("Что хранит наследственную информацию?", [("Ядро", 1), ("Вакуоль", 0)]),
    q("Где идёт фотосинтез?", [("В хлоропластах", 2), ("В ядре", 0), ("В лизосомах", 0)]),
    q("Какие органоиды есть у животной клетки?", [("Митохондрии", 1), ("Рибосомы", 1), ("Хлоропласты", 0)]),
]
# Typed, not stored, when the process is killed.
TYPED = q("Чем покрыта клетка снаружи?", [("Мембраной", 1), ("Хитином", 0)])
OFFER = re.compile(
    r"^Найдена несохранённая работа от \d\d\.\d\d\.\d{4} \d\d:\d\d: файл № 1, вопросов: 3; установки теста\. "
    r"Восстановить\?$"
)


class RecoveryRuns(Runs):
    def journals(self):
        """Name -> bytes of the recovery journals in the state folder."""
        folder = os.path.join(os.environ["XDG_STATE_HOME"], "lumrada")
        if not os.path.isdir(folder):
            return {}
        out = {}
        for name in os.listdir(folder):
            if name.endswith(".lock"):  # the lock of a window that is (or was, until killed) open
                continue
            with open(os.path.join(folder, name), "rb") as f:
                out[name] = f.read()
        return out

    def run_recovery(self):
        d = self.d
        d.start("recovery-typed")
        self.password("Задайте пароль и нажмите ENTER", ACCESS_PASSWORD, None)
        self.password("Повторите ввод и нажмите ENTER", ACCESS_PASSWORD, None)
        d.wait_for(lambda: not any(d.windows_named("Пароль")), 5, "the password dialog to close")
        d.click(d.find("radio button", "создание новых файлов"))
        d.press("Дальше")
        self.type_field("text", "Название программы", TITLE)
        d.press("Дальше")
        d.expect_focus(d.find("text", "Оценка 1"))
        for i, name in enumerate(LEVELS, start=1):
            self.type_field("text", "Оценка %d" % i, name)
        d.press("Дальше")
        # One file planned and the first one begun: OK plans a second one, so the box goes.
        d.answer(ALL_FILES_DONE, "OK")
        for k, question in enumerate(QUESTIONS, start=1):
            self.enter_question(question, "Создание текстового файла № 1. Номер вводимого вопроса -  %d" % k)
            d.press("Дальше")
        d.find("text", "Ввести вопрос")
        self.expect_caption("Создание текстового файла № 1. Номер вводимого вопроса -  4")
        self.type_field("spin button", "Количество альтернативных ответов", str(len(TYPED["answers"])))
        self.type_field("text", "Ввести вопрос", TYPED["text"])
        d.screenshot("recovery-before-kill")

        # The journal follows typing within a second of the last key (the text, typed last);
        # nothing has been pressed since the third question was stored.
        typed = TYPED["text"].encode("cp1251")
        d.wait_for(lambda: any(typed in b for b in self.journals().values()), 10, "the typed question in the journal")
        pid = d.proc.pid
        os.kill(pid, signal.SIGKILL)
        d.proc.wait(5)
        log("killed process %d with SIGKILL" % pid)
        d.stop()
        check = Check("after the kill")
        check.eq("files in the working folder", sorted(os.listdir(self.work)), [])
        check.eq("journals", len(self.journals()), 1)
        check.done()

        d.start("recovery-restored")
        self.password("Введите пароль и нажмите ENTER", ACCESS_PASSWORD, None)
        box, text, buttons = d.alert(10)
        if not OFFER.match(text):
            raise DriverError("the offer says %r (buttons %s)" % (text, buttons))
        d.screenshot("recovery-offer")
        d.do_action(d.find("push button", "Да", root=box), "Press")
        d.wait_for(lambda: box not in d.windows() or not is_showing(box), 5, "the offer to close")
        d.find("text", "Ввести вопрос")
        self.expect_caption("Создание текстового файла № 1. Номер вводимого вопроса -  4")
        d.expect_text(d.find("text", "Ввести вопрос"), TYPED["text"])
        d.expect_text(d.find("spin button", "Количество альтернативных ответов"), str(len(TYPED["answers"])))
        d.screenshot("recovery-restored")
        check = Check("restored window")
        check.eq("files in the working folder", sorted(os.listdir(self.work)), [])
        check.done()

        # The typed question goes on as if nothing had happened: its answers, then "Дальше".
        d.press("Ввод")
        d.expect_text(d.find("text", "Вопрос"), TYPED["text"])
        # (The window got no keyboard focus back from the offer without a window manager: each
        # field is clicked into.)
        for i, (answer, points) in enumerate(TYPED["answers"], start=1):
            self.type_field("text", "Ответ %d" % i, answer)
            self.type_field("spin button", "Баллы %d" % i, str(points))
        d.press("Дальше")
        d.find("text", "Ввести вопрос")
        self.expect_caption("Создание текстового файла № 1. Номер вводимого вопроса -  5")

        d.press("Закончить создание файла")
        d.answer("Вы  уверены, что хотите закончить создание этого текстового файла? ", "OK")
        d.answer("Успешно создан текстовый файл с именем:  " + os.path.join(self.work, "bio_1.txt"), "OK")
        # The second planned file begins; its question 1 asks about the plan again.
        d.answer(ALL_FILES_DONE, "Нет")
        d.find("text", "Ввести вопрос")
        self.exit_program("Успешно создан файл с именем: bio_0.txt ,который содержит общие установки теста.")

        check = Check("after the restored run")
        self.check_folder(check, ["bio_0.txt", "bio_1.txt"])
        self.compare_questions(check, "bio_1.txt", QUESTIONS + [TYPED])
        check.eq("bio_0.txt: title", self.decode("bio_0.txt")[0], TITLE)
        check.eq("journals left", sorted(self.journals()), [])
        check.done()


if __name__ == "__main__":
    sys.exit(main(RecoveryRuns, ["recovery"], __doc__))
