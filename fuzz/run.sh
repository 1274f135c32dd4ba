#!/usr/bin/env bash
# Builds the libFuzzer targets with clang-14 in their own build folder and runs each for a few
# seconds, starting from the test fixtures.
#   fuzz/run.sh [SECONDS]         each target SECONDS (default 5) in one process: the test command's run
#   fuzz/run.sh --long [MINUTES]  each target MINUTES (default 5) in 4 parallel jobs, to look for
#                                 rare faults before a release; not part of the tests
set -euo pipefail

seconds="${1:-5}"
fork=()
if [ "${1:-}" = "--long" ]; then
  seconds=$(( ${2:-5} * 60 ))
  fork=(-fork=4 -ignore_crashes=0)
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DLUMRADA_FUZZ=ON -DLUMRADA_TESTS=OFF > /dev/null
cmake --build "$build" -j8 --target fuzz_decode_line fuzz_hex_to_int fuzz_question_file fuzz_settings_file \
  fuzz_round_trip fuzz_gift fuzz_aiken fuzz_journal

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/decode" "$work/hex" "$work/questions" "$work/settings" "$work/gift" "$work/aiken" "$work/round" \
  "$work/journal"
cp "$root/tests/fixtures/"other_writer_questions.txt "$work/questions/"
cp "$root/tests/fixtures/"other_writer_settings.txt "$work/settings/"
printf '$00FFFF2B' > "$work/hex/seed"
head -n 1 "$root/tests/fixtures/other_writer_questions.txt" > "$work/decode/seed"
cp "$root/tests/fixtures/cli/"*.gift "$work/gift/"
cp "$root/tests/fixtures/cli/"*_aiken.txt "$work/aiken/"
cp "$root/tests/fixtures/journal.txt" "$work/journal/"

# Inputs that once broke a target run first, each on its own: a fault that comes back fails here
# whatever the fuzzing finds in its few seconds.
for folder in "$root/fuzz/regressions/"*/; do
  target="fuzz_$(basename "$folder")"
  echo "== $target: $(ls "$folder" | wc -l) earlier faults"
  if ! out=$("$build/fuzz/$target" "$folder"* 2>&1); then
    echo "$out" | tail -n 20
    exit 1
  fi
done

for pair in decode_line:decode hex_to_int:hex question_file:questions settings_file:settings round_trip:round \
  gift:gift aiken:aiken journal:journal; do
  target="fuzz_${pair%%:*}"
  corpus="$work/${pair##*:}"
  echo "== $target (${seconds} s)"
  (cd "$work" && "$build/fuzz/$target" -max_total_time="$seconds" -max_len=8192 -print_final_stats=0 "${fork[@]}" "$corpus" 2>&1 | tail -n 3)
done

# The encodings of teachers' files and the markup of the platforms' texts.
cmake --build "$build" -j8 --target fuzz_encoding fuzz_html_text
mkdir -p "$work/encoding" "$work/html"
cp "$root/tests/fixtures/cli/lms/"*.txt "$root/tests/fixtures/cli/lms/"*.gift "$work/encoding/"
cp "$root/tests/fixtures/cli/lms/platform_export.gift" "$work/html/"
for pair in encoding:encoding html_text:html; do
  target="fuzz_${pair%%:*}"
  corpus="$work/${pair##*:}"
  echo "== $target (${seconds} s)"
  (cd "$work" && "$build/fuzz/$target" -max_total_time="$seconds" -max_len=8192 -print_final_stats=0 "${fork[@]}" "$corpus" 2>&1 | tail -n 3)
done

# The import's readers: documents (seeded with the fixture documents) and numbered text.
cmake --build "$build" -j8 --target fuzz_document fuzz_numbered_text
mkdir -p "$work/document" "$work/numbered"
cp "$root/tests/fixtures/import/"*.docx "$root/tests/fixtures/import/"*.odt "$work/document/"
printf '1. Вопрос\nа) да\n+б) нет\nОтвет: б\nОтветы: 1 – б; 2 – а, в\n' > "$work/numbered/seed"
for pair in document:document numbered_text:numbered; do
  target="fuzz_${pair%%:*}"
  corpus="$work/${pair##*:}"
  echo "== $target (${seconds} s)"
  (cd "$work" && "$build/fuzz/$target" -max_total_time="$seconds" -max_len=65536 -print_final_stats=0 "$corpus" 2>&1 | tail -n 3)
done
