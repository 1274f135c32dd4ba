#!/usr/bin/env bash
# Builds the benchmarks in Release (build/bench), runs them and the start-up comparison, and prints
# one table: each figure of Лумрада beside its baseline measured in the same run, as a ratio.
#
#   bench/run.sh            everything
#   bench/run.sh --startup  the start-up comparison alone (about a minute)
#   bench/run.sh --table    the table again, from the last run's results
#   LUMRADA_BENCH_RUNS=N    start-ups per program and core count (default 25, at least 10)
#   LUMRADA_BENCH_JOBS=N    parallel build jobs (default 8)
#
# Needs what scripts/setup.sh installs (Xvfb, dbus, libbenchmark-dev) and python3.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
script="$root/bench/run.sh"
build="$root/build/bench"
bin="$build/bench"

# ----- inside the session bus: the start-up runs, one line per run -----
# startup-loop OUT RUNS CPUS WORKDIR
if [ "${1:-}" = "--startup-loop" ]; then
  out=$2 runs=$3 cpus=$4 work=$5
  pin=()
  if [ "$cpus" != "all" ]; then
    pin=(taskset -c "$cpus")
  fi
  cd "$work"
  one() { # name title program [argument]
    if line=$("${pin[@]}" "$bin/startup_probe" "$2" 20000 "${@:3}" 2>/dev/null); then
      echo "$1 $line" >>"$out"
    else
      echo "startup of $1 failed" >&2
    fi
  }
  # Two runs each first, so that both start from a warm page cache; then alternating runs.
  for _ in 1 2; do
    "${pin[@]}" "$bin/startup_probe" "Пустое окно" 20000 "$bin/bare_qt" >/dev/null 2>&1 || true
    "${pin[@]}" "$bin/startup_probe" "Пароль" 20000 "$build/lumrada" "$work" >/dev/null 2>&1 || true
  done
  for ((i = 0; i < runs; i++)); do
    one bare "Пустое окно" "$bin/bare_qt"
    one lumrada "Пароль" "$build/lumrada" "$work"
  done
  exit 0
fi

# ----- the table -----
print_table() { # results cores runs
  python3 - "$1" "$2" "$3" <<'EOF'
import json, os, statistics, sys

results, cores, runs = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])

def load(program):
    path = os.path.join(results, program + ".json")
    if not os.path.exists(path):  # a run of the start-up comparison alone
        return {}
    with open(path) as f:
        data = json.load(f)
    medians = {}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            failed.add(b["run_name"])
        elif b.get("aggregate_name") in ("median", "min"):
            # Where the fastest repetition is reported (work that waits on no disk), it is taken.
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
            name = b["run_name"]
            if b["aggregate_name"] == "min" or name not in has_min:
                medians[name] = b["real_time"] * scale  # microseconds
            if b["aggregate_name"] == "min":
                has_min.add(name)
            else:
                true_medians[name] = b["real_time"] * scale
    return medians

has_min = set()
true_medians = {}  # the medians alone: slopes between two sizes are taken from these
failed = set()  # benchmarks that stopped with an error: left out of the table, listed below it
bench = {}
for p in ("codir_bench", "files_bench", "app_bench"):
    bench.update(load(p))

def startup(name):
    path = os.path.join(results, name)
    rows = {}
    with open(path) as f:
        for line in f:
            who, ms, kib = line.split()
            rows.setdefault(who, []).append((float(ms), int(kib)))
    return rows

rows = []  # (what, ours, baseline, ratio, target)

def fmt_us(us):
    if us >= 1000:
        return f"{us / 1000:.2f} мс"
    if us >= 1:
        return f"{us:.1f} мкс"
    return f"{us * 1000:.1f} нс"

class Missing(Exception):
    pass

def get(name):
    # Iterations(n) benchmarks carry it in their name.
    for key in (name, name + "/iterations:300"):
        if key in bench:
            return bench[key]
    raise Missing(name)

def add(what, ours, base, target=""):
    try:
        o, b = get(ours), get(base)
    except Missing:
        return
    rows.append((what, fmt_us(o), fmt_us(b), f"{o / b:.2f}×", target))

