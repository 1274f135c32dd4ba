#!/usr/bin/env python3
"""Plants plausible bugs in a copy of the committed tree, one at a time, and tells which the tests
catch. Each bug is a small edit of one file (text found once, replaced); the copy is built once,
then for each bug: edit, rebuild, run the tests, put the file back. Not part of the test command:
a run takes a few minutes per bug.

  scripts/planted_bugs.py              every bug of the list, the tests without the X server ones
  scripts/planted_bugs.py --all-tests  the end-to-end and packaging tests too
  scripts/planted_bugs.py --list       the list, nothing built
  scripts/planted_bugs.py --only NAME  the named bugs alone (repeatable)

Exits 1 when a bug survives (every test passes with it), or when a bug's text is no longer in its
file (the list must follow the code)."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass
from pathlib import Path


@dataclass
class Bug:
    name: str
    file: str
    old: str
    new: str
    what: str


BUGS = [
    Bug("hex-digit-lower", "src/data/color1.cpp", "if (ch >= 'A' && ch <= 'F')", "if (ch >= 'A' && ch <= 'G')",
        "a colour string takes 'G' as a digit"),
    Bug("hex-no-dollar", "src/data/color1.cpp", "if (!s.empty() && s.front() == '$')", "if (false)",
        "the '$' of a colour string is not skipped"),
    Bug("no-right-answer", "src/data/question_file.cpp", "    if (sum == 0)\n", "    if (sum < 0)\n",
        "a question with no scoring answer is written"),
    Bug("comma-answer", "src/data/question_file.cpp", "if (answer.front() == ',' || answer.front() == '.')",
        "if (answer.front() == ',')", "an answer starting with '.' is written"),
    Bug("several-right-marker", "src/data/question_file.cpp", "marker.assign(1, r.severalRight ? '#' : ' ');",
        "marker.assign(1, r.severalRight ? ' ' : '#');", "the marker line swaps one and several right"),
    Bug("last-answer-comma", "src/data/question_file.cpp", "char points[8] = {j == count ? '.' : ','};",
        "char points[8] = {j == count ? ',' : '.'};", "the points line of the last answer ends the wrong way"),
    Bug("points-over-255", "src/data/question_file.cpp", "*value < 0 || *value > 255", "*value < 0 || *value > 256",
        "a points line of 256 is read"),
    Bug("picture-name-length", "src/data/question_file.cpp",
        "if (name.size() > static_cast<std::size_t>(maxPictureName))",
        "if (name.size() > static_cast<std::size_t>(maxPictureName) + 1)", "a picture name of 31 characters is kept"),
    Bug("picture-number", "src/data/working_folder.cpp", 'auto name = std::to_string(picNum) + "_ris.jpg";',
        'auto name = std::to_string(picNum + 1) + "_ris.jpg";', "the first free picture name skips one"),
    Bug("several-right-answer-page", "src/app/frm_files.cpp", "q.severalRight = n == zeros + 1 ? 0 : 1;",
        "q.severalRight = n == zeros ? 0 : 1;", "the answer page stores one right answer as several"),
    Bug("answer-page-points-unread", "src/app/frm_files.cpp",
        "q.points[i] = std::uint8_t(std::clamp(c.bally[i]->value(), 0, 10));",
        "q.points[i] = std::uint8_t(std::clamp(c.bally[i]->value(), 0, 1));",
        "the answer page stores every scoring answer with one point"),
    Bug("percent-written-unclamped", "src/data/settings_file.cpp",
        "lines.push_back(std::to_string(std::clamp(g.percent, 0, maxPercent)));",
        "lines.push_back(std::to_string(g.percent));", "a percentage beyond 100 is written as typed"),
    Bug("topics-count", "src/data/settings_file.cpp",
        "for (int i = 0; i < s.count && i < static_cast<int>(s.topics.size()); ++i)",
        "for (int i = 0; i + 1 < s.count && i < static_cast<int>(s.topics.size()); ++i)",
        "the last topic of the sections mode is not written"),
    Bug("export-equal-shares", "src/import/convert.cpp", "walk(group + 1, i + 1,", "walk(group + 1, i,",
        "two groups of different points get the same share"),
    Bug("weight-rounding", "src/import/convert.cpp", "return static_cast<int>(std::lround(weight / 10));",
        "return static_cast<int>(weight / 10);", "weights are cut, not rounded, to points"),
    Bug("journal-topics-twice", "src/folder/journal_work.cpp", "    if (mode != data::modeSections)",
        "    if (true)", "a sections-mode restore puts its topics in twice"),
    Bug("damaged-leftover-kept", "src/folder/test_folder.cpp",
        "    if (!read.has_value())\n        return LeftoverKind::Damaged;",
        "    if (!read.has_value())\n        return LeftoverKind::Readable;", "a damaged leftover is kept as a question file"),
    Bug("refused-settings-temp-kept", "src/folder/test_folder.cpp",
        "        discardSettings();\n        return data::fail(WriteFailure<data::SettingsProblem>(checked.error()));",
        "        return data::fail(WriteFailure<data::SettingsProblem>(checked.error()));",
        "settings the check refuses leave an earlier temporary settings file behind"),
    Bug("unflushed-write-confirmed", "src/folder/test_folder.h",
        "return e && data::targetConfirmed(data::ReplaceResult(data::fail(*e)));", "return e && e->written;",
        "a question file the folder did not confirm on disk is said to be written"),
    Bug("no-folder-flush", "src/data/atomic_file.cpp",
        "if (const std::error_code ec = fsys.flushFolder(target.parent_path()))",
        "if (const std::error_code ec = std::error_code())", "the folder is not forced to disk after a rename"),
    Bug("create-through-links", "src/data/file_system_posix.cpp",
        "O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666", "O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666",
        "a temporary file is written through a link or over an entry there"),
    Bug("private-file-readable", "src/data/file_system_posix.cpp",
        "O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600", "O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644",
        "the journal and the password's file are readable by others"),
    Bug("journal-lock-shared", "src/data/journal_lock_posix.cpp", "LOCK_EX | LOCK_NB", "LOCK_SH | LOCK_NB",
        "two windows both take a folder's journal"),
    Bug("superscript-run", "src/data/plain_forms.cpp", "        inSuperscript = superscript;", "        inSuperscript = false;",
        "x¹⁰ becomes x^1^0"),
    Bug("import-past-hundred", "src/app/frm_import.cpp", "if (slot > data::QuestionBook::kLimit)",
        "if (slot > data::QuestionBook::kLimit + 1)", "an import stores a 101st question"),
    Bug("single-answer-worded-wrong", "src/wording/import_messages.cpp",
        "    case ConversionTrouble::SingleAnswer:\n        return singleAnswerNotExported();",
        "    case ConversionTrouble::SingleAnswer:\n        return nothingScores();",
        "an export refused for its single answer says that nothing scores"),
    Bug("part-damage-worded-wrong", "src/wording/import_messages.cpp",
        "    case DocumentTrouble::PartTooLarge:\n        return partTooLarge(damage.part, damage.megabytes);",
        "    case DocumentTrouble::PartTooLarge:\n        return partDamaged(damage.part);",
        "a document part above the limit is said to be damaged"),
    Bug("zip-ratio", "src/import/zip_archive.cpp", "limits_.ratio)) {", "limits_.ratio * 1000)) {",
        "a zip bomb's ratio is let through"),
    Bug("covered-page-in-tab-chain", "src/app/wizard_pages.cpp", "    hideCoveredPages();\n", "",
        "a page under the one shown stays in the tab chain"),
    Bug("stored-button-on-question", "src/app/wizard_pages.cpp",
        "{C::BitBtn1, C::BitBtn8, C::BitBtn12, C::BitBtn13,", "{C::BitBtn1, C::BitBtn8, C::BitBtn13,",
        "\"Добавить 1 ответ\" stays enabled on the question page of a new question"),
    Bug("back-before-storing", "src/app/wizard_pages.cpp", "v.disableFirst = {C::BitBtn7, C::BitBtn11};",
        "v.disableFirst = {C::BitBtn11};", "Back stays enabled on the answer page of a question not yet stored"),
    Bug("disabled-list-item-acts", "src/widgets/accessibility.cpp", "st.disabled = !list_->isEnabled();",
        "st.disabled = false;", "an item of a disabled list says it is enabled"),
    Bug("password-text-read", "src/widgets/accessibility.cpp",
        "if (start > end || edit()->echoMode() != QLineEdit::Normal)", "if (start > end)",
        "the screen reader reads a password field's text"),
    Bug("key-stored-order", "src/print/variants.cpp",
        "const int p = question.points[static_cast<std::size_t>(answerOrder[k])];",
        "const int p = question.points[k + 1];", "a key names the answers' stored letters, not the printed ones"),
    Bug("answers-not-shuffled", "src/print/variants.cpp", "                draws.shuffle(q.answerOrder);\n",
        "                (void)q;\n",
        "every variant prints the answers in the stored order"),
    Bug("cp1251-yo", "src/data/cp1251.cpp", "if (ch >= 0x0410 && ch <= 0x044F)", "if (ch >= 0x0410 && ch <= 0x044E)",
        "'я' does not reach the code page"),
]


def run(cmd, cwd, log, timeout=None):
    with open(log, "a") as out:
        out.write("$ " + " ".join(cmd) + "\n")
        out.flush()
        return subprocess.run(cmd, cwd=cwd, stdout=out, stderr=subprocess.STDOUT, timeout=timeout).returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--all-tests", action="store_true")
    parser.add_argument("--only", action="append", default=[])
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()

    repo = Path(__file__).resolve().parent.parent
    bugs = [b for b in BUGS if not args.only or b.name in args.only]
    if args.list:
        for b in bugs:
            print(f"{b.name:28} {b.file:32} {b.what}")
        return 0

    missing = [b for b in bugs if (repo / b.file).read_text().count(b.old) != 1]
    for b in missing:
        print(f"{b.name}: its text is not found exactly once in {b.file}", file=sys.stderr)
    if missing:
        return 1

    work = Path(tempfile.mkdtemp(prefix="lumrada-planted-"))
    tree = work / "tree"
    log = work / "log.txt"
    subprocess.run(["git", "-C", str(repo), "worktree", "add", "--detach", "--quiet", str(tree), "HEAD"], check=True)
    try:
        build = tree / "build"
        if run(["cmake", "-S", ".", "-B", "build", "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], tree, log) or \
                run(["cmake", "--build", "build", "-j", str(args.jobs)], tree, log):
            print(f"the unchanged tree does not build; see {log}", file=sys.stderr)
            return 1
        exclude = [] if args.all_tests else ["-E", "^(e2e|packaging)"]
        ctest = ["ctest", "--test-dir", str(build), "-j", str(args.jobs), "--timeout", "300"] + exclude
        if run(ctest, tree, log):
            print(f"the tests fail on the unchanged tree; see {log}", file=sys.stderr)
            return 1
        rows = []
        for b in bugs:
            path = tree / b.file
            original = path.read_text()
            path.write_text(original.replace(b.old, b.new, 1))
            if run(["cmake", "--build", "build", "-j", str(args.jobs)], tree, log):
                verdict = "caught (does not build)"
            else:
                verdict = "caught" if run(ctest, tree, log) else "SURVIVED"
            path.write_text(original)
            rows.append((b, verdict))
            print(f"{b.name}: {verdict}", flush=True)
        run(["cmake", "--build", "build", "-j", str(args.jobs)], tree, log)
        print("\n| Bug | File | What it does | Tests |\n|---|---|---|---|")
        for b, verdict in rows:
            print(f"| `{b.name}` | `{b.file}` | {b.what} | {verdict} |")
        survived = sum(1 for _, v in rows if v == "SURVIVED")
        print(f"\n{len(rows) - survived} of {len(rows)} caught; the log: {log}")
        return 1 if survived else 0
    finally:
        subprocess.run(["git", "-C", str(repo), "worktree", "remove", "--force", str(tree)])


if __name__ == "__main__":
    sys.exit(main())
