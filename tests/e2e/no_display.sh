#!/usr/bin/env bash
# Without any display the program says in Russian that it needs a graphical session and exits 1:
# no X server (DISPLAY unset, or naming a display nobody serves), and a Wayland session whose
# plugin is not there.
# Usage: no_display.sh PATH_TO_LUMRADA
set -u
exe=$(realpath -- "$1") || exit 1
work=$(mktemp -d "${TMPDIR:-/tmp}/lumrada-nodisplay.XXXXXX") || exit 1
trap 'rm -rf -- "$work"' EXIT
failed=0
check() {
    local what=$1
    shift
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$work/config" \
        "$@" "$exe" >"$work/out" 2>"$work/err" </dev/null)
    local status=$?
    if [ "$status" -ne 1 ] || ! grep -q "нужен графический сеанс" "$work/err" ||
        grep -qi "reinstall" "$work/err"; then
        echo "FAIL ($what): status $status, stderr:"
        cat "$work/err"
        failed=1
    else
        echo "ok ($what)"
    fi
}
check "no X server"
check "a display nobody serves" DISPLAY=:987
check "Wayland without its plugin" XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-987 QT_QPA_PLATFORM=wayland
[ -z "$(ls -A "$work" | grep -v -e '^out$' -e '^err$' -e '^config$')" ] || { echo "FAIL: files left"; failed=1; }
exit $failed
