# Shared by the end-to-end scripts (sourced, not run): failing, stopping a process by its id, and an
# X server of their own.

fail() {
    echo "e2e: FAILED: $*" >&2
    exit 1
}

# Stops process $1 (a child of this shell): TERM, up to 5 s, then KILL.
stop_pid() {
    local pid=$1
    [ -n "$pid" ] || return 0
    if kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid" 2>/dev/null
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
    fi
    wait "$pid" 2>/dev/null
    return 0
}

# Starts Xvfb (1024 x 768, or the size in $LUMRADA_E2E_SCREEN such as 640x480) on a display it
# chooses itself among the free ones, with its files in
# $tmp; sets xvfb_pid and exports DISPLAY.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${LUMRADA_E2E_SCREEN:-1024x768}x24" -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$tmp/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
        sleep 0.1
    done
    [ -s "$tmp/display" ] || fail "Xvfb did not report its display within 10 s"
    export DISPLAY=":$(tr -d '[:space:]' <"$tmp/display")"
}

# The ids of the visible windows titled $1, oldest first. The title is read from _NET_WM_NAME, which
# is UTF-8 whatever the program's locale (WM_NAME, which `xdotool search --name` reads, is written in
# the locale's encoding, and under a plain "C" locale no Cyrillic title matches); Qt may add
# " — " and the application's display name to it.
windows_titled() {
    local title=$1 id name
    for id in $(xdotool search --onlyvisible --class . 2>/dev/null); do
        name=$(LC_ALL=C.UTF-8 xprop -notype -id "$id" _NET_WM_NAME 2>/dev/null) || continue
        name=${name#_NET_WM_NAME = \"}
        name=${name%\"}
        if [ "$name" = "$title" ] || [ "${name% — *}" = "$title" ]; then
            echo "$id"
        fi
    done
}

# Runs the calling script again inside a session bus of its own, which ends with it: without one,
# the program would start a bus daemon that outlives it. Call it as `in_own_session "$0" "$@"`.
in_own_session() {
    if [ -z "${LUMRADA_E2E_IN_SESSION:-}" ]; then
        LUMRADA_E2E_IN_SESSION=1 exec dbus-run-session -- "$@"
    fi
}

# Sets artefacts to $LUMRADA_E2E_ARTEFACTS, else $1, else ./artefacts, and creates it; makes $tmp, a
# fresh temporary folder named after $2, that goes at exit together with $app_pid and $xvfb_pid.
e2e_folders() {
    artefacts=${LUMRADA_E2E_ARTEFACTS:-${1:-$PWD/artefacts}}
    mkdir -p -- "$artefacts" || fail "cannot create the artefacts folder '$artefacts'"
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/lumrada-$2.XXXXXX") || fail "cannot create a temporary folder"
    xvfb_pid=""
    app_pid=""
    trap 'stop_pid "$app_pid"; stop_pid "$xvfb_pid"; rm -rf -- "$tmp"' EXIT
    trap 'exit 1' INT TERM HUP
}

# Prints the id of the newest visible window titled $1, waiting up to $2 s; fails at once when the
# program $app_pid has ended.
wait_titled() {
    local ids
    for _ in $(seq $(($2 * 10))); do
        ids=$(windows_titled "$1")
        [ -n "$ids" ] && echo "$ids" | tail -n 1 && return 0
        [ -n "$app_pid" ] && ! kill -0 "$app_pid" 2>/dev/null && return 1
        sleep 0.1
    done
    return 1
}

# Starts the accessibility bus (LAUNCHER, logging to LOG) on the session bus and waits until it
# answers; sets launcher_pid.
start_atspi_bus() {
    local launcher=$1 log=$2
    "$launcher" --launch-immediately >"$log" 2>&1 &
    launcher_pid=$!
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "the accessibility bus did not start: $(cat "$log")"
}
