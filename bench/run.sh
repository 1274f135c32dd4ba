#!/usr/bin/env bash
# Builds the benchmarks in Release (build/bench), runs them and the start-up comparison, and prints
# one table: each figure of Лумрада beside its baseline measured in the same run, as a ratio.
#
#   bench/run.sh            everything
#   bench/run.sh --startup  the start-up comparison alone (about a minute)
#   bench/run.sh --table [DIR]  the table again, from the last run's results (or those in DIR)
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
    local err
    err=$(mktemp)
    if line=$("${pin[@]}" "$bin/startup_probe" "$2" 20000 "${@:3}" 2>"$err"); then
      echo "$1 $line" >>"$out"
    else
      # Kept for the table: a start-up that failed is counted and its reason shown.
      echo "$1 failed $(tr '\n' ' ' <"$err" | cut -c1-200)" >>"$out"
    fi
    rm -f "$err"
  }
  # Two runs each first, so that both start from a warm page cache; then alternating runs.
  # The floors: an empty window, and a window with text that shows a password dialog (bare_dialog).
  for _ in 1 2; do
    "${pin[@]}" "$bin/startup_probe" "Пустое окно" 20000 "$bin/bare_qt" >/dev/null 2>&1 || true
    "${pin[@]}" "$bin/startup_probe" "Голый пароль" 20000 "$bin/bare_dialog" >/dev/null 2>&1 || true
    "${pin[@]}" "$bin/startup_probe" "Пароль" 20000 "$build/lumrada" "$work" >/dev/null 2>&1 || true
  done
  for ((i = 0; i < runs; i++)); do
    one bare "Пустое окно" "$bin/bare_qt"
    one bare_dialog "Голый пароль" "$bin/bare_dialog"
    one lumrada "Пароль" "$build/lumrada" "$work"
  done
  exit 0
fi

# ----- the table -----
print_table() { # results cores runs allowed-cpus
  python3 - "$1" "$2" "$3" "$4" <<'EOF'
import json, os, re, statistics, sys

results, cores, runs, allowed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]

reps = {}  # benchmark -> {repetition index: real time in microseconds}
has_min = set()  # benchmarks that wait on no disk: their fastest repetition is taken
failed = set()  # benchmarks that stopped with an error: left out of the table, listed below it
SCALE = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}

def load(program):
    path = os.path.join(results, program + ".json")
    if not os.path.exists(path):  # a run of the start-up comparison alone
        return
    with open(path) as f:
        data = json.load(f)
    for b in data["benchmarks"]:
        name = b["run_name"]
        if b.get("error_occurred"):
            failed.add(name)
        elif b.get("run_type") == "iteration":
            reps.setdefault(name, {})[b.get("repetition_index", 0)] = b["real_time"] * SCALE[b["time_unit"]]
        elif b.get("aggregate_name") == "min":
            has_min.add(name)

for p in ("codir_bench", "files_bench", "app_bench"):
    load(p)

class Missing(Exception):
    pass

def key(name):
    # Iterations(n) benchmarks carry it in their name.
    for k in (name, name + "/iterations:300", name + "/iterations:30"):
        if k in reps and k not in failed:
            return k
    raise Missing(name)

def value(name):
    v = list(reps[key(name)].values())
    return min(v) if key(name) in has_min else statistics.median(v)

def median_of(name):
    return statistics.median(reps[key(name)].values())

def fmt_us(us):
    if us >= 1000:
        return f"{us / 1000:.2f} мс"
    if us >= 1:
        return f"{us:.1f} мкс"
    return f"{us * 1000:.1f} нс"

def spread(ratios):
    if len(ratios) < 2:
        return ""
    return f" ({min(ratios):.2f}–{max(ratios):.2f})"

def verdict(ratio, goal):
    if goal is None:
        return ""
    return "да" if ratio <= goal else "нет"

rows = []  # (what, ours, floor, ratio with spread, goal, met)

