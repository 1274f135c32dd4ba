"""The run "accessibility": what a screen reader gets from the real program through AT-SPI.

A first start of its own (a fresh working folder and configuration folder, so that the access
password is chosen): the description of the password field at each prompt and the text-changed
events of the masked fields (mask characters only); the roles of the main window (a frame, active
while it has the focus) and of its pages (panels named after their headings); the caret of the
read-only instructions moved by the keyboard; the spin boxes' values; the caption's name-change
event. Events are heard through pyatspi's listeners, pumped from GLib's main context.
"""

import os
import tempfile
import time

import pyatspi
from gi.repository import GLib

from atspi_driver import Driver, DriverError, name_of, role_of, text_of

PASSWORD = "Сова7"
ENTRY_PASSWORD = "Ключ7"


class Events:
    """AT-SPI events of the given types, kept as (type, source role, source name, any_data)."""

    def __init__(self, *types):
        self.seen = []
        self.types = types
        for t in types:
            pyatspi.Registry.registerEventListener(self._on, t)

    def _on(self, e):
        try:
            self.seen.append((e.type, role_of(e.source), name_of(e.source), e.any_data))
        except Exception:
            pass

    def pump(self, seconds=0.3):
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while context.pending():
                context.iteration(False)
            time.sleep(0.02)

    def clear(self):
        self.pump(0.1)
        self.seen = []

    def close(self):
        for t in self.types:
            pyatspi.Registry.deregisterEventListener(self._on, t)


