#!/usr/bin/env bash
# Builds Лумрада (installing the Debian packages that building and running need first) and starts it
# with FOLDER as its working folder: the folder of the test, where it reads and writes the files of
# the quiz program.
# Usage: scripts/run.sh [FOLDER]
# Without FOLDER: the current folder, unless it is this clone (or inside it), where quiz files do not
# belong; then the program asks for the folder.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
folder=()
if [ $# -ge 1 ]; then
  if [ ! -d "$1" ]; then
    echo "Папка не найдена: $1" >&2
    exit 2
  fi
  folder=("$(cd "$1" && pwd)")
else
  here=$(pwd -P)
  case "$here/" in
  "$(cd "$repo" && pwd -P)/"*) ;; # the clone itself: the program asks
  *) folder=("$here") ;;
  esac
fi

"$repo/scripts/setup.sh"

build="$repo/build/release"
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMRADA_TESTS=OFF >/dev/null
# Everything, not only the two programs: `cpack -G DEB` in this folder packs the manual pages, the
# icons and the change log as well.
cmake --build "$build"

exec "$build/lumrada" -- "${folder[@]}"
