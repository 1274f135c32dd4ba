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

# Starts Xvfb (1024 x 768) on a display it chooses itself among the free ones, with its files in
# $tmp; sets xvfb_pid and exports DISPLAY.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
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
