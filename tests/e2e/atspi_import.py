"""Questions of another test brought into a new file in the window, driven through the accessibility
tree:

  import   another test is made beside the working folder: a question file with a picture and a
           damaged one. First start in an empty folder: creation mode, a title, two grade levels, one
           question typed; on the question page of question 2 "x² − 4 ≤ 0" typed and "H₂SO₄" set
           through accessibility come in as "x^2 - 4 <= 0" and "H2SO4"; then "Импорт вопросов…", the file chooser
           given the other test's bio_0.txt, the import dialog read (three questions checked, their
           right answers said, the damaged file and the missing picture reported) and "Добавить
           отмеченные"; the picture there is copied under the next free name. The first imported question is on the
           answer page as question 2; Назад and Дальше walk the imported questions; the file is
           finished. The decoded question file holds the typed question and the three imported
           ones, in this order. Then the second file is made from a Word document: "Импорт
           вопросов…" given a .docx whose right answers are bold, its four questions listed with
           their right answers, added, two of them walked with Назад and Дальше, the file finished
           as bio_2.txt and the program left; bio_2.txt holds the document's questions.

Run by run_atspi.sh (with LUMRADA_E2E_RUNS_SCRIPT pointing here).
"""

import os
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import DriverError, log, name_of, role_of, text_of, walk  # noqa: E402
from atspi_runs import ACCESS_PASSWORD, ALL_FILES_DONE, Check, Runs, main, q  # noqa: E402

TITLE = "Животные"
LEVELS = ["Зачтено", "Не зачтено"]
TYPED = q("Кто откладывает яйца?", [("Курица", 1), ("Корова", 0)])
OTHER_PICTURE = "3_ris.jpg"
IMPORTED = [
    q("Какой газ нужен для дыхания?", [("Кислород", 10), ("Азот", 0), ("Гелий", 0)]),
    q("Кто изображён на рисунке?", [("Медуза", 0), ("Кит", 10)], OTHER_PICTURE),
    q("Что покрывает тело рыбы?", [("Чешуя", 10), ("Перья", 0)], "7_ris.jpg"),
]
OTHER_SETTINGS = ["Другой тест", "4", "$00FFFF2B", "000000FF", "$00BBFFFF", "*", "1", "Описание", ".", "2",
                  "Да", "*", "60", "*", "Нет", "*", "0", "*", ".", "jes", "0", "."]
WORD_DOCUMENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "import",
                             "bold_answers.docx")
FROM_WORD = [
    q("Самая крупная железа человека —", [("печень", 10), ("поджелудочная железа", 0), ("щитовидная железа", 0)]),
    q("Кровь переносит кислород благодаря", [("лейкоцитам", 0), ("эритроцитам", 10), ("тромбоцитам", 0)]),
    q("Хлорофилл находится в", [("хлоропластах", 10), ("митохондриях", 0), ("ядре", 0)]),
    q("Первыми сушу заселили", [("псилофиты", 10), ("мхи", 0), ("папоротники", 0)]),
]
PICTURES_NOT_WRITTEN = "Вопросы добавлены, но рисунки этих вопросов не удалось записать"


