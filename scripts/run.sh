#!/usr/bin/env bash
# Builds Лумрада (installing the Debian packages it needs first) and starts it with FOLDER as its
# working folder: the folder of the test, where it reads and writes the files of the quiz program.
# Usage: scripts/run.sh [FOLDER]      (default: the current folder)
set -euo pipefail

folder=${1:-.}
if [ ! -d "$folder" ]; then
  echo "Папка не найдена: $folder" >&2
  exit 2
fi
folder=$(cd "$folder" && pwd)

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$repo/scripts/setup.sh"

build="$repo/build/release"
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMRADA_TESTS=OFF >/dev/null
cmake --build "$build" --target lumrada lumrada-files

cd "$folder"
exec "$build/lumrada"
