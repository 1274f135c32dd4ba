"""Drives the real Лумрада window through the accessibility tree (AT-SPI), as a screen reader user would.

Run by Debian's own /usr/bin/python3 (python3-pyatspi is built for it), inside the X server, session
bus and accessibility bus that run_atspi.sh sets up. Controls are found by their role and accessible
name; buttons are pressed through their "Press" action or clicked with the mouse at their centre;
text is typed with xdotool into the focused control, or set through the EditableText interface.
Every wait has a time limit; a failure raises DriverError with what was on screen.
"""

import os
import signal
import subprocess
import time

import pyatspi

STEP = 0.05  # seconds between two looks at the tree while waiting


class DriverError(AssertionError):
    pass


def log(*parts):
    print("e2e:", *parts, flush=True)


def role_of(acc):
    try:
        return acc.getRoleName()
    except Exception:
        return "?"


def name_of(acc):
    try:
        return acc.name or ""
    except Exception:
        return ""


def is_showing(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def is_enabled(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_ENABLED)
    except Exception:
        return False


def children(acc):
    try:
        return [c for c in acc if c is not None]
    except Exception:
        return []


def text_of(acc):
    """The whole text of a control that has a Text interface (edit, memo, spin box, label)."""
    try:
        t = acc.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return name_of(acc)


def extents(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def walk(root, showing_only=True):
    """Every descendant of root, depth first; hidden subtrees are skipped when showing_only."""
    stack = [c for c in reversed(children(root)) if not showing_only or is_showing(c)]
    while stack:
        acc = stack.pop()
        yield acc
        stack.extend(c for c in reversed(children(acc)) if not showing_only or is_showing(c))


def describe(root, depth=0, limit=400):
    """The shown part of the tree as text, for failure reports."""
    lines = []

    def visit(acc, d):
        if len(lines) >= limit:
            return
        extra = ""
        if role_of(acc) in ("text", "password text", "spin button", "label"):
            extra = " = %r" % text_of(acc)[:80]
        state = "" if is_enabled(acc) else " (disabled)"
        lines.append("  " * d + "%s %r%s%s" % (role_of(acc), name_of(acc), state, extra))
        for c in children(acc):
            if is_showing(c):
                visit(c, d + 1)

    visit(root, depth)
    return "\n".join(lines)


class Driver:
    """One program under test at a time; its artefacts (screenshots, logs) go to one folder."""

    def __init__(self, exe, work, artefacts, app_name="lumrada"):
        self.exe = exe
        self.work = work
        self.artefacts = artefacts
        self.app_name = app_name
        self.proc = None
        self.app = None
        self.shots = []
        self.on_screenshot = None  # called with the path of every screenshot taken
        os.makedirs(artefacts, exist_ok=True)
        self.desktop = pyatspi.Registry.getDesktop(0)

    # --- the program ---

    def start(self, label, timeout=60):
        """Starts the program in the working folder and waits until it is in the accessibility tree."""
        logfile = open(os.path.join(self.artefacts, "app-%s.log" % label), "w")
        self.proc = subprocess.Popen([self.exe, self.work], cwd=self.work, stdout=logfile, stderr=subprocess.STDOUT)
        logfile.close()
        log("started %s as process %d" % (self.exe, self.proc.pid))
        self.app = self.wait_for(self._find_app, timeout, "the program in the accessibility tree")
        return self.app

    def _find_app(self):
        for a in children(self.desktop):
            try:
                if name_of(a) == self.app_name and a.get_process_id() == self.proc.pid:
                    return a
            except Exception:
                continue
        return None

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def wait_exit(self, timeout=10):
        """Waits for the program to end by itself; returns its exit status."""
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise DriverError("the program did not end within %g s" % timeout)

    def stop(self):
        """Ends the program by its process id if it still runs (TERM, then KILL)."""
        if self.proc is None:
            return
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait(5)
        self.proc = None
        self.app = None

    # --- waiting and finding ---

    def wait_for(self, probe, timeout, what):
        deadline = time.monotonic() + timeout
        while True:
            result = probe()
            if result:
                return result
            if self.proc is not None and self.proc.poll() is not None:
                raise DriverError("the program ended (status %s) while waiting for %s" % (self.proc.returncode, what))
            if time.monotonic() > deadline:
                raise DriverError("no %s within %g s; on screen:\n%s" % (what, timeout, self.screen_text()))
            time.sleep(STEP)

    def windows(self):
        """The shown top-level windows of the program: main window, dialogs, message boxes."""
        return [w for w in children(self.app) if is_showing(w)] if self.app is not None else []

    def windows_named(self, name):
        return [w for w in self.windows() if name_of(w) == name]

    def window(self, name, role=None, timeout=5):
        def probe():
            for w in self.windows():
                if name_of(w) == name and (role is None or role_of(w) == role):
                    return w
            return None

        return self.wait_for(probe, timeout, "window %r" % name)

    def main_window(self, timeout=5):
        """The main window: the program's one top-level frame, whatever its caption says."""

        def probe():
            for w in self.windows():
                if role_of(w) == "frame":
                    return w
            return None

        return self.wait_for(probe, timeout, "main window")

    def caption(self):
        return name_of(self.main_window())

    def find_all(self, root, role, name=None, showing=True):
        return [
            a
            for a in walk(root, showing)
            if role_of(a) == role and (name is None or name_of(a) == name)
        ]

    def find(self, role, name=None, root=None, timeout=5, index=0, enabled=None):
        """The index-th shown control of this role (and name) under root (default: the main window)."""

        def probe():
            base = root if root is not None else self.main_window(timeout)
            found = self.find_all(base, role, name)
            if enabled is not None:
                found = [a for a in found if is_enabled(a) == enabled]
            return found[index] if len(found) > index else None

        what = "%s %r" % (role, name) + (" (enabled)" if enabled else "")
        return self.wait_for(probe, timeout, what)

    def absent(self, role, name, root=None):
        base = root if root is not None else self.main_window()
        return not self.find_all(base, role, name)

    def screen_text(self):
        try:
            return "\n".join(describe(w) for w in self.windows()) or "(no window)"
        except Exception as e:  # the program may be gone
            return "(tree not readable: %s)" % e

    # --- acting ---

    def press(self, name, root=None, role="push button", timeout=5):
        """Presses an enabled button by its "Press" action (the click comes a moment later)."""
        button = self.find(role, name, root=root, timeout=timeout, enabled=True)
        self.do_action(button, "Press")
        return button

    def do_action(self, acc, action):
        a = acc.queryAction()
        names = [a.getName(i) for i in range(a.nActions)]
        if action not in names:
            raise DriverError("%s %r has no action %r (has %s)" % (role_of(acc), name_of(acc), action, names))
        a.doAction(names.index(action))
        # QAbstractButton::animateClick() releases the button 100 ms later; the click follows.
        time.sleep(0.15 if action == "Press" else 0.05)

    def click(self, acc, dx=None, dy=None):
        """A left mouse click at the centre of the control (or at dx, dy inside it)."""
        x, y, w, h = extents(acc)
        cx = x + (w // 2 if dx is None else dx)
        cy = y + (h // 2 if dy is None else dy)
        xdotool("mousemove", str(cx), str(cy), "click", "1")
        time.sleep(0.05)

    def focus(self, acc):
        """Gives the control the keyboard focus, by clicking into it."""
        self.click(acc)
        self.wait_for(lambda: acc.getState().contains(pyatspi.STATE_FOCUSED), 3, "focus in %r" % name_of(acc))

    def expect_focus(self, acc, timeout=3):
        try:
            self.wait_for(lambda: acc.getState().contains(pyatspi.STATE_FOCUSED), timeout, "focus")
        except DriverError:
            raise DriverError("the keyboard focus is not in %s %r" % (role_of(acc), name_of(acc)))

    def type_here(self, acc, text):
        """Types text over what the control holds; the keyboard focus must be in it already."""
        self.expect_focus(acc)
        if acc.getRoleName() == "password text" or text_of(acc) != "":
            self.key("ctrl+a")
        xdotool("type", "--delay", "8", "--", text)
        time.sleep(0.05)

    def type_into(self, acc, text, replace=True):
        """Clicks into a field, selects what it holds and types text over it, key by key."""
        self.focus(acc)
        if replace and (acc.getRoleName() == "password text" or text_of(acc) != ""):
            self.key("ctrl+a")
            if text == "":
                self.key("Delete")
        if text:
            xdotool("type", "--delay", "8", "--", text)
        time.sleep(0.05)

    def type_expecting(self, acc, text, expected, tries=3):
        """Types text into a field (type_into) and waits for the field to hold expected. Characters
        outside the keyboard's map go through a key code xdotool remaps for each of them; on a busy
        machine the program can read such a key after the map has moved on and lose it, so a field
        that does not hold what was typed is typed again, a few times at most."""
        for attempt in range(tries):
            self.type_into(acc, text)
            try:
                self.expect_text(acc, expected)
                return
            except DriverError:
                if attempt == tries - 1:
                    raise
                log("typed again: %r held %r" % (text, text_of(acc)))

    def set_text(self, acc, text):
        """Puts text into a field through its EditableText interface, without keys."""
        if not acc.queryEditableText().setTextContents(text):
            raise DriverError("%s %r refused its text" % (role_of(acc), name_of(acc)))
        time.sleep(0.05)

    def key(self, *keys):
        xdotool("key", "--delay", "10", *keys)
        time.sleep(0.05)

    def expect_text(self, acc, expected, timeout=3):
        def probe():
            return text_of(acc) == expected

        try:
            self.wait_for(probe, timeout, "text %r" % expected)
        except DriverError:
            raise DriverError("%s %r holds %r, expected %r" % (role_of(acc), name_of(acc), text_of(acc), expected))

    # --- message boxes ---

    def alert(self, timeout=5):
        """The message box on screen (role alert): (the box, its text, its button names)."""

        def probe():
            for w in self.windows():
                if role_of(w) == "alert":
                    return w
            return None

        box = self.wait_for(probe, timeout, "message box")
        labels = [text_of(a) for a in walk(box) if role_of(a) == "label"]
        text = "\n".join(t for t in labels if t)
        buttons = [name_of(a) for a in walk(box) if role_of(a) == "push button"]
        return box, text, buttons

    def answer(self, expected_text, button, timeout=5, shot=None):
        """Waits for the message box with expected_text, checks it, and presses button."""
        box, text, buttons = self.alert(timeout)
        if text != expected_text:
            raise DriverError("message box says %r, expected %r (buttons %s)" % (text, expected_text, buttons))
        if button not in buttons:
            raise DriverError("message box %r has no button %r (has %s)" % (text, button, buttons))
        if shot:
            self.screenshot(shot)
        self.do_action(self.find("push button", button, root=box), "Press")
        self.wait_for(lambda: box not in self.windows() or not is_showing(box), 5, "the message box to close")
        return buttons

    def no_alert(self):
        return not any(role_of(w) == "alert" for w in self.windows())

    # --- accessible names ---

    NAMED_ROLES = ("push button", "text", "password text", "spin button", "radio button", "check box", "list",
                   "combo box", "toggle button")

    def unnamed_controls(self, skip_windows=()):
        """The shown controls a user works with that have no accessible name, as text lines."""
        found = []
        for w in self.windows():
            if name_of(w) in skip_windows:
                continue
            for a in walk(w):
                if role_of(a) in self.NAMED_ROLES and not name_of(a).strip():
                    found.append("%s %r: %s without a name" % (role_of(w), name_of(w), role_of(a)))
        return found

    # --- screenshots ---

    def screenshot(self, name):
        """The whole screen as artefacts/NN-name.png, once the window has painted."""
        time.sleep(0.2)
        path = os.path.join(self.artefacts, "%02d-%s.png" % (len(self.shots) + 1, name))
        subprocess.run(["import", "-window", "root", path], check=True)
        self.shots.append(path)
        log("screenshot", path)
        if self.on_screenshot is not None:
            self.on_screenshot(path)
        return path


def pixel(path, x, y):
    """The colour (red, green, blue) of one pixel of a screenshot."""
    r = subprocess.run(
        ["convert", "%s[1x1+%d+%d]" % (path, x, y), "-depth", "8", "-format",
         "%[fx:int(255*r+.5)],%[fx:int(255*g+.5)],%[fx:int(255*b+.5)]", "info:"],
        capture_output=True, text=True, check=True,
    )
    return tuple(int(v) for v in r.stdout.strip().split(","))


def point_in(acc, dx, dy):
    """A point inside the control: dx, dy from its left and top edges, or from the right and bottom
    edges when negative."""
    x, y, w, h = extents(acc)
    return (x + dx if dx >= 0 else x + w + dx), (y + dy if dy >= 0 else y + h + dy)


def xdotool(*args):
    r = subprocess.run(["xdotool", *args], capture_output=True, text=True)
    if r.returncode != 0:
        raise DriverError("xdotool %s failed: %s" % (" ".join(args), r.stderr.strip()))

