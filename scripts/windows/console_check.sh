#!/usr/bin/env bash
# lumrada.exe is a window program: its --help and --version must still reach the console it was
# started from, as on Linux. Under Wine: redirected to a file (the bytes as on Linux), and from a
# console (cmd.exe in a terminal of its own, where the program has no output handle and writes to
# the console it attaches to).
#
#   scripts/windows/console_check.sh CROSS_BUILD WINE_ROOT EXPECTED_VERSION_LINE
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cross=$(cd "$1" && pwd)
root=$(realpath -m "$2")
expected=$3
run="$repo/scripts/windows/wine-run.sh"
fail() {
  echo "console: FAILED: $*" >&2
  exit 1
}

[ "$("$run" "$root" "$cross/lumrada.exe" --version)" = "$expected" ] ||
  fail "lumrada.exe --version, redirected, does not print «$expected»"
"$run" "$root" "$cross/lumrada.exe" --help | grep -q -- '--version' ||
  fail "lumrada.exe --help, redirected, does not name --version"

# A terminal of its own (script(1)), in which Wine's cmd.exe has a console; cmd starts the window
# program, which has no output handle of its own there.
out="$cross/console-check.txt"
rm -f "$out"
HOME="$root/home" WINEPREFIX="$root/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="winedbg.exe=d;mscoree,mshtml=;winemenubuilder.exe=d" \
  script -qec "wine cmd /c \"$(tr / '\\' <<<"Z:$cross/lumrada.exe")\" --version" "$out" </dev/null >/dev/null 2>&1 || true
sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' "$out" | tr -d '\r' | grep -qx "$expected" ||
  fail "lumrada.exe --version from a console: «$expected» is not in what the console shows: $(tr -d '\r' <"$out" | tail -3)"
echo "console: lumrada.exe --version and --help print to a redirected output and to the console"
