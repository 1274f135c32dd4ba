#!/usr/bin/env bash
# The Windows leg of the tests, after ./scripts/test.sh (CI runs both, see .ci/run). Builds the
# Windows programs and their tests (scripts/windows/build.sh --tests: the libraries come from the
# cache after the first run), then, under Wine on a Russian Windows:
#   1. data_tests, cli_tests, widgets_tests and app_tests through ctest (offscreen platform), with a
#      program that crashes on purpose and must fail;
#   2. lumrada.exe in an X server of its own: password dialog, a password chosen, main window; a
#      second start with that password; screenshots in build/windows/artefacts;
#   3. the Linux and the Windows lumrada-files on the same folders: same messages, byte-identical
#      exports, a Cyrillic folder written and read by both;
#   4. the installer installs and uninstalls silently.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=${LUMRADA_WINDOWS_BUILD:-$repo/build/windows}
cross="$out/cross"
artefacts="$out/artefacts"
jobs=${LUMRADA_JOBS:-$(nproc)}
run="$repo/scripts/windows/wine-run.sh"
started=$SECONDS

"$repo/scripts/windows/build.sh" --tests
trap '"$run" "$cross/wine" --stop; "$run" "$cross/wine-gui" --stop' EXIT

echo "== Тесты под Wine"
"$run" "$cross/wine" --start
ctest --test-dir "$cross" --output-on-failure -j "$jobs" --timeout 300

echo "== Программа под Wine в X-сервере"
rm -rf "$artefacts"
"$repo/scripts/windows/gui_run.sh" "$cross" "$artefacts"
settings=$(cat "$cross/gui-run/settings-file")

echo "== lumrada-files: Linux и Windows"
"$repo/scripts/windows/same_output.sh" "$out/host/lumrada-files" "$cross/lumrada-files.exe" \
  "$cross/wine-gui" "$settings" "$cross/same-output"

echo "== Установщик"
"$repo/scripts/windows/installer_check.sh" "$out" "$cross/wine-gui"

echo "Тесты под Windows пройдены за $((SECONDS - started)) с."