def growth(what, prefix):
    # Linear growth: each question added between 10 and 100 costs what one added between 1 and
    # 10 costs, so the ratio of the two slopes is about 1.
    # Medians: a difference of two fastest repetitions out of five is mostly the luck of one.
    try:
        t1, t10, t100 = (true_medians[prefix + n] for n in ("/1", "/10", "/100"))
    except KeyError:
        return
    late, early = (t100 - t10) / 90, (t10 - t1) / 9
    rows.append((what, fmt_us(late) + " на вопрос", fmt_us(early) + " на вопрос", f"{late / early:.2f}×",
                 "≈ 1×, не больше (линейно)"))

for name, cpus in (("startup_all.txt", f"все {cores} ядер"), ("startup_2.txt", "2 ядра")):
    s = startup(name)
    if "bare" not in s or "lumrada" not in s:
        continue
    ms = {k: statistics.median(v[0] for v in s[k]) for k in s}
    kib = {k: statistics.median(v[1] for v in s[k]) for k in s}
    n = min(len(s["bare"]), len(s["lumrada"]))
    rows.append((f"Запуск до окна «Пароль», {cpus} (медиана {n})", f"{ms['lumrada']:.1f} мс",
                 f"{ms['bare']:.1f} мс", f"{ms['lumrada'] / ms['bare']:.2f}×", "≤ 2×"))
    rows.append((f"Пиковая память (RSS), {cpus}", f"{kib['lumrada'] / 1024:.1f} МиБ",
                 f"{kib['bare'] / 1024:.1f} МиБ", f"{kib['lumrada'] / kib['bare']:.2f}×", "≤ 1.5×"))

for n in (0, 30, 200, 2000):
    add(f"encodeLine, строка {n} знаков (к memcpy)", f"BM_encodeLine/{n}", f"BM_memcpy/{n}", "≤ 30×")
for n in (0, 30, 200, 2000):
    add(f"decodeLine, строка {n} знаков (к memcpy)", f"BM_decodeLine/{n}", f"BM_memcpy/{n}", "≤ 10×")
for n in (1, 10, 100):
    add(f"Файл вопросов: проверка + запись + сброс + переименование, {n} вопр. (к ofstream + fsync)",
        f"BM_questionFileWrite/{n}", f"BM_ofstreamWrite/{n}")
for n in (1, 10, 100):
    add(f"Файл вопросов, {n} вопр., то же (к ofstream во временный файл + fsync + rename + fsync папки)",
        f"BM_questionFileWrite/{n}", f"BM_ofstreamReplace/{n}")
for n in (1, 10, 100):
    add(f"Файл вопросов: чтение + разбор, {n} вопр. (к ifstream)", f"BM_questionFileRead/{n}",
        f"BM_ifstreamRead/{n}")
growth("Рост: проверка + шифрование, вопросы 10→100 (к 1→10)", "BM_questionFileBytes")
growth("Рост: запись на диск целиком, вопросы 10→100 (к 1→10)", "BM_questionFileWrite")
growth("Рост: чтение + разбор, вопросы 10→100 (к 1→10)", "BM_questionFileRead")
for n in (0, 100, 1000):
    add(f"Просмотр папки, {n} файлов вопросов (к одному directory_iterator)", f"BM_scanQuestionFiles/{n}",
        f"BM_directoryIterator/{n}")
for n in (0, 1000):
    add(f"1000 проверок exists, {n} файлов (к просмотру папки)", f"BM_existsChecks/{n}",
        f"BM_scanQuestionFiles/{n}")
add("Выход: нажатие «Выход» → сообщение, offscreen (к записи bio_0.txt слоем данных)",
    "BM_exitSequence", "BM_exitSequenceDataOnly")
for n in (10, 100):
    add(f"«Закончить редактирование»: нажатие → сообщение, {n} вопр., offscreen (к слою данных)",
        f"BM_finishButtonEditing/{n}", f"BM_finishEditedFileDataOnly/{n}")
for n in (10, 100):
    add(f"«Закончить создание файла»: нажатие → вопрос 1 следующего файла, {n} вопр., offscreen (к слою данных)",
        f"BM_finishButtonCreating/{n}", f"BM_createFileDataOnly/{n}")