def add(what, ours, base, goal=None, goal_text=None):
    """One row: the figure beside its floor; the ratio is that of the two figures, its spread that of
    the repetitions paired in order (the runs are interleaved, so pair k ran side by side)."""
    try:
        o, b = value(ours), value(base)
        ro, rb = reps[key(ours)], reps[key(base)]
    except Missing:
        return
    ratios = [ro[i] / rb[i] for i in sorted(ro) if i in rb]
    rows.append((what, fmt_us(o), fmt_us(b), f"{o / b:.2f}×" + spread(ratios),
                 goal_text or (f"≤ {goal:g}×" if goal else ""), verdict(o / b, goal)))

def growth(what, prefix, sizes=("/1", "/10", "/100"), unit="вопрос"):
    # Linear growth: each unit added on the second stretch costs what one added on the first costs,
    # so the ratio of the two slopes is about 1. Medians: a difference of two fastest repetitions
    # out of five is mostly the luck of one.
    try:
        t = [median_of(prefix + n) for n in sizes]
    except Missing:
        return
    n = [int(x.strip("/")) for x in sizes]
    late, early = (t[2] - t[1]) / (n[2] - n[1]), (t[1] - t[0]) / (n[1] - n[0])
    if early <= 0 or late < 0:
        # A slope below zero is the noise of the disk (one fsync of the same file takes 0.4 to 3 ms
        # on a shared machine), not a growth: no ratio is judged from it.
        rows.append((what, fmt_us(late) + " на " + unit, fmt_us(early) + " на " + unit, "— (шум диска)",
                     "≈ 1× (линейно)", ""))
        return
    r = late / early
    rows.append((what, fmt_us(late) + " на " + unit, fmt_us(early) + " на " + unit, f"{r:.2f}×",
                 "≈ 1× (линейно)", "да" if r <= 1.5 else "нет"))

def added_cost(what, ours, base, small, large, unit):
    # What each added unit costs the measured action beside what it costs the floor: the slope of
    # the action between two sizes against the floor's slope between the same sizes. The fixed
    # part of each (a page change, the painting of a whole window) cancels out.
    try:
        o = [value(ours + n) for n in (small, large)]
        b = [value(base + n) for n in (small, large)]
    except Missing:
        return
    units = int(large.strip("/")) - int(small.strip("/"))
    so, sb = (o[1] - o[0]) / units, (b[1] - b[0]) / units
    if sb <= 0:
        return
    rows.append((what, fmt_us(so) + " на " + unit, fmt_us(sb) + " на " + unit, f"{so / sb:.2f}×", "", ""))

def startup(name):
    path = os.path.join(results, name)
    rows, fails = {}, {}
    if not os.path.exists(path):
        return rows, fails
    with open(path) as f:
        for line in f:
            parts = line.split(maxsplit=2)
            if len(parts) >= 2 and parts[1] == "failed":
                fails.setdefault(parts[0], []).append(parts[2].strip() if len(parts) > 2 else "")
            elif len(parts) == 3:
                rows.setdefault(parts[0], []).append((float(parts[1]), int(parts[2])))
    return rows, fails

def quartiles(v):
    if len(v) < 4:
        return ""
    q = statistics.quantiles(v, n=4)
    return f" ({q[0]:.2f}–{q[2]:.2f})"

two = ""
if os.path.exists(os.path.join(results, "two_cores")):
    with open(os.path.join(results, "two_cores")) as f:
        two = f.read().strip()
