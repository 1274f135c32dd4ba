#!/usr/bin/env bash
# Builds Лумрада for Windows on Debian 12 and packs it:
#   build/windows/dist/Лумрада-<version>-setup.exe      the installer (NSIS)
#   build/windows/dist/Лумрада-<version>-portable.zip   the same programs to unpack anywhere
# The programs are 32-bit: they run on 32- and 64-bit Windows 7 SP1, 8, 8.1, 10 and 11 alike, and
# the build fails when one imports a function that Windows 7 SP1 lacks
# (scripts/windows/check_imports.py). Installs what is missing (scripts/setup.sh,
# scripts/windows/setup.sh), builds the libraries once per machine (scripts/windows/deps.sh,
# cached), renders the artwork and the icon with programs built for this machine, then
# cross-builds lumrada.exe and lumrada-files.exe.
#
#   scripts/windows/build.sh [--tests]     --tests also builds the test programs (for test.sh)
# LUMRADA_WINDOWS_BUILD names another build folder; LUMRADA_JOBS the number of parallel jobs;
# LUMRADA_WINDOWS_ARCH=x86_64 builds 64-bit programs instead (build/windows/dist-x86_64/…-x64-…).
set -euo pipefail
# makensis and the names of the packed files need a UTF-8 locale; C.UTF-8 is always there.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
tests=OFF
if [ "${1:-}" = "--tests" ]; then
  tests=ON
fi
out=${LUMRADA_WINDOWS_BUILD:-$repo/build/windows}
arch=${LUMRADA_WINDOWS_ARCH:-i686}
triple=$arch-w64-mingw32
jobs=${LUMRADA_JOBS:-$(nproc)}
say() { printf '== %s\n' "$*"; }

"$repo/scripts/setup.sh"
"$repo/scripts/windows/setup.sh"

say "Библиотеки для Windows"
deps=$("$repo/scripts/windows/deps.sh" "$arch" | grep '^LUMRADA_WIN_')
eval "$deps"

say "Программы сборки для этой машины (рисунки и значок)"
host="$out/host"
cmake -S "$repo" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMRADA_TESTS=OFF >/dev/null
cmake --build "$host" -j "$jobs" --target lumrada_render_artwork lumrada-files

say "Сборка для Windows ($arch)"
cross="$out/cross-$arch"
# A configure keeps what it found in the library folders of its first run: when the libraries were
# built anew (another recipe, another folder), it starts over.
mkdir -p "$cross"
if [ "$(cat "$cross/.libraries" 2>/dev/null)" != "$deps" ]; then
  rm -f "$cross/CMakeCache.txt"
  echo "$deps" >"$cross/.libraries"
fi
cmake -S "$repo" -B "$cross" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMRADA_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-$arch.cmake" \
  -DCMAKE_PREFIX_PATH="$LUMRADA_WIN_QT;$LUMRADA_WIN_SODIUM;$LUMRADA_WIN_MINIZIP;$LUMRADA_WIN_GTEST" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DPKG_CONFIG_EXECUTABLE="/usr/bin/$triple-pkg-config" \
  -DLUMRADA_HOST_ARTWORK_RENDERER="$host/src/app/lumrada_render_artwork" \
  -DLUMRADA_TESTS="$tests" >/dev/null
if [ "$tests" = ON ]; then
  # The test discovery runs the test programs under Wine as they are linked: Wine is started first.
  "$repo/scripts/windows/wine-run.sh" "$cross/wine" --start
  cmake --build "$cross" -j "$jobs"
else
  cmake --build "$cross" -j "$jobs" --target lumrada lumrada-files
fi

say "Загрузка под Windows 7 SP1: импорт программ"
python3 "$repo/scripts/windows/check_imports.py" --objdump "$triple-objdump" \
  --headers "$triple-g++-posix" "$cross/lumrada.exe" "$cross/lumrada-files.exe"

say "Установщик и архив"
version=$(cat "$cross/packaging/windows/version.txt")
if [ "$arch" = i686 ]; then
  name="Лумрада-$version"
  dist="$out/dist"
else
  name="Лумрада-$version-x64"
  dist="$out/dist-$arch"
fi
stage="$dist/stage"
rm -rf "$stage"
mkdir -p "$stage/licences"
"$triple-strip" -o "$stage/lumrada.exe" "$cross/lumrada.exe"
"$triple-strip" -o "$stage/lumrada-files.exe" "$cross/lumrada-files.exe"
# Text files with Windows line ends, so that Notepad shows them as lines.
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
crlf "$repo/LICENSE" "$stage/LICENSE.txt"
crlf "$repo/packaging/windows/README-windows.txt" "$stage/README.txt"
for f in "$LUMRADA_WIN_LICENCES"/* "$LUMRADA_WIN_MINIZIP"/*-debian-copyright.txt; do
  crlf "$f" "$stage/licences/$(basename "$f")"
done
crlf "/usr/share/doc/mingw-w64-${arch//_/-}-dev/copyright" "$stage/licences/mingw-w64-runtime.txt"
crlf /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licences/gcc-runtime.txt"

rm -f "$dist/$name-setup.exe" "$dist/$name-portable.zip"
# Windows wants four numbers in a version resource.
version4=$version
while [ "$(tr -cd . <<<"$version4" | wc -c)" -lt 3 ]; do
  version4="$version4.0"
done
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DVERSION4="$version4" -DSTAGE="$stage" \
  -DARCH="$arch" \
  -DICON="$cross/packaging/windows/lumrada.ico" -DOUTFILE="$dist/$name-setup.exe" \
  "$repo/packaging/windows/lumrada.nsi"
python3 - "$stage" "$dist/$name-portable.zip" "$name" <<'PY'
import os, sys, zipfile
stage, target, top = sys.argv[1:]
# Names are stored in UTF-8 with the flag that says so, which Windows' Explorer reads.
with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for folder, dirs, files in os.walk(stage):
        dirs.sort()
        for f in sorted(files):
            path = os.path.join(folder, f)
            z.write(path, os.path.join(top, os.path.relpath(path, stage)))
PY
say "Готово:"
ls -l "$dist/$name-setup.exe" "$dist/$name-portable.zip"