for n in (10, 100):
    add(f"writeQuestionFile + replaceEditedQuestionFile окна, {n} вопр., offscreen (к слою данных)",
        f"BM_finishEditedFile/{n}", f"BM_finishEditedFileDataOnly/{n}")

load = ""
if os.path.exists(os.path.join(results, "loadavg")):
    with open(os.path.join(results, "loadavg")) as f:
        load = ", средняя загрузка в начале и в конце " + " и ".join(l.split()[0] for l in f if l.strip())
print(f"Машина: {cores} ядер ({os.uname().machine}){load}; запусков каждой программы: {runs}; "
      f"время — медиана из 5 повторов Google Benchmark; где диск не ждут (шифрование, чтение из кэша, "
      f"просмотр папки) — лучший повтор (из 15 у шифрования, из 5 у остального).")
print()
print("| Что измерено | Лумрада | Основа сравнения | Отношение | Цель |")
print("|---|---|---|---|---|")
for r in rows:
    print("| " + " | ".join(r) + " |")
if failed:
    print()
    print("Не измерено (бенчмарк остановлен с ошибкой): " + ", ".join(sorted(failed)))
EOF
}

# Only the table again, from the results of the last run.
if [ "${1:-}" = "--table" ]; then
  print_table "$build/results" "$(nproc)" "$(wc -l <"$build/results/startup_all.txt" | awk '{print int($1 / 2)}')"
  exit 0
fi

runs=${LUMRADA_BENCH_RUNS:-25}
if [ "$runs" -lt 10 ]; then
  runs=10
fi
jobs=${LUMRADA_BENCH_JOBS:-8}
cores=$(nproc)

echo "Сборка (Release) в $build ..." >&2
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMRADA_BENCH=ON -DLUMRADA_TESTS=OFF >/dev/null
cmake --build "$build" -j"$jobs" >/dev/null

results="$build/results"
rm -rf "$results"
mkdir -p "$results"
# The file benchmarks write on the disk of the build folder.
export LUMRADA_BENCH_DIR="$build/tmp"
rm -rf "$LUMRADA_BENCH_DIR"
mkdir -p "$LUMRADA_BENCH_DIR"

cut -d' ' -f1 /proc/loadavg >"$results/loadavg"
programs=(codir_bench files_bench app_bench journal_bench)
if [ "${1:-}" = "--startup" ]; then
  programs=()
fi
for program in "${programs[@]}"; do
  echo "Запуск $program ..." >&2
  repetitions=(--benchmark_repetitions=5)
  if [ "$program" = codir_bench ]; then
    repetitions=(--benchmark_repetitions=15 --benchmark_min_time=0.1)
  fi
  "$bin/$program" "${repetitions[@]}" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_format=console --benchmark_out_format=json --benchmark_out="$results/$program.json" \
    >"$results/$program.txt" 2>&1
done

# ----- start-up: process start to the password dialog shown, under Xvfb -----
echo "Запуск программ под Xvfb ($runs раз каждой) ..." >&2
scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

mkfifo "$scratch/displayfd"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/displayfd" >/dev/null 2>&1 &
xvfb_pid=$!
read -r display <"$scratch/displayfd"
export DISPLAY=":$display"

# A working folder as the program meets it at a school: a settings file and twenty question files.
work="$scratch/work"
mkdir -p "$work" "$scratch/config" "$scratch/runtime"
chmod 700 "$scratch/runtime"
cp "$root/tests/fixtures/settings_good.txt" "$work/bio_0.txt"
for n in $(seq 1 20); do
  cp "$root/tests/fixtures/questions_good.txt" "$work/bio_$n.txt"
done
export XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime"

: >"$results/startup_all.txt"
dbus-run-session -- bash "$script" --startup-loop "$results/startup_all.txt" "$runs" all "$work" 2>/dev/null
: >"$results/startup_2.txt"
if [ "$cores" -ge 2 ]; then
  # As on a machine with two cores: the X server and the session bus share them with the programs.
  taskset -a -p -c 0,1 "$xvfb_pid" >/dev/null
  taskset -c 0,1 dbus-run-session -- bash "$script" --startup-loop "$results/startup_2.txt" "$runs" 0,1 "$work" 2>/dev/null
fi

cut -d' ' -f1 /proc/loadavg >>"$results/loadavg"
print_table "$results" "$cores" "$runs"