startup_fails = []
for name, cpus in (("startup_all.txt", f"все ядра ({cores})"), ("startup_2.txt", f"2 ядра ({two})")):
    s, fails = startup(name)
    for who, why in fails.items():
        startup_fails.append(f"{who}, {cpus}: {len(why)} из {runs} — {why[0]}")
    if "bare" not in s or "lumrada" not in s:
        if fails:
            rows.append((f"Запуск до окна «Пароль», {cpus}", "не удалось", "", "", "≤ 1.3×", "нет"))
        continue
    ms = {k: statistics.median(v[0] for v in s[k]) for k in s}
    kib = {k: statistics.median(v[1] for v in s[k]) for k in s}
    failed_runs = sum(len(v) for v in fails.values())

    def pair(ours, base):
        # Run k of each program ran side by side with run k of the others.
        pairs = list(zip(s[base], s[ours]))
        return pairs, [o[0] / b[0] for b, o in pairs], [o[1] / b[1] for b, o in pairs]

    pairs, rt, rm = pair("lumrada", "bare")
    n = f"медиана {len(pairs)}" + (f", не удалось {failed_runs}" if failed_runs else "")
    rows.append((f"Запуск до окна «Пароль», {cpus} ({n})", f"{ms['lumrada']:.1f} мс", f"{ms['bare']:.1f} мс",
                 f"{ms['lumrada'] / ms['bare']:.2f}×" + quartiles(rt), "≤ 1.3×",
                 verdict(ms['lumrada'] / ms['bare'], 1.3)))
    if "bare_dialog" in s:
        _, rt, _ = pair("lumrada", "bare_dialog")
        rows.append((f"то же, к голому окну с текстом и диалогом пароля (bare_dialog), {cpus}",
                     f"{ms['lumrada']:.1f} мс", f"{ms['bare_dialog']:.1f} мс",
                     f"{ms['lumrada'] / ms['bare_dialog']:.2f}×" + quartiles(rt), "", ""))
        _, rt, _ = pair("bare_dialog", "bare")
        rows.append((f"Голое окно с текстом и диалогом пароля к пустому окну (пол к полу), {cpus}",
                     f"{ms['bare_dialog']:.1f} мс", f"{ms['bare']:.1f} мс",
                     f"{ms['bare_dialog'] / ms['bare']:.2f}×" + quartiles(rt), "", ""))
    rows.append((f"Пиковая память (RSS) к окну «Пароль», {cpus}", f"{kib['lumrada'] / 1024:.1f} МиБ",
                 f"{kib['bare'] / 1024:.1f} МиБ", f"{kib['lumrada'] / kib['bare']:.2f}×" + quartiles(rm), "≤ 1.5×",
                 verdict(kib['lumrada'] / kib['bare'], 1.5)))
    if "bare_dialog" in s:
        _, _, rm = pair("lumrada", "bare_dialog")
        rows.append((f"то же, к голому окну с текстом и диалогом пароля, {cpus}", f"{kib['lumrada'] / 1024:.1f} МиБ",
                     f"{kib['bare_dialog'] / 1024:.1f} МиБ", f"{kib['lumrada'] / kib['bare_dialog']:.2f}×" + quartiles(rm),
                     "", ""))

# The rows of the goals, first.
add("«Дальше» между сохранёнными вопросами, 100 вопр. по 8 длинных ответов (к голой странице Qt)",
    "BM_nextStored", "BM_bareStepper", 1.3)
add("«Назад» между сохранёнными вопросами, то же (к голой странице Qt)", "BM_backStored", "BM_bareStepper", 1.3)
add("«Закончить редактирование», 100 вопр.: нажатие → файл на диске, только чтение (к тем же вызовам системы)",
    "BM_finishButtonEditing/100", "BM_plainFinish/100", 1.2)
add("«Закончить редактирование», 10 вопр., то же", "BM_finishButtonEditing/10", "BM_plainFinish/10", 1.2)
add("«Дальше», сохраняющий вопрос, с записью в журнал восстановления до конца нажатия (к тому же «Дальше» в окне без журнала)",
    "BM_storeQuestion", "BM_storeQuestionUnjournaled", 1.1)
add("то же, и журнал сброшен на диск (fsync) после каждого вопроса — худший случай (к окну без журнала)",
    "BM_storeQuestionJournaled", "BM_storeQuestionUnjournaled")
add("Просмотр папки, 1000 файлов вопросов (к одному проходу readdir)", "BM_scanQuestionFiles/1000",
    "BM_readdir/1000", 1.3)
add("Просмотр папки, 100 файлов вопросов (к одному проходу readdir)", "BM_scanQuestionFiles/100",
    "BM_readdir/100", 1.3)
