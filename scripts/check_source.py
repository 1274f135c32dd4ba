#!/usr/bin/env python3
"""Checks the rules of the sources that a compiler does not:

- no function longer than 80 lines, from the first line of its signature to its closing brace (the
  lambdas inside a function count as its lines);
- no Cyrillic text outside comments in the data layer, lumrada-files, the import, the test on paper
  and the windows (src/app): every text they show is worded in src/wording; the Russian words the
  import recognises in teachers' texts live in one file of their own (src/import/typed_words.h);
- no numbered step labels in comments ("// 1.", a bare number, "branch A", "step 3"): a comment says
  what the code does and why.

    scripts/check_source.py [SOURCE_FOLDER]   (default: src/ of this repository)

Prints one line per finding, "file:line: function name: N lines" or "file:line: what", and exits 1
when there is any.
"""

import bisect
import pathlib
import re
import sys

MAX_FUNCTION_LINES = 80
SOURCE_SUFFIXES = {".cpp", ".h", ".hpp", ".cc", ".cxx"}
# The folders, under the source folder, whose code holds no Cyrillic text, and the one file among
# them that may: the words read in teachers' texts, never shown.
WORDLESS_FOLDERS = {"data", "files_cli", "import", "print", "app"}
TYPED_WORDS_FILE = "import/typed_words.h"
# For now: the window's files whose words have yet to move into src/wording, let be by the rule
# above. To be emptied once their words have moved; nothing new goes on it.
CYRILLIC = re.compile("[\u0400-\u052f]")
STEP_LABELS = [
    (re.compile(r"^\s*\d+\s*[.)]?\s*$"), "a bare number"),
    (re.compile(r"^\s*\d+(\.\d+)*[.)]\s"), "a numbered step"),
    (re.compile(r"\bbranch(es)?\s+[A-Z]\b", re.IGNORECASE), "a branch letter"),
    (re.compile(r"\bsteps?\s+\d", re.IGNORECASE), "a step number"),
]


def split_code_and_comments(text):
    """Returns (code, literal_code, comments). code is text with every comment and the inside of every
    string and character literal blanked; literal_code has only the comments blanked; both keep the
    line breaks, so positions and lines stay those of text. comments is a list of (line, text) for
    each line of each comment."""
    code, literal_code, comments = [], [], []
    i, n, line = 0, len(text), 1

    def blank(s):
        return "".join(c if c == "\n" else " " for c in s)

    def put(coded, kept):
        code.append(coded)
        literal_code.append(kept)

    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            comments.append((line, text[i + 2 : j]))
            put(blank(text[i:j]), blank(text[i:j]))
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            for k, part in enumerate(text[i + 2 : j - 2].split("\n")):
                comments.append((line + k, part.lstrip(" *")))
            put(blank(text[i:j]), blank(text[i:j]))
        elif c == "R" and re.match(r'R"([^()\\ ]{0,16})\(', text[i:i + 20]) and not (
            i > 0 and (text[i - 1].isalnum() or text[i - 1] == "_")
        ):
            delimiter = re.match(r'R"([^()\\ ]{0,16})\(', text[i:i + 20]).group(1)
            end = text.find(")" + delimiter + '"', i)
            j = n if end < 0 else end + len(delimiter) + 2
            put('R"' + blank(text[i + 2 : j - 1]) + '"', text[i:j])
        elif c == '"' or (c == "'" and not (i > 0 and text[i - 1].isdigit())):
            # (A quote after a digit is a digit separator, 1'000, not a character literal.)
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            put(c + blank(text[i + 1 : j - 1]) + text[j - 1], text[i:j])
        else:
            j = i + 1
            put(c, c)
        line += text.count("\n", i, j)
        i = j
    return "".join(code), "".join(literal_code), comments


def blank_preprocessor(code):
    """Blanks preprocessor lines (with their continuations), keeping the line breaks."""
    out = []
    continued = False
    for text in code.split("\n"):
        if continued or text.lstrip().startswith("#"):
            continued = text.rstrip().endswith("\\")
            out.append("")
        else:
            out.append(text)
    return "\n".join(out)


# What opens a namespace or a class at namespace or class level; an access label before a member.
SCOPE_HEAD = re.compile(r'^(?:template\s*<.*>\s*)?(?:namespace\b|extern\s*"[^"]*"|(?:class|struct|union)\b)', re.S)
ACCESS = re.compile(
    r"^\s*(?:public|private|protected|signals|Q_SIGNALS|(?:public|private|protected)?\s*(?:slots|Q_SLOTS))\s*:(?!:)"
)
CONTROL = re.compile(r"^\s*(?:if|for|while|switch|catch|do|else|try)\b")
LAMBDA_INIT = re.compile(r"=\s*\[[^\]]*\]\s*(?:\(|mutable|->|\{|$)")


def outside_parens(head):
    depth = 0
    out = []
    for c in head:
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
        elif depth == 0:
            out.append(c)
    return "".join(out)