def run_accessibility(runs):
    """One start in its own folders; the checks are collected and reported together."""
    from atspi_runs import Check  # the shared collector of mismatches

    base = tempfile.mkdtemp(prefix="lumrada-a11y-")
    work = os.path.join(base, "work")
    config = os.path.join(base, "config")
    os.makedirs(work)
    os.makedirs(config)
    saved_config = os.environ.get("XDG_CONFIG_HOME")
    os.environ["XDG_CONFIG_HOME"] = config
    d = Driver(runs.args.exe, work, runs.args.artefacts)
    events = Events("object:text-changed", "object:property-change:accessible-name")
    check = Check("accessibility")
    try:
        d.start("accessibility")

        # The password dialog: the prompt describes the field; typed text leaves only as "*".
        dialog = d.window("Пароль", timeout=15)
        field = d.find("password text", root=dialog)
        prompt = d.find("label", root=dialog)
        first = text_of(prompt)
        check.eq("password field description at the first prompt", field.description, first)
        events.clear()
        d.type_into(field, PASSWORD)
        events.pump()
        masked_events(check, events, "Пароль", PASSWORD)
        focused = Events("object:state-changed:focused")
        focused.clear()
        d.key("Return")
        d.wait_for(lambda: text_of(prompt) != first, 3, "the second prompt")
        check.eq("password field description at the second prompt", field.description, text_of(prompt))
        # The new prompt is read out as the name of a stand-in field that hides its text too.
        second = text_of(prompt)

        def announced():
            focused.pump(0.1)
            return any(e[1] == "password text" and e[2] == second for e in focused.seen)
        try:
            d.wait_for(announced, 5, "the second prompt announced")
        except DriverError:
            check.true("the second prompt", False, "was not announced as the name of a masked field")
        focused.close()
        d.type_into(field, PASSWORD)
        d.key("Return")
        d.wait_for(lambda: not d.windows_named("Пароль"), 5, "the password dialog to close")

        # The main window: a frame, active while it has the focus; the page panels by name.
        main = d.main_window()
        check.eq("main window role", role_of(main), "frame")
        check.true("instructions panel", bool(d.find_all(main, "panel", "Для создания правильно работающей тестовой программы")),
                   "is not a panel by that name")

        # The instructions: read-only, the caret moves line by line from the keyboard.
        memo = d.find("text", "Инструкция")
        d.focus(memo)
        # Without a window manager the window becomes active once clicked into.
        d.wait_for(lambda: main.getState().contains(pyatspi.STATE_ACTIVE), 5, "the main window to be active")
        d.key("ctrl+Home")
        text = memo.queryText()
        start = text.caretOffset
        d.key("Down")
        d.key("Down")
        lines = text_of(memo).split("\n")
        check.eq("caret after two lines down", text.caretOffset - start, len(lines[0]) + 1 + len(lines[1]) + 1)
        check.true("instructions", not memo.getState().contains(pyatspi.STATE_EDITABLE), "are editable")
        before = text_of(memo)
        d.key("x")
        check.eq("instructions after a key", text_of(memo), before)

        d.click(d.find("radio button", "создание новых файлов"))
        d.press("Дальше")
        check.true("appearance panel", bool(d.find_all(main, "panel", "ОБЩИЙ  ВИД  ПРОГРАММЫ")), "is not a panel by that name")
        check.true("grade-level count panel", bool(d.find_all(main, "panel", "УРОВЕНЬ ОЦЕНОК")), "is not a panel by that name")
        # The entry password's field: its promise in the description, its text out as "*" only.
        entry = d.find("password text", "Пароль для входа в программу")
        check.true("entry password description", "(4-8 символов)" in entry.description, "is %r" % entry.description)
        events.clear()
        d.type_into(entry, ENTRY_PASSWORD)
        events.pump()
        masked_events(check, events, "Пароль для входа в программу", ENTRY_PASSWORD)

        # Spin boxes tell the value they show.
        for name, typed in (("Количество текстовых файлов", "1"), ("Уровень оценок", "3")):
            spin = d.find("spin button", name)
            d.type_into(spin, typed)
            check.eq("value of %r" % name, int(spin.queryValue().currentValue), int(typed))
        d.press("Дальше")
        d.expect_focus(d.find("text", "Оценка 1"))
        spin = d.find("spin button", "Процент ответов 1")
        d.type_into(spin, "75")
        check.eq("value of 'Процент ответов 1'", int(spin.queryValue().currentValue), 75)

        # The caption's change is told as a name change of the window.
        events.clear()
        d.press("Дальше")
        d.answer("Все файлы, которые Вы планировали, созданы. Если будете создавать еще, нажмите ОК. ", "Нет")
        caption = "Создание текстового файла № 1. Номер вводимого вопроса -  1"
        d.wait_for(lambda: name_of(main) == caption, 5, "the caption of the question page")
        events.pump()
        changes = [e for e in events.seen if e[0].startswith("object:property-change:accessible-name") and e[1] == "frame"]
        check.true("caption change", any(e[2] == caption for e in changes), "sent no name change (%r)" % changes)
        check.true("question page panel", bool(d.find_all(main, "panel", "Ввод вопроса")), "is not a panel by that name")
        d.type_into(d.find("spin button", "Количество альтернативных ответов"), "2")
        d.press("Ввод")
        d.expect_focus(d.find("text", "Ответ 1"))
        spin = d.find("spin button", "Баллы 1")
        d.type_into(spin, "3")
        check.eq("value of 'Баллы 1'", int(spin.queryValue().currentValue), 3)
        d.screenshot("accessibility-answers")
    finally:
        events.close()
        d.stop()
        if saved_config is None:
            os.environ.pop("XDG_CONFIG_HOME", None)
        else:
            os.environ["XDG_CONFIG_HOME"] = saved_config
    check.done()


def masked_events(check, events, name, typed):
    """The text-changed events of the field named name carried "*" only, one per typed character."""
    inserted = [e[3] for e in events.seen if e[0].startswith("object:text-changed:insert") and e[2] == name]
    joined = "".join(str(x) for x in inserted)
    check.true("text events of %r" % name, bool(inserted), "were not sent")
    check.eq("inserted text of %r" % name, joined, "*" * len(typed))
    for c in typed:
        if any(c in str(e[3]) for e in events.seen if e[2] == name):
            check.true("text events of %r" % name, False, "carry the typed %r" % c)
            break


if __name__ == "__main__":
    raise DriverError("run by atspi_runs.py")
