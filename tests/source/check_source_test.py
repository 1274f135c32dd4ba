"""The source-rules check (scripts/check_source.py) on small made-up sources: what it must find and
what it must leave alone."""

import contextlib
import io
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts"))
import check_source  # noqa: E402


def body(lines):
    """Statement lines that make a function body of that many lines."""
    return "".join(f"    x += {k};\n" for k in range(lines))


def run_check(files):
    """Runs the check over a source folder holding files ({relative name: text}); returns its exit
    status and what it printed."""
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder) / "src"
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        out = io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(io.StringIO()):
            status = check_source.main(["check_source.py", str(root)])
        return status, [line for line in out.getvalue().splitlines() if line.startswith("src/")]


class FunctionLength(unittest.TestCase):
    def test_functions_measured_from_signature_to_closing_brace(self):
        # (source, [(first line, last line, name)] of the functions over 80 lines)
        cases = [
            ("int f() {\n" + body(78) + "}\n", []),
            ("int f() {\n" + body(79) + "}\n", [(1, 81, "f")]),
            ("// f\nstatic int\nTfrm::f(int a,\n        int b) const {\n" + body(78) + "}\n", [(2, 83, "Tfrm::f")]),
            # The lambdas inside a function are its lines.
            ("void g() {\n    auto h = [] {\n" + body(40) + "    };\n    auto k = [](int) {\n" + body(40) + "    };\n}\n",
             [(1, 86, "g")]),
            # A member defined in its class counts; the class does not.
            ("class A {\npublic:\n    int m() {\n" + body(79) + "    }\n};\n", [(3, 83, "m")]),
            ("namespace n {\nstruct B {\n" + "    int v;\n" * 90 + "};\n}\n", []),
            # A table at namespace level is no function; a lambda kept there is one.
            ("const std::array<int, 90> t = {\n" + "    1,\n" * 90 + "};\n", []),
            ("const auto l = [](int a) {\n" + body(80) + "};\n", [(1, 82, "l")]),
            ("enum class E {\n" + "    V,\n" * 90 + "};\n", []),
            # A member initialised with braces is not the constructor's body.
            ("A::A(int a)\n    : QWidget(nullptr), b_{a} {\n" + body(79) + "}\n", [(1, 82, "A::A")]),
            # Braces in literals and comments, and preprocessor lines, are not code.
            ("void s() {\n    x = \"{\";\n    c = '}';\n    // }\n    r = R\"({)\";\n#define OPEN {\n" + body(73) + "}\n",
             []),
            ("void s() {\n    x = \"{\";\n    c = '}';\n    // }\n    r = R\"({)\";\n#define OPEN {\n" + body(74) + "}\n",
             [(1, 81, "s")]),
            ("int v = 1'000;\nvoid d() {\n" + body(79) + "}\n", [(2, 82, "d")]),
            ('extern "C" {\nint c() {\n' + body(79) + "}\n}\n", [(2, 82, "c")]),
        ]
        for source, expected in cases:
            with self.subTest(source=source[:50]):
                code, _, _ = check_source.split_code_and_comments(source)
                self.assertEqual(check_source.long_functions(check_source.blank_preprocessor(code)), expected)


class Texts(unittest.TestCase):
    def test_cyrillic_outside_comments_only_where_texts_are_worded_or_shown(self):
        cases = [
            ({"data/a.cpp": 'const char* m = "Файл";\n'}, ['src/data/a.cpp:1: Cyrillic text outside a comment']),
            ({"data/a.cpp": "// Файл «bio_0.txt»\n/* Вирма */\nint x;\n"}, []),
            ({"data/b/a.h": "int x; // ok\nchar c = 'ж';\n"}, ["src/data/b/a.h:2: Cyrillic text outside a comment"]),
            # The windows too.
            ({"app/a.cpp": 'const char* m = "Файл";\n'}, ["src/app/a.cpp:1: Cyrillic text outside a comment"]),
            ({"app/frm_create.cpp": 'caption(QStringLiteral("Дальше")); // «Дальше»\n'},
             ["src/app/frm_create.cpp:1: Cyrillic text outside a comment"]),
            ({"app/nabor.h": "void BitBtn1Click(); // «Дальше»\n"}, []),
            ({"app/frm_wizard.cpp": 'caption(QStringLiteral("Дальше"));\n'},
             ["src/app/frm_wizard.cpp:1: Cyrillic text outside a comment"]),
            # The command, the import and the print take their words from the wording unit.
            ({"files_cli/commands.cpp": 'err << "Ошибка";\n'}, ["src/files_cli/commands.cpp:1: Cyrillic text outside a comment"]),
            ({"import/gift.cpp": "// «::»\nreturn \"не закрыта\";\n"}, ["src/import/gift.cpp:2: Cyrillic text outside a comment"]),
            ({"print/pages.cpp": 'line(QStringLiteral(u"Ответы"));\n'}, ["src/print/pages.cpp:1: Cyrillic text outside a comment"]),
            ({"wording/cli_messages.cpp": 'return "Папка";\n'}, []),
            # What the import reads in teachers' texts has one file of its own; its name elsewhere does not count.
            ({"import/typed_words.h": 'constexpr auto key = u"ответ";\n'}, []),
            ({"print/typed_words.h": 'constexpr auto key = u"ответ";\n'}, ["src/print/typed_words.h:1: Cyrillic text outside a comment"]),
        ]
        for files, expected in cases:
            with self.subTest(files=files):
                status, printed = run_check(files)
                self.assertEqual([p[: p.index(": ", p.index(": ") + 1)] for p in printed], expected)
                self.assertEqual(status, 1 if expected else 0)

    def test_numbered_step_labels_in_comments(self):
        flagged = [
            "// 1. The working folder.",
            "// 7.",
            "// 3",
            "    // 2) Defaults.",
            "/* 4. The text. */",
            "/*\n * 5. Colours.\n */",
            "// Step 3, where a formula covers a control",
            "// the question page (step 2)",
            "// branch B: the question is stored",
        ]
        kept = [
            "// 10 levels at most; 8 answers.",
            "// The steps of the wizard, named by their pages.",
            "// Stepping back shows the question before.",
            '    s = "1. необходимо";',
            "// Windows-1251, the code page the quiz program reads (bio_1.txt).",
        ]
        for text in flagged + kept:
            with self.subTest(text=text):
                status, printed = run_check({"wording/a.cpp": text + "\n"})
                self.assertEqual(status, 1 if text in flagged else 0, printed)
                if text in flagged:
                    self.assertRegex(printed[0], r"^src/wording/a\.cpp:\d+: .* in a comment: ")


class Output(unittest.TestCase):
    def test_each_finding_names_file_line_function_and_length(self):
        status, printed = run_check(
            {"app/w.cpp": "// The window.\n\nvoid Tfrm::BitBtn1Click() {\n" + body(90) + "}\n", "app/ok.cpp": "int f() { return 1; }\n"}
        )
        self.assertEqual(status, 1)
        self.assertEqual(printed, ["src/app/w.cpp:3: Tfrm::BitBtn1Click: 92 lines (3-94; at most 80)"])


if __name__ == "__main__":
    unittest.main()
