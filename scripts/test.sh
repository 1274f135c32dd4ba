#!/usr/bin/env bash
# Installs what is missing, checks that every C++ file is formatted (first, so that an unformatted
# file fails before the long builds), builds Лумрада and runs every test: the whole suite once in a
# normal build (warnings are errors), once more under AddressSanitizer and UndefinedBehaviorSanitizer,
# and the fuzz targets of the file readers for a few seconds each. App tests run on Qt's offscreen
# platform; the end-to-end test starts its own X server.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$repo/scripts/setup.sh" --test
jobs=$(nproc)

echo "== Форматирование (clang-format)"
"$repo/scripts/check_format.sh"

echo "== Сборка и тесты"
build="$repo/build/test"
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMRADA_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300

echo "== Свежая минимальная Debian 12 (debootstrap; только от root)"
"$repo/tests/packaging/minimal_system.sh" "$build"

echo "== Сквозные тесты под локалью C (не UTF-8)"
env -u LC_ALL -u LC_CTYPE -u LC_MESSAGES LANG=C \
  ctest --test-dir "$build" --output-on-failure --timeout 300 -R '^e2e_(start|chooser)$'

echo "== Тесты под ASan и UBSan"
asan="$repo/build/asan"
cmake -S "$repo" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMRADA_SANITIZE=ON >/dev/null
cmake --build "$asan" -j "$jobs"
# Qt and fontconfig keep some allocations until exit; leaks are not what this run looks for.
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$asan" --output-on-failure -j "$jobs" --timeout 600 -E '^(e2e|packaging)'

if [ -x "$repo/fuzz/run.sh" ]; then
  echo "== Фаззинг читателей файлов"
  "$repo/fuzz/run.sh"
fi
echo "Все тесты пройдены."