add("Страница каталога, 1000 файлов: просмотр + список + «Дальше» + отрисовка (к readdir + голый QListWidget)",
    "BM_cataloguePage/1000", "BM_bareList/1000", 1.3)
add("Страница каталога, 100 файлов, то же", "BM_cataloguePage/100", "BM_bareList/100", 1.3)
added_cost("Страница каталога: цена каждого файла сверх 100, до 1000 (к голому QListWidget)", "BM_cataloguePage",
           "BM_bareList", "/100", "/1000", "файл")
add("Страница вопроса файла из 100 вопр.: чтение + разбор + две страницы (к read + decodeLine + голой странице)",
    "BM_questionPage", "BM_bareQuestionPage", 1.5)
# ----- the pages to the paint the event loop makes (own block: bench/app_bench.cpp, "Painted") -----
# Both sides on windows painted before the clock starts, ending when the event loop has painted what
# changed; the floors at the window's size, with the list or the fields at the page's places and fonts.
add("Страница каталога, 1000 файлов: то же до отрисовки изменённого циклом событий (к тому же у голого QListWidget на месте и в шрифте списка)",
    "BM_cataloguePagePainted/1000", "BM_bareListPainted/1000", 1.3)
add("Страница каталога, 100 файлов, до отрисовки изменённого", "BM_cataloguePagePainted/100", "BM_bareListPainted/100", 1.3)
added_cost("Страница каталога до отрисовки изменённого: цена каждого файла сверх 100, до 1000", "BM_cataloguePagePainted",
           "BM_bareListPainted", "/100", "/1000", "файл")
add("Страница вопроса файла из 100 вопр.: до отрисовки изменённого циклом событий (к голой странице на местах и в шрифтах окна)",
    "BM_questionPagePainted", "BM_bareQuestionPagePainted", 1.5)
# ----- the catalogue page against a bare page change (own block: bench/app_bench.cpp, "barePageChange") -----
# The second floor: a bare window that hides the controls of the page before and shows those of the
# catalogue page as plain Qt widgets, the window's places, fonts, texts and colours, its list filled.
add("Страница каталога, 1000 файлов, до отрисовки изменённого (к голой смене страницы: те же элементы на тех же местах)",
    "BM_cataloguePagePainted/1000", "BM_barePageChangePainted/1000", 1.3)
add("Страница каталога, 100 файлов, то же (к голой смене страницы)", "BM_cataloguePagePainted/100",
    "BM_barePageChangePainted/100", 1.3)
add("Голая смена страницы, 1000 файлов (к голому QListWidget): что стоит показать страницу", "BM_barePageChangePainted/1000",
    "BM_bareListPainted/1000")
add("Голая смена страницы, 100 файлов, то же", "BM_barePageChangePainted/100", "BM_bareListPainted/100")

# lumrada-files export: peak memory against the largest question file, time against the folder.
EXPORT = re.compile(r"^(.*?)\s+(gift|moodle-xml)\s+largest file\s+([\d.]+) MiB, output\s+([\d.]+) MiB: "
                    r"peak\s+([\d.]+) MiB \(idle child\s+([\d.]+) MiB\), ([\d.]+) s")

def export_runs(name):
    out = {}
    path = os.path.join(results, name)
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                m = EXPORT.match(line.strip())
                if m:
                    out[(m.group(1).strip(), m.group(2))] = [float(x) for x in m.groups()[2:]]
    return out