def function_name(head):
    """The (qualified) name before the parameter list of a function head, or of the variable a lambda
    is kept in."""
    flat = " ".join(head.split())
    m = re.search(r"([A-Za-z_~][\w:~<>,\s]*?)\s*=\s*\[", flat)
    if LAMBDA_INIT.search(flat) and m:
        return m.group(1).split()[-1]
    depth = 0
    for k, c in enumerate(flat):
        if c == "(" and depth == 0:
            m = re.search(
                r"((?:[\w~]+(?:<[^()]*>)?::)*(?:operator\s*[^\s\w(]+|operator\s+\w+|[\w~]+))\s*$", flat[:k]
            )
            if m:
                return m.group(1).replace(" ", "")
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
    return flat[:40]


def classify(head):
    """What an opening brace at namespace or class level opens: 'scope', 'function' or 'other'."""
    head = ACCESS.sub("", head)
    flat = " ".join(head.split())
    if SCOPE_HEAD.match(flat) and "(" not in flat:
        return "scope"
    if LAMBDA_INIT.search(flat):
        return "function"
    top = outside_parens(flat)
    if re.search(r"(?<![=!<>])=(?!=)", re.sub(r"operator\s*\S+", "", top)) or re.match(r"^\s*enum\b", flat):
        return "other"
    if "(" in flat and not CONTROL.match(flat):
        return "function"
    return "other"


def long_functions(code, limit=MAX_FUNCTION_LINES):
    """[(first line, last line, name)] of every function of the code (comments, literals and
    preprocessor lines blanked) that spans more than limit lines."""
    found = []
    stack = []  # what each open brace opened: 'scope', 'function' or 'other'
    head_start = 0  # where the text before the next brace at this level begins
    function_start = None
    line_starts = [0] + [k + 1 for k, c in enumerate(code) if c == "\n"]

    def line_of(pos):
        return bisect.bisect_right(line_starts, pos)

    i = 0
    n = len(code)
    while i < n:
        c = code[i]
        at_scope = all(s == "scope" for s in stack)
        if c == "{":
            if at_scope:
                head = code[head_start:i]
                kind = classify(head)
                if kind == "function":
                    stripped = ACCESS.sub(lambda m: " " * len(m.group(0)), head)
                    offset = len(stripped) - len(stripped.lstrip())
                    # A constructor's member initialised with braces is not its body.
                    if re.search(r"\)\s*(?:noexcept\s*)?:[^:]", " ".join(head.split())) and re.search(
                        r"[\w>]\s*$", head
                    ):
                        depth, j = 1, i + 1
                        while j < n and depth:
                            depth += {"{": 1, "}": -1}.get(code[j], 0)
                            j += 1
                        i = j
                        continue
                    function_start = (line_of(head_start + offset), function_name(head))
                stack.append(kind)
            else:
                stack.append("other")
            head_start = i + 1
        elif c == "}":
            kind = stack.pop() if stack else "other"
            if kind == "function" and all(s == "scope" for s in stack) and function_start:
                first, name = function_start
                last = line_of(i)
                if last - first + 1 > limit:
                    found.append((first, last, name))
                function_start = None
            if all(s == "scope" for s in stack):
                head_start = i + 1
        elif c == ";" and at_scope:
            head_start = i + 1
        i += 1
    return found


def check_file(path, shown, wordless):
    """The findings of one file, as lines "shown:line: what"."""
    text = path.read_text(encoding="utf-8", errors="replace")
    code, literal_code, comments = split_code_and_comments(text)
    findings = []
    for first, last, name in long_functions(blank_preprocessor(code)):
        findings.append(
            (first, f"{name}: {last - first + 1} lines ({first}-{last}; at most {MAX_FUNCTION_LINES})")
        )
    if wordless:
        for number, line in enumerate(literal_code.split("\n"), 1):
            if CYRILLIC.search(line):
                findings.append((number, f"Cyrillic text outside a comment: {line.strip()[:70]}"))
    for number, comment in comments:
        for pattern, what in STEP_LABELS:
            if pattern.search(comment):
                findings.append((number, f"{what} in a comment: {comment.strip()[:70]}"))
                break
    return [f"{shown}:{line}: {what}" for line, what in sorted(findings)]


def main(argv):
    root = pathlib.Path(argv[1]) if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src"
    findings = []
    for path in sorted(p for p in root.rglob("*") if p.suffix in SOURCE_SUFFIXES and p.is_file()):
        relative = path.relative_to(root)
        wordless = relative.parts[0] in WORDLESS_FOLDERS and relative.as_posix() != TYPED_WORDS_FILE
        findings += check_file(path, f"{root.name}/{relative.as_posix()}", wordless)
    for f in findings:
        print(f)
    if findings:
        print(f"{len(findings)} findings in {root}", file=sys.stderr)
        return 1
    print(f"The sources of {root} keep the rules.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
