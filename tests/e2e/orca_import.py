"""Questions imported in the window with the keyboard alone, under the screen reader Orca (run by
run_orca.sh with LUMRADA_ORCA_WALK pointing here).

A first file with two questions is typed and finished; on the question page of the next file,
"Импорт вопросов…" is reached by Tab right after "Ввод", the file chooser is given the finished
bio_1.txt, and in the import dialog Orca must say the dialog, how many questions fit, the first
question and its right answer, the next question on Down, the check box's change on Space, and the
button that adds them. The imported questions are then on the answer
page as stored questions. What Orca said is written to ARTEFACTS/orca-speech.txt.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import xdotool  # noqa: E402
from orca_walk import ACCESS_PASSWORD, CAPTION, LEVELS, QUESTIONS, TITLE, Walk, main  # noqa: E402

EDIT_CAPTION = "Создание текстового файла № 2. Номер редактируемого вопроса -  %d"


class ImportWalk(Walk):
    def run(self):
        d = self.d
        d.start("orca-import")
        d.window("Пароль", timeout=15)
        self.page = "Пароль"
        for _ in range(2):
            self.act("types the password", text=ACCESS_PASSWORD, moves_focus=False)
            self.act("Enter", keys=["Return"], moves_focus=False, settle=0.5)
        d.wait_for(lambda: not d.windows_named("Пароль"), 5, "the password dialog to close")

        self.page_entered("Инструкции")
        self.tab_to("создание новых файлов")
        self.act("Space", keys=["space"], moves_focus=False)
        self.tab_to("Дальше")
        self.act("Enter", keys=["Return"], moves_focus=False)
        self.page_entered("Общий вид программы")
        self.tab_to("Название программы")
        self.enter_text("Название программы", TITLE)
        self.tab_to("Дальше")
        self.act("Enter", keys=["Return"], expect=["Оценка 1"])
        self.page_entered("Уровни оценок")
        for i, (grade, _, _) in enumerate(LEVELS, start=1):
            self.tab_to("Оценка %d" % i)
            self.enter_text("Оценка %d" % i, grade)
        self.tab_to("Дальше")
        self.act("Enter", keys=["Return"], expect=["Все файлы, которые Вы планировали, созданы."])
        self.tab_to("OK")
        self.act("Enter", keys=["Return"], expect=["Ввести вопрос"])

        for k, (question, answers) in enumerate(QUESTIONS, start=1):
            self.page_entered("Вопрос %d" % k, expect_caption=CAPTION % k)
            self.enter_text("Ввести вопрос", question)
            self.tab_to("Количество альтернативных ответов")
            self.enter_text("Количество альтернативных ответов", str(len(answers)))
            self.tab_to("Ввод")
            self.act("Enter", keys=["Return"], expect=["Ответ 1"])
            for i, (answer, points) in enumerate(answers, start=1):
                self.enter_text("Ответ %d" % i, answer)
                self.act("Enter", keys=["Return"])
                self.enter_text("Баллы %d" % i, points)
                if i < len(answers):
                    self.act("Enter", keys=["Return"])
            self.tab_to("Дальше")
            self.act("Enter", keys=["Return"], expect=["Ввести вопрос"])
        self.tab_to("Закончить создание файла")
        self.act("Enter", keys=["Return"], expect=["Вы  уверены, что хотите закончить создание этого текстового файла?"])
        self.act("Enter", keys=["Return"], expect=["Успешно создан текстовый файл с именем:"])
        self.act("Enter", keys=["Return"], expect=["Все файлы, которые Вы планировали, созданы."])
        self.tab_to("Нет")
        self.act("Enter", keys=["Return"], expect=["Ввести вопрос"])
        self.import_walk()

        self.page_entered("Выход")
        self.tab_to("Выход")
        self.act("Enter", keys=["Return"], expect=["Вы  уверены, что хотите покинуть программу?"])
        self.act("Enter", keys=["Return"], expect=["Успешно создан файл с именем: bio_0.txt"])
        xdotool("key", "Return")
        status = d.wait_exit(10)
        if status != 0:
            self.failures.append("the program ended with status %s" % status)
        d.stop()

    def import_walk(self):
        d = self.d
        self.page_entered("Импорт")
        self.tab_to("Ввод")
        self.act("Tab", keys=["Tab"], expect=["Импорт вопросов…"])
        self.expect_focus("Импорт вопросов…")
        self.act("Enter", keys=["Return"], moves_focus=False, expect=["Выберите файл с вопросами"], settle=0.8)
        xdotool("type", "--delay", "20", "--", os.path.join(self.args.work, "bio_1.txt"))
        first, second = QUESTIONS[0], QUESTIONS[1]
        self.act("Enter", keys=["Return"], moves_focus=False, settle=0.8,
                 expect=["Импорт вопросов", "1. " + first[0], "верный ответ: " + first[1][0][0], "поместится ещё 100"])
        self.page_entered("Окно импорта")
        self.act("Down", keys=["Down"], expect=["2. " + second[0], "верный ответ: " + second[1][0][0]])
        self.act("Space", keys=["space"], moves_focus=False, expect=["not checked"])
        self.act("Space", keys=["space"], moves_focus=False, expect=["checked"])
        self.tab_to("Пропущено и изменено при чтении")
        self.tab_to("Добавить отмеченные")
        self.act("Enter", keys=["Return"], expect=[EDIT_CAPTION % 1])
        self.page_entered("Импортированный вопрос", expect_caption=EDIT_CAPTION % 1)
        answer = d.find("text", "Ответ 1")
        if first[1][0][0] not in (answer.queryText().getText(0, -1) if answer else ""):
            self.failures.append("the first imported question is not on the answer page")


if __name__ == "__main__":
    import orca_walk

    orca_walk.Walk = ImportWalk
    sys.exit(main())
