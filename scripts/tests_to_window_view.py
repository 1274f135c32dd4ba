#!/usr/bin/env python3
"""Switches test code from reaching into the main window directly to the test view
(tests/app/window_view.h): a control X of a window w becomes ui(w).X, an internal m becomes
view(w).m (a hook such as askPrint becomes view(w).askPrint()). Only names of variables declared as
the window in the same file are touched (Tfrm& w, Tfrm* w, std::unique_ptr<Tfrm> w, Tfrm w(...), and
the fixture's frm). Usage: to_view.py FILE..."""
import re, sys, pathlib

controls_h = pathlib.Path(__file__).resolve().parent.parent / "src/app/frm_controls.h"
text = controls_h.read_text()
CONTROLS = set(re.findall(r"\b(\w+) = nullptr;", text)) | set(re.findall(r"std::array<[^;]*>\s+(\w+)\s*(?:\{\})?;", text))
CONTROLS |= {"ImageList1", "ColorDialog1Color"}
METHODS = {"state", "workingFolder", "dialogs", "gateOpen", "terminated", "firstFreeQuestionFile",
           "importQuestions", "journalFlush", "putQuestions", "readQuestionFile", "readSettingsFile",
           "replaceEditedQuestionFile", "reviewImport", "scanFolder", "showPicture", "writeQuestionFile",
           "screenSize", "importPossible", "BitBtnPrintClick", "ImportBtnClick", "writeSettingsFile",
           "putSettings", "drawIcon", "placeAboutBox", "screenFont", "fittedClientSize", "journalStart",
           "journalPath", "composeCaption", "displayQuestion"}
HOOKS = {"askPrint", "openPrinted", "chooseImportSource", "runImportDialog", "writeImportedPicture"}

for name in sys.argv[1:]:
    p = pathlib.Path(name)
    s = p.read_text()
    names = set(re.findall(r"\bTfrm\s*&\s*(\w+)", s)) | set(re.findall(r"\bTfrm\s*\*\s*(\w+)", s))
    names |= set(re.findall(r"std::unique_ptr<Tfrm>\s+(\w+)", s)) | set(re.findall(r"\bTfrm\s+(\w+)\s*[({]", s))
    if "app_fixture.h" in s or p.name == "app_fixture.h":
        names.add("frm")
    pointers = set(re.findall(r"\bTfrm\s*\*\s*(\w+)", s)) | set(re.findall(r"std::unique_ptr<Tfrm>\s+(\w+)", s))
    if "frm" in names and ("app_fixture.h" in s or p.name == "app_fixture.h"):
        pointers.add("frm")
    names |= set(re.findall(r"\bauto\s+(\w+)\s*=\s*std::make_unique<Tfrm>", s))
    pointers |= set(re.findall(r"\bauto\s+(\w+)\s*=\s*std::make_unique<Tfrm>", s))
    # A fixture's accessor of its window, Tfrm& f() { ... }: reached as f().
    accessors = set(re.findall(r"\bTfrm\s*&\s*(\w+)\(\)", s))
    names -= accessors
    names.discard("start")
    if p.name == "window_view.h":
        continue
    if not names and not accessors:
        continue
    # A window held by another object (w.frm->BitBtn1 where frm is a std::unique_ptr<Tfrm> member).
    members = [r"\w+\." + re.escape(n) for n in sorted(pointers)]
    var = "|".join(members + [re.escape(n) for n in sorted(names, key=len, reverse=True)] +
                   [re.escape(n) + r"\(\)" for n in sorted(accessors)])
    def sub(m):
        obj, op, member = m.group(1), m.group(2), m.group(3)
        if op == "->":
            target = "*" + obj
        else:
            target = obj
        if member in CONTROLS:
            return f"ui({target}).{member}"
        if member in HOOKS:
            return f"view({target}).{member}()"
        return f"view({target}).{member}"
    pattern = re.compile(r"(?<![\w.>])(" + var + r")\s*(\.|->)\s*(" + "|".join(sorted(CONTROLS | METHODS | HOOKS, key=len, reverse=True)) + r")\b")
    new = pattern.sub(sub, s)
    # The view comes with the fixture; other files include it themselves.
    if new != s and '#include "window_view.h"' not in new and (p.name == "app_fixture.h" or "app_fixture.h" not in new):
        includes = list(re.finditer(r'^#include "[^"]+"\n', new, re.M))
        at = includes[-1].end() if includes else 0
        new = new[:at] + '#include "window_view.h"\n' + new[at:]
    if new != s:
        p.write_text(new)
        print(f"{name}: {len(pattern.findall(s))} changed")