big, tenth = export_runs("export_1000.txt"), export_runs("export_100.txt")
for fmt, label in (("gift", "GIFT"), ("moodle-xml", "Moodle XML")):
    b = big.get(("1000 files × 100 questions", fmt))
    t = tenth.get(("100 files × 100 questions", fmt))
    if b:
        largest, out, peak, idle, secs = b
        rows.append((f"lumrada-files export, 1000 файлов × 100 вопр., {label}: пик памяти (к самому большому файлу)",
                     f"{peak:.1f} МиБ", f"{largest:.2f} МиБ", f"{peak / largest:.1f}×", "≤ 4×",
                     verdict(peak / largest, 4)))
        # What the program itself holds (its code, Qt Core) is the peak of exporting one question.
        one = big.get(("1 file × 1 question", "moodle-xml"))
        if one:
            base = one[2]
            rows.append((f"то же, пик сверх выгрузки одного вопроса ({base:.1f} МиБ), к самому большому файлу",
                         f"{peak - base:.1f} МиБ", f"{largest:.2f} МиБ", f"{(peak - base) / largest:.1f}×", "≤ 4×",
                         verdict((peak - base) / largest, 4)))
    if b and t:
        per_big, per_tenth = b[4] / 1000, t[4] / 100
        rows.append((f"Рост: export {label}, время на файл, 1000 файлов (к 100 файлам)",
                     f"{per_big * 1000:.1f} мс на файл", f"{per_tenth * 1000:.1f} мс на файл",
                     f"{per_big / per_tenth:.2f}×", "≈ 1× (линейно)", "да" if per_big / per_tenth <= 1.5 else "нет"))

pic = big.get(("100 questions sharing a 1 MiB picture", "moodle-xml"))
one = big.get(("1 file × 1 question", "moodle-xml"))
if pic and one:
    largest, out, peak = pic[0], pic[1], pic[2]
    rows.append(("lumrada-files export, 100 вопр. с общим рисунком 1 МиБ, Moodle XML: пик сверх выгрузки одного вопроса",
                 f"{peak - one[2]:.1f} МиБ", f"{largest:.2f} МиБ", f"{(peak - one[2]) / largest:.1f}×", "≤ 4×",
                 verdict((peak - one[2]) / largest, 4)))

for n in (0, 30, 200, 2000):
    add(f"encodeLine, строка {n} знаков (к memcpy)", f"BM_encodeLine/{n}", f"BM_memcpy/{n}", 30)
for n in (0, 30, 200, 2000):
    add(f"decodeLine, строка {n} знаков (к memcpy)", f"BM_decodeLine/{n}", f"BM_memcpy/{n}", 10)
for n in (1, 10, 100):
    add(f"Файл вопросов, {n} вопр.: проверка + запись + сброс + переименование (к ofstream во временный файл + fsync + rename + fsync папки)",
        f"BM_questionFileWrite/{n}", f"BM_ofstreamReplace/{n}")
for n in (1, 10, 100):
    add(f"Файл вопросов: чтение + разбор, {n} вопр. (к ifstream)", f"BM_questionFileRead/{n}",
        f"BM_ifstreamRead/{n}")
growth("Рост: проверка + шифрование, вопросы 10→100 (к 1→10)", "BM_questionFileBytes")
growth("Рост: запись на диск целиком, вопросы 10→100 (к 1→10)", "BM_questionFileWrite")
growth("Рост: чтение + разбор, вопросы 10→100 (к 1→10)", "BM_questionFileRead")
growth("Рост: просмотр папки, файлы 100→1000 (к 0→100)", "BM_scanQuestionFiles", ("/0", "/100", "/1000"), "файл")
for n in (0, 100, 1000):
    add(f"Просмотр папки, {n} файлов вопросов (к одному directory_iterator)", f"BM_scanQuestionFiles/{n}",
        f"BM_directoryIterator/{n}")
add("1000 проверок exists, 1000 файлов (к просмотру папки)", "BM_existsChecks/1000", "BM_scanQuestionFiles/1000")
add("Выход: нажатие «Выход» → сообщение, offscreen (к записи bio_0.txt слоем данных)",
    "BM_exitSequence", "BM_exitSequenceDataOnly")
for n in (10, 100):
    add(f"«Закончить редактирование»: нажатие → сообщение, {n} вопр., offscreen (к слою данных)",
        f"BM_finishButtonEditing/{n}", f"BM_finishEditedFileDataOnly/{n}")
for n in (10, 100):
    add(f"«Закончить создание файла»: нажатие → вопрос 1 следующего файла, {n} вопр., offscreen (к слою данных)",
        f"BM_finishButtonCreating/{n}", f"BM_createFileDataOnly/{n}")

