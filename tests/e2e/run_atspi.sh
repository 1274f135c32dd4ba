#!/usr/bin/env bash
# Whole runs of the real program in an X server of its own (Xvfb, 1024 x 768), driven through the
# accessibility tree by Debian's /usr/bin/python3 with python3-pyatspi, in a temporary working
# folder and a temporary configuration folder. The runs are those of atspi_runs.py (default: all, in
# order: create, edit, wrong_password, gate_attempt); each later run works on what the earlier ones left.
#
# Everything runs in a private session bus (dbus-run-session) with the accessibility bus started by
# at-spi-bus-launcher before the program. On exit, also on failure, each process started here is
# stopped by its process id: the program, the accessibility bus and its registry, Xvfb, the
# session bus. Nothing is left behind.
#
# Screenshots and program logs go to $LUMRADA_E2E_ARTEFACTS (default: the third argument, else
# ./atspi-artefacts).
#
# Usage: run_atspi.sh PATH_TO_LUMRADA PATH_TO_DECODE_TOOL [ARTEFACTS_FOLDER] [RUN...]
set -u
# shellcheck source=e2e_lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

[ $# -ge 2 ] || fail "usage: run_atspi.sh PATH_TO_LUMRADA PATH_TO_DECODE_TOOL [ARTEFACTS_FOLDER] [RUN...]"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
python=/usr/bin/python3 # Debian's own: python3-pyatspi is built for it, not for another python on PATH
launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb xdotool import convert setxkbmap dbus-run-session dbus-send "$python" "$launcher"; do
    command -v "$tool" >/dev/null || fail "'$tool' is not installed (scripts/setup.sh installs it)"
done
"$python" -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing for $python (scripts/setup.sh installs it)"

# A private session bus, under a child subreaper that adopts the daemons which detach (the
# accessibility registry, the buses) and stops them by their process ids when the runs are over.
if [ -z "${LUMRADA_E2E_IN_SESSION:-}" ]; then
    LUMRADA_E2E_IN_SESSION=1 exec "$python" "$here/session_reaper.py" dbus-run-session -- "$0" "$@"
fi

exe=$(realpath -- "$1") || fail "no program at '$1'"
decode=$(realpath -- "$2") || fail "no decode tool at '$2'"
[ -x "$exe" ] || fail "'$exe' is not an executable program"
[ -x "$decode" ] || fail "'$decode' is not an executable program"
shift 2
default_artefacts=$PWD/atspi-artefacts
if [ $# -ge 1 ] && [[ "$1" == */* ]]; then
    default_artefacts=$1
    shift
fi
artefacts=${LUMRADA_E2E_ARTEFACTS:-$default_artefacts}
mkdir -p -- "$artefacts" || fail "cannot create the artefacts folder '$artefacts'"
artefacts=$(realpath -- "$artefacts")
rm -f -- "$artefacts"/*.png "$artefacts"/*.log

tmp=$(mktemp -d "${TMPDIR:-/tmp}/lumrada-atspi.XXXXXX") || fail "cannot create a temporary folder"
mkdir -p "$tmp/work" "$tmp/config" "$tmp/state" "$tmp/pictures" || fail "cannot create the temporary folders"

cleanup() {
    # The runs first (they stop the program), then the accessibility bus, the X server last.
    # What detached from them is stopped by session_reaper.py.
    [ -n "${runs_pid:-}" ] && stop_pid "$runs_pid"
    [ -n "${launcher_pid:-}" ] && stop_pid "$launcher_pid"
    [ -n "${xvfb_pid:-}" ] && stop_pid "$xvfb_pid"
    rm -rf -- "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# --- the X server ---
start_xvfb
# A Russian layout beside the US one, so that Cyrillic text is typed as real keys.
setxkbmap -layout us,ru || fail "cannot set the keyboard layouts of the X server"

# --- the accessibility bus, before the program; its socket in a runtime folder of our own ---
mkdir -m 700 "$tmp/runtime" || fail "cannot create the runtime folder"
export XDG_RUNTIME_DIR="$tmp/runtime"
start_atspi_bus "$launcher" "$artefacts/at-spi-bus.log"

export XDG_CONFIG_HOME="$tmp/config"
export XDG_STATE_HOME="$tmp/state" # the recovery journals
export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_ACCESSIBILITY=1
unset QT_QPA_PLATFORMTHEME SESSION_MANAGER QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
export LC_ALL=C.UTF-8
export PYTHONDONTWRITEBYTECODE=1 # no __pycache__ in the source tree
echo "e2e: X server on $DISPLAY, working folder $tmp/work, artefacts in $artefacts"

# Another script of runs with the same arguments may be named (the recovery run has its own).
"$python" "${LUMRADA_E2E_RUNS_SCRIPT:-$here/atspi_runs.py}" --exe "$exe" --decode "$decode" --work "$tmp/work" \
    --config "$tmp/config" --pictures "$tmp/pictures" --artefacts "$artefacts" "$@" &
runs_pid=$!
wait "$runs_pid"
status=$?
runs_pid=""
[ "$status" -eq 0 ] || fail "the runs failed (status $status); screenshots and logs in $artefacts"
echo "e2e: all runs passed"
exit 0