class ImportRuns(Runs):
    def other_test(self):
        """Another test's folder beside the working folder: bio_1.txt with the imported questions
        (the second with its picture there, the third naming one that is missing) and a damaged
        cio_1.txt."""
        other = os.path.join(self.pictures, "other-test")
        os.makedirs(other, exist_ok=True)
        subprocess.run(["convert", "-size", "160x120", "radial-gradient:#80c0f0-#204080",
                        os.path.join(other, OTHER_PICTURE)], check=True)
        self.encode(os.path.join(other, "bio_1.txt"), self.question_lines(IMPORTED))
        self.encode(os.path.join(other, "cio_1.txt"), ["^", "damaged"])
        self.encode(os.path.join(other, "bio_0.txt"), OTHER_SETTINGS)
        return os.path.join(other, "bio_0.txt")

    def encode(self, path, lines):
        subprocess.run([self.args.decode, "--encode", path], input="\n".join(lines).encode("utf-8"), check=True)

    def expect_shown(self, question, number, file_no=1):
        d = self.d
        self.expect_caption("Создание текстового файла № %d. Номер редактируемого вопроса -  %d" % (file_no, number))
        d.expect_text(d.find("text", "Вопрос"), question["text"])
        for i, (answer, _) in enumerate(question["answers"], start=1):
            d.expect_text(d.find("text", "Ответ %d" % i), answer)

    def choose_source(self, source):
        d = self.d
        d.press("Импорт вопросов…")
        chooser = d.window("Выберите файл с вопросами", timeout=10)
        d.type_into(d.find("text", "Имя файла:", root=chooser), source)
        d.key("Return")
        return d.window("Импорт вопросов", timeout=10)

    def check_listed(self, dialog, questions, what):
        boxes = [a for a in walk(dialog) if role_of(a) == "check box"]
        check = Check(what)
        check.eq("questions listed", len(boxes), len(questions))
        for k, (box, question) in enumerate(zip(boxes, questions), start=1):
            check.eq("question %d" % k, name_of(box), "%d. %s" % (k, question["text"]))
            said = box.description or ""
            for answer, points in question["answers"]:
                spoken = ("верный ответ: %s, баллов: %d" % (answer, points)) if points else ("ответ: " + answer)
                check.true("answer of question %d" % k, spoken in said, "%r lacks %r" % (said, spoken))
            check.true("question %d checked" % k, box.getState().contains(pyatspi.STATE_CHECKED), "not checked")
        check.done()

    def import_word_document(self):
        """On the question page of file 2: the document's questions come in and the file is finished."""
        d = self.d
        document = os.path.join(self.pictures, "Тест по биологии.docx")
        with open(WORD_DOCUMENT, "rb") as src, open(document, "wb") as out:
            out.write(src.read())
        dialog = self.choose_source(document)
        self.check_listed(dialog, FROM_WORD, "import of a Word document")
        d.screenshot("import-word-dialog")
        d.press("Добавить отмеченные", root=dialog)
        d.wait_for(lambda: dialog not in d.windows(), 5, "the import dialog to close")
        self.expect_shown(FROM_WORD[0], 1, 2)
        d.press("Дальше")
        self.expect_shown(FROM_WORD[1], 2, 2)
        d.press("Назад")
        self.expect_shown(FROM_WORD[0], 1, 2)
        for _ in FROM_WORD:
            d.press("Дальше")
        # The question page of a file beyond those planned asks again, as it does for every new one.
        d.answer(ALL_FILES_DONE, "OK")
        self.expect_caption("Создание текстового файла № 2. Номер вводимого вопроса -  5")
        d.press("Закончить создание файла")
        d.answer("Вы  уверены, что хотите закончить создание этого текстового файла? ", "OK")
        d.answer("Успешно создан текстовый файл с именем:  " + os.path.join(self.work, "bio_2.txt"), "OK")
        d.answer(ALL_FILES_DONE, "Нет")
        d.find("text", "Ввести вопрос")

    def run_import(self):
        d = self.d
        d.start("import")
        self.password("Задайте пароль и нажмите ENTER", ACCESS_PASSWORD, None)
        self.password("Повторите ввод и нажмите ENTER", ACCESS_PASSWORD, None)
        d.wait_for(lambda: not any(d.windows_named("Пароль")), 5, "the password dialog to close")
        source = self.other_test()
        d.click(d.find("radio button", "создание новых файлов"))
        d.press("Дальше")
        self.type_field("text", "Название программы", TITLE)
        d.press("Дальше")
        for i, name in enumerate(LEVELS, start=1):
            self.type_field("text", "Оценка %d" % i, name)
        d.press("Дальше")
        d.answer(ALL_FILES_DONE, "OK")
        self.enter_question(TYPED, "Создание текстового файла № 1. Номер вводимого вопроса -  1")
        d.press("Дальше")
        # Characters the files cannot hold, typed and set through accessibility, come in in their
        # plain forms, and the field says so.
        memo = d.find("text", "Ввести вопрос")
        d.type_expecting(memo, "x² − 4 ≤ 0", "x^2 - 4 <= 0")
        d.screenshot("plain-forms-notice")
        d.set_text(memo, "H₂SO₄")
        d.expect_text(memo, "H2SO4")
        d.type_into(memo, "")
        d.expect_text(memo, "")
        d.screenshot("import-button")

        dialog = self.choose_source(source)
        self.check_listed(dialog, IMPORTED, "import dialog")
        check = Check("import dialog")
        labels = [text_of(a) or "" for a in walk(dialog) if role_of(a) == "label"]
        check.true("room", any("поместится ещё 99" in t for t in labels), "the dialog does not say how many fit")
        check.done()
        report = text_of(d.find("text", "Пропущено и изменено при чтении", root=dialog)) or ""
        check = Check("import report")
        check.true("damaged file", "cio_1.txt" in report, "says %r" % report)
        check.true("missing picture", "рисунка «7_ris.jpg» нет в папке теста" in report, "says %r" % report)
        check.done()
        d.screenshot("import-dialog")
        d.press("Добавить отмеченные", root=dialog)
        d.wait_for(lambda: dialog not in d.windows(), 5, "the import dialog to close")
        # The picture comes as the next free name of this folder, or, where it cannot be written,
        # the window says so and the question comes without it.
        written = IMPORTED[1]["picture"] = "0_ris.jpg"
        IMPORTED[2]["picture"] = ""
        try:
            box, text, _ = d.alert(3)
        except DriverError:
            box = None
        if box is not None:
            if not text.startswith(PICTURES_NOT_WRITTEN):
                raise DriverError("after the import the window says %r" % text)
            log("the picture could not be written: " + text.replace("\n", " "))
            d.do_action(d.find("push button", "OK", root=box), "Press")
            IMPORTED[1]["picture"] = ""
        else:
            d.wait_for(lambda: os.path.exists(os.path.join(self.work, written)), 5, "the copied picture")

        # The first imported question is question 2; Дальше and Назад walk the imported ones.
        self.expect_shown(IMPORTED[0], 2)
        d.screenshot("import-first-shown")
        d.press("Дальше")
        self.expect_shown(IMPORTED[1], 3)
        d.press("Назад")
        self.expect_shown(IMPORTED[0], 2)
        d.press("Дальше")
        d.press("Дальше")
        self.expect_shown(IMPORTED[2], 4)
        d.press("Дальше")
        d.find("text", "Ввести вопрос")
        self.expect_caption("Создание текстового файла № 1. Номер вводимого вопроса -  5")

        d.press("Закончить создание файла")
        d.answer("Вы  уверены, что хотите закончить создание этого текстового файла? ", "OK")
        d.answer("Успешно создан текстовый файл с именем:  " + os.path.join(self.work, "bio_1.txt"), "OK")
        d.answer(ALL_FILES_DONE, "Нет")
        d.find("text", "Ввести вопрос")
        self.import_word_document()
        self.exit_program("Успешно создан файл с именем: bio_0.txt ,который содержит общие установки теста.")

        check = Check("after the import")
        self.check_folder(check, ["bio_0.txt", "bio_1.txt", "bio_2.txt"] + ([written] if IMPORTED[1]["picture"] else []))
        self.compare_questions(check, "bio_1.txt", [TYPED] + IMPORTED)
        self.compare_questions(check, "bio_2.txt", FROM_WORD)
        check.done()
        log("imported %d questions" % len(IMPORTED))


if __name__ == "__main__":
    sys.exit(main(ImportRuns, ["import"], __doc__))
