#!/usr/bin/env bash
# The Windows leg of the tests, after ./scripts/test.sh (CI runs both, see .ci/run). Builds the
# Windows programs (32-bit, the ones the installer ships) and their tests
# (scripts/windows/build.sh --tests: the libraries come from the cache after the first run; the
# build fails on an import that Windows 7 SP1 lacks), then, under Wine on a Russian Windows:
#   1. every test program through ctest (offscreen platform), with a program that crashes on
#      purpose and must fail: on a 64-bit Windows (the 32-bit programs under WoW64), then on a
#      32-bit Windows with every function of Windows 8 and later missing to Qt, as on Windows 7;
#   2. lumrada.exe in an X server of its own on that 32-bit "Windows 7": password dialog, a
#      password chosen, main window; a second start with that password; screenshots in
#      build/windows/artefacts;
#   3. the Linux and the Windows lumrada-files on the same folders: same messages, byte-identical
#      exports, a Cyrillic folder written and read by both;
#   4. lumrada.exe --help and --version print to a redirected output and to the console;
#   5. the installer installs and uninstalls silently, keeps or removes the teacher's settings as
#      asked, and refuses a Windows older than 7 SP1.
set -euo pipefail
# Cyrillic names pass through the tools only in a UTF-8 locale; C.UTF-8 is always there.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=${LUMRADA_WINDOWS_BUILD:-$repo/build/windows}
cross="$out/cross-i686"
artefacts="$out/artefacts"
jobs=${LUMRADA_JOBS:-$(nproc)}
run="$repo/scripts/windows/wine-run.sh"
started=$SECONDS

"$repo/scripts/windows/build.sh" --tests
win32=(env LUMRADA_WINEARCH=win32 WINEQT_WIN_LEGACY_API=1)
stop_all() {
  local root
  for root in "$cross/wine" "$cross/wine32" "$cross/wine32-gui" "$cross/wine-gui"; do
    "$run" "$root" --stop
  done
}
trap stop_all EXIT

echo "== Тесты под Wine: 64-разрядная Windows"
"$run" "$cross/wine" --start
ctest --test-dir "$cross" --output-on-failure -j "$jobs" --timeout 300

echo "== Тесты под Wine: 32-разрядная Windows без функций Windows 8 и новее"
"${win32[@]}" "$run" "$cross/wine32" --start
"${win32[@]}" LUMRADA_WINE_ROOT="$cross/wine32" \
  ctest --test-dir "$cross" --output-on-failure -j "$jobs" --timeout 300

echo "== Программа под Wine в X-сервере (32-разрядная Windows без функций Windows 8 и новее)"
rm -rf "$artefacts"
mkdir -p "$artefacts"
"${win32[@]}" LUMRADA_WINE_ROOT="$cross/wine32-gui" \
  "$repo/scripts/windows/gui_run.sh" "$cross" "$artefacts"
settings=$(cat "$cross/gui-run/settings-file")
python3 "$repo/scripts/windows/check_imports.py" --objdump i686-w64-mingw32-objdump \
  --save "$artefacts" "$cross/lumrada.exe" "$cross/lumrada-files.exe" >/dev/null

echo "== lumrada-files: Linux и Windows"
"${win32[@]}" "$repo/scripts/windows/same_output.sh" "$out/host/lumrada-files" \
  "$cross/lumrada-files.exe" "$cross/wine32-gui" "$settings" "$cross/same-output"

echo "== lumrada.exe --help и --version"
"$repo/scripts/windows/console_check.sh" "$cross" "$cross/wine" \
  "lumrada $(cat "$cross/packaging/windows/version.txt")"

echo "== Установщик"
"$repo/scripts/windows/installer_check.sh" "$out" "$cross/wine-gui"

echo "Тесты под Windows пройдены за $((SECONDS - started)) с."
