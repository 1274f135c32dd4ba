#!/usr/bin/env bash
# The Linux and the Windows lumrada-files on the same folders must agree: the same exit codes and
# messages (the Windows console's CR LF read as LF), byte-identical export files, and questions
# imported into a folder with a Cyrillic name and a blank ("Биология 7") written read-only, read
# back alike by both systems whichever wrote them, and the test on paper with the same text.
#
#   scripts/windows/same_output.sh LINUX_TOOL WINDOWS_TOOL WINE_ROOT SETTINGS_FILE WORK_FOLDER
#
# SETTINGS_FILE holds the stored hash of the password "Tema 7" (gui_run.sh chooses it in the
# Windows program); the Linux tool is given the same file, the Windows one finds it in WINE_ROOT.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
linux_tool=$(realpath "$1")
windows_tool=$(realpath "$2")
wine_root=$(realpath "$3")
settings=$(realpath "$4")
work=$(realpath -m "$5")
password="Tema 7"
run="$repo/scripts/windows/wine-run.sh"

rm -rf "$work"
mkdir -p "$work/linux/config/lumrada" "$work/linux/folders" "$work/windows/folders"
cp "$settings" "$work/linux/config/lumrada/lumrada.conf"
for side in linux windows; do
  cp -r "$repo/tests/fixtures/cli/check_faults" "$repo/tests/fixtures/cli/check_sections" "$work/$side/folders/"
  cp -r "$repo/tests/fixtures/cli/check_faults" "$work/$side/folders/Тесты 7"
  mkdir -p "$work/$side/folders/Биология 7"
done

failures=0
cases=0
# tool SIDE NAME ARGS...: runs one side's tool in its folders with the password on standard input;
# keeps its output (CR LF as LF) and exit code under NAME.
tool() {
  local side=$1 name=$2
  shift 2
  local out="$work/$side/$name"
  set +e
  if [ "$side" = linux ]; then
    (cd "$work/linux/folders" && printf '%s\n' "$password" |
      XDG_CONFIG_HOME="$work/linux/config" "$linux_tool" "$@") >"$out.stdout" 2>"$out.stderr"
  else
    (cd "$work/windows/folders" && printf '%s\r\n' "$password" |
      "$run" "$wine_root" "$windows_tool" "$@") >"$out.stdout" 2>"$out.stderr"
  fi
  echo $? >"$out.code"
  set -e
  sed -i 's/\r$//' "$out.stdout" "$out.stderr"
}

# same NAME ARGS...: both sides, then the comparison.
same() {
  local name=$1
  shift
  cases=$((cases + 1))
  tool linux "$name" "$@"
  tool windows "$name" "$@"
  local what differs=
  for what in code stdout stderr; do
    if ! cmp -s "$work/linux/$name.$what" "$work/windows/$name.$what"; then
      echo "same-output: $name: the $what differs (Linux, then Windows):"
      diff "$work/linux/$name.$what" "$work/windows/$name.$what" | head -n 20 || true
      differs=1
    fi
  done
  if [ -n "$differs" ]; then
    failures=$((failures + 1))
  fi
}

# same_files FILE...: the files named (under folders/) are byte-identical on both sides.
same_files() {
  local f
  for f in "$@"; do
    cases=$((cases + 1))
    if ! cmp -s "$work/linux/folders/$f" "$work/windows/folders/$f"; then
      echo "same-output: $f differs between Linux and Windows"
      failures=$((failures + 1))
    fi
  done
}

for folder in check_faults check_sections "Тесты 7"; do
  same "check-$folder" check "$folder"
  same "gift-$folder" export "$folder" --to gift -o "$folder.gift"
  same "xml-$folder" export "$folder" --to moodle-xml -o "$folder.xml"
  same_files "$folder.gift" "$folder.xml"
done

# The Cyrillic folder round trip: import, check, export back; the files written are read-only.
same import-cyrillic import "$repo/tests/fixtures/cli/all_constructs.gift" --section 1 "Биология 7"
written=$(cd "$work/linux/folders/Биология 7" && ls)
[ -n "$written" ] || { echo "same-output: the import wrote nothing into «Биология 7»"; failures=$((failures + 1)); }
for f in $written; do
  for side in linux windows; do
    if [ -n "$(find "$work/$side/folders/Биология 7/$f" -perm /222)" ]; then
      echo "same-output: «Биология 7/$f» written on $side is not read-only"
      failures=$((failures + 1))
    fi
  done
done
same check-cyrillic check "Биология 7"
same gift-cyrillic export "Биология 7" --to gift -o "Биология 7.gift"
same_files "Биология 7.gift"
# The lines are scrambled afresh at every write, so the files differ byte for byte: each system
# reads what the other wrote, and gets the same questions.
cp -r "$work/windows/folders/Биология 7" "$work/linux/folders/Биология 7 из Windows"
cp -r "$work/linux/folders/Биология 7" "$work/windows/folders/Биология 7 из Windows"
same gift-crossed export "Биология 7 из Windows" --to gift -o crossed.gift
cases=$((cases + 1))
for side in linux windows; do
  if ! cmp -s "$work/$side/folders/crossed.gift" "$work/$side/folders/Биология 7.gift"; then
    echo "same-output: on $side, the questions written by the other system read differently"
    failures=$((failures + 1))
  fi
done

# The test on paper: the same seed gives the same text on both systems (the PDFs' bytes differ by
# their dates). The text is read here with pdftotext (Debian's poppler-utils).
for paper in a4 letter; do
  same "print-$paper" print "Биология 7" --variants 3 --seed 7 --paper "$paper" -o "print-$paper.pdf"
  cases=$((cases + 1))
  if ! cmp -s <(pdftotext "$work/linux/folders/print-$paper.pdf" -) <(pdftotext "$work/windows/folders/print-$paper.pdf" -); then
    echo "same-output: the text of print-$paper.pdf differs between Linux and Windows:"
    diff <(pdftotext "$work/linux/folders/print-$paper.pdf" -) <(pdftotext "$work/windows/folders/print-$paper.pdf" -) | head -n 20 || true
    failures=$((failures + 1))
  fi
done

echo "same-output: $((cases - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
