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
