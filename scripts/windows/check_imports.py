#!/usr/bin/env python3
"""Checks that Windows programs load on Windows 7 SP1: every DLL and function that a program
imports at load time (its import table, read with MinGW's objdump) must be in the list of what
Windows 7 SP1 has, scripts/windows/windows7-sp1.txt. Wine cannot show this: it has the newer
functions whatever Windows version it reports, while Windows 7's loader refuses a program that
imports one missing function before any of its code runs.

    check_imports.py --objdump OBJDUMP [--list FILE] [--headers CXX] [--save FOLDER] PROGRAM.exe...

Prints, for each program, the number of DLLs and functions it imports, and each import that is
not in the list; exits 1 when there is one. With --headers the entries that the list says the
MinGW-w64 headers declare for Windows 7 are checked to be declared there when compiled with
_WIN32_WINNT, WINVER and NTDDI_VERSION of Windows 7 (those headers leave out, for that target,
what came later). With --save each program's imports are written to FOLDER/PROGRAM.imports.txt,
one "dll function" a line.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = ("headers", "docs", "crt")


def read_imports(objdump, program):
    """{dll (lower case): {function or '#ordinal'}} of the program's load-time import table."""
    text = subprocess.run([objdump, "-p", program], capture_output=True, text=True,
                          check=True).stdout
    # Only the import tables; the delay-load tables (if any) load on first call, not at start.
    table = text.split("The Import Tables", 1)
    if len(table) < 2:
        return {}
    table = re.split(r"\n(?:The Delay Import Tables|The Export Tables|PE File Base Relocations)",
                     table[1], maxsplit=1)[0]
    imports, dll = {}, None
    for line in table.splitlines():
        m = re.match(r"\s*DLL Name:\s*(\S+)", line)
        if m:
            dll = m.group(1).lower()
            imports.setdefault(dll, set())
            continue
        if dll is None:
            continue
        m = re.match(r"\s+[0-9a-fA-F]+\s+(\d+)\s+(\S+)\s*$", line)
        if m:
            imports[dll].add(m.group(2))
            continue
        m = re.match(r"\s+[0-9a-fA-F]+\s+<none>\s+([0-9a-fA-F]+)", line)
        if m:
            imports[dll].add("#" + str(int(m.group(1), 16)))
    return imports


def read_list(path):
    """({dll: {function: source}}, {dll: header list}) from the list file. Format:
    '[name.dll] header.h ...' starts a DLL's section (the headers that declare its functions);
    then one 'Function source' a line; '#' starts a comment."""
    functions, headers, dll = {}, {}, None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            m = re.match(r"\[(\S+)\]\s*(.*)$", line)
            if m:
                dll = m.group(1).lower()
                functions.setdefault(dll, {})
                headers[dll] = m.group(2).split()
                continue
            parts = line.split()
            if dll is None or len(parts) != 2 or parts[1] not in SOURCES:
                sys.exit(f"{path}:{number}: expected 'Function {'|'.join(SOURCES)}'")
            functions[dll][parts[0]] = parts[1]
    return functions, headers


def check_headers(cxx, functions, headers):
    """The names of 'headers' entries that the MinGW-w64 headers do not declare for Windows 7."""
    names, includes = [], ["winsock2.h", "windows.h"]
    for dll, entries in functions.items():
        includes += [h for h in headers[dll] if h not in includes]
        names += [n for n, source in entries.items() if source == "headers"]
    code = "".join(f"#include <{h}>\n" for h in includes)
    code += "void *probe[] = {\n" + "".join(f"(void *)&{n},\n" for n in sorted(set(names))) + "};\n"
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "probe.cpp")
        with open(source, "w", encoding="utf-8") as f:
            f.write(code)
        run = subprocess.run(
            [cxx, "-fsyntax-only", "-fmax-errors=0", "-D_WIN32_WINNT=0x0601", "-DWINVER=0x0601",
             "-DNTDDI_VERSION=0x06010000", "-DPSAPI_VERSION=2", source],
            capture_output=True, text=True)
    missing = set(re.findall(r"[‘'](\w+)[’'] was not declared", run.stderr))
    if run.returncode != 0 and not missing:
        sys.exit("the header check did not compile:\n" + run.stderr[-3000:])
    return sorted(missing)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--list", default=os.path.join(HERE, "windows7-sp1.txt"))
    parser.add_argument("--headers", metavar="CXX")
    parser.add_argument("--save", metavar="FOLDER")
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()
    allowed, headers = read_list(args.list)
    failed = False
    if args.headers:
        for name in check_headers(args.headers, allowed, headers):
            print(f"windows 7: {name} is in the list as declared for Windows 7, but is not")
            failed = True
    for program in args.programs:
        imports = read_imports(args.objdump, program)
        name = os.path.basename(program)
        count = sum(len(f) for f in imports.values())
        print(f"windows 7: {name} imports {count} functions from {len(imports)} DLLs")
        if args.save:
            with open(os.path.join(args.save, name + ".imports.txt"), "w", encoding="utf-8") as f:
                f.writelines(f"{d} {fn}\n" for d in sorted(imports) for fn in sorted(imports[d]))
        if not imports:
            print(f"windows 7: {name}: no import table found")
            failed = True
        for dll in sorted(imports):
            if dll not in allowed:
                print(f"windows 7: {name} imports {dll}, which Windows 7 SP1 does not have: "
                      + " ".join(sorted(imports[dll])))
                failed = True
                continue
            for function in sorted(imports[dll] - allowed[dll].keys()):
                print(f"windows 7: {name} imports {dll} {function}, not in Windows 7 SP1's")
                failed = True
    if failed:
        print(f"windows 7: FAILED (the list: {os.path.relpath(args.list)})")
        return 1
    print("windows 7: every import is one that Windows 7 SP1 has")
    return 0


if __name__ == "__main__":
    sys.exit(main())
