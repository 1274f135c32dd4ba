#!/usr/bin/env bash
# Checks that every C++ file of the repository is formatted by the repository's .clang-format, with
# clang-format 14 (Debian 12's; other versions format some constructs differently). Prints each file
# that is not, with the first differences, and exits 1; `--fix` reformats them in place instead.
#   scripts/check_format.sh [--fix]
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"
format=$(command -v clang-format-14 || true)
if [ -z "$format" ]; then
    echo "clang-format-14 is missing (scripts/setup.sh --test installs it)" >&2
    exit 1
fi

# The tracked files where there is a Git checkout, else every file under the repository's folder but
# the build folders (build/, and build-fuzz/ of fuzz/run.sh).
if git -C "$repo" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc' '*.cxx')
else
    mapfile -d '' files < <(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' -o -name '*.cxx' \) -print0)
fi

if [ "${1:-}" = "--fix" ]; then
    "$format" -i --style=file "${files[@]}"
    exit 0
fi

bad=0
for f in "${files[@]}"; do
    if ! "$format" --dry-run -Werror --style=file "$f" >/dev/null 2>&1; then
        bad=$((bad + 1))
        echo "not formatted: $f"
        diff -u "$f" <("$format" --style=file "$f") | sed -n '3,14p' || true
    fi
done
if [ $bad -gt 0 ]; then
    echo "$bad of ${#files[@]} C++ files are not formatted; scripts/check_format.sh --fix formats them." >&2
    exit 1
fi
echo "${#files[@]} C++ files formatted."