load = ""
if os.path.exists(os.path.join(results, "loadavg")):
    with open(os.path.join(results, "loadavg")) as f:
        load = ", средняя загрузка в начале и в конце " + " и ".join(l.split()[0] for l in f if l.strip())
print(f"Машина: ядер {cores} ({allowed}; {os.uname().machine}){load}; запусков каждой программы: {runs}; "
      f"время — медиана из 5 повторов Google Benchmark, где диск не ждут (шифрование, чтение из кэша, "
      f"просмотр папки) — лучший повтор; в скобках — разброс отношения: от наименьшего до наибольшего "
      f"по парам повторов, шедших вперемешку (у запуска — от первой до третьей четверти пар запусков).")
print()
print("| Что измерено | Лумрада | Основа сравнения | Отношение (разброс) | Цель | Выполнена |")
print("|---|---|---|---|---|---|")
for r in rows:
    print("| " + " | ".join(r) + " |")
if failed:
    print()
    print("Не измерено (бенчмарк остановлен с ошибкой): " + ", ".join(sorted(failed)))
if startup_fails:
    print()
    print("Неудачные запуски: " + "; ".join(startup_fails))
EOF
}

# Only the table again, from the results of the last run (or of the folder given).
if [ "${1:-}" = "--table" ]; then
  dir=${2:-$build/results}
  read -r cores allowed <"$dir/cpus"
  print_table "$dir" "$cores" "$(grep -c '^lumrada ' "$dir/startup_all.txt" || true)" "$allowed"
  exit 0
fi

# The cores this script may use (it may have been started under taskset): the two-core leg takes two
# of them, and "all" means all of them.
allowed=$(python3 -c 'import os; print(",".join(str(c) for c in sorted(os.sched_getaffinity(0))))')
two_cores=$(echo "$allowed" | cut -d, -f1-2)

runs=${LUMRADA_BENCH_RUNS:-25}
if [ "$runs" -lt 10 ]; then
  runs=10
fi
jobs=${LUMRADA_BENCH_JOBS:-8}
cores=$(nproc) # the allowed set, as nproc counts it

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
echo "$cores $allowed" >"$results/cpus"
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
    --benchmark_display_aggregates_only=true \
    --benchmark_format=console --benchmark_out_format=json --benchmark_out="$results/$program.json" \
    >"$results/$program.txt" 2>&1
done

# ----- peak memory and time of lumrada-files export: the largest folder, and a tenth of it -----
if [ "${1:-}" != "--startup" ]; then
  echo "Запуск export_memory ..." >&2
  (cd "$LUMRADA_BENCH_DIR" && "$bin/export_memory" 100 100 >"$results/export_100.txt" 2>&1 &&
    "$bin/export_memory" 1000 100 >"$results/export_1000.txt" 2>&1) || echo "export_memory failed" >&2
  echo "Запуск import_bench ..." >&2
  (cd "$LUMRADA_BENCH_DIR" && "$bin/import_bench" 15 >"$results/import.txt" 2>&1) || echo "import_bench failed" >&2
  # The test on paper: time per page against a PDF of the same pages without layout, peak memory.
  echo "Запуск print_bench ..." >&2
  (cd "$LUMRADA_BENCH_DIR" && "$bin/print_bench" >"$results/print.txt" 2>/dev/null) || echo "print_bench failed" >&2
  cat "$results/print.txt" >&2 || true
fi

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
  echo "$two_cores" >"$results/two_cores"
  # As on a machine with two cores: the X server and the session bus share them with the programs.
  taskset -a -p -c "$two_cores" "$xvfb_pid" >/dev/null
  taskset -c "$two_cores" dbus-run-session -- bash "$script" --startup-loop "$results/startup_2.txt" "$runs" "$two_cores" "$work" 2>/dev/null
fi

cut -d' ' -f1 /proc/loadavg >>"$results/loadavg"
print_table "$results" "$cores" "$runs" "$allowed"
