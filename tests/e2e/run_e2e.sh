#!/usr/bin/env bash
# End-to-end start of the real program in an X server of its own (Xvfb, 1024 x 768), in an empty
# working folder and an empty configuration folder:
#   1. first start: the dialog "Пароль" comes up, a password is chosen (typed twice with Enter), the main
#      window "Лумрада" stays on screen;
#   2. second start: a wrong password shows "Неверный пароль!!!" and ends the program, and the working
#      folder is still empty.
# Screenshots go to $LUMRADA_E2E_ARTEFACTS (default: the second argument, else ./artefacts).
#
# Usage: run_e2e.sh PATH_TO_LUMRADA [DEFAULT_ARTEFACTS_FOLDER]
set -u
# shellcheck source=e2e_lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

[ $# -ge 1 ] || fail "usage: run_e2e.sh PATH_TO_LUMRADA [ARTEFACTS_FOLDER]"
exe=$(realpath -- "$1") || fail "no program at '$1'"
[ -x "$exe" ] || fail "'$exe' is not an executable program"
for tool in Xvfb xdotool import dbus-run-session; do
    command -v "$tool" >/dev/null || fail "'$tool' is not installed (scripts/setup.sh installs it)"
done

# Everything runs inside a session bus of its own, which ends with the script: without one, the
# program would start a bus daemon that outlives it.
if [ -z "${LUMRADA_E2E_IN_SESSION:-}" ]; then
    LUMRADA_E2E_IN_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

artefacts=${LUMRADA_E2E_ARTEFACTS:-${2:-$PWD/artefacts}}
mkdir -p -- "$artefacts" || fail "cannot create the artefacts folder '$artefacts'"
artefacts=$(realpath -- "$artefacts")

tmp=$(mktemp -d "${TMPDIR:-/tmp}/lumrada-e2e.XXXXXX") || fail "cannot create a temporary folder"
work="$tmp/work"
config="$tmp/config"
mkdir -p "$work" "$config"

xvfb_pid=""
app_pid=""

cleanup() {
    stop_pid "$app_pid"
    stop_pid "$xvfb_pid"
    rm -rf -- "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# --- the X server ---
start_xvfb
export XDG_CONFIG_HOME="$config"
export XDG_STATE_HOME="$tmp/state" # the recovery journals, never the user's own
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME SESSION_MANAGER
echo "e2e: X server on $DISPLAY, working folder $work, artefacts in $artefacts"

# Prints the id of the visible window whose title is exactly $1 (the newest one), waiting up to $2 s.
wait_window() {
    local title=$1 seconds=$2 ids
    for _ in $(seq $((seconds * 10))); do
        ids=$(windows_titled "$title")
        if [ -n "$ids" ]; then
            echo "$ids" | tail -n 1
            return 0
        fi
        if [ -n "$app_pid" ] && ! kill -0 "$app_pid" 2>/dev/null; then
            return 1
        fi
        sleep 0.1
    done
    return 1
}

# Waits until no visible window has the title $1 (up to $2 s).
wait_gone() {
    local title=$1 seconds=$2
    for _ in $(seq $((seconds * 10))); do
        [ -z "$(windows_titled "$title")" ] && return 0
        sleep 0.1
    done
    return 1
}

count_windows() {
    windows_titled "$1" | wc -l
}

shot() {
    sleep 0.5 # let the window finish painting
    import -window root "$artefacts/$1.png" || fail "screenshot $1 failed"
    echo "e2e: screenshot $artefacts/$1.png"
}

# Clicks into the password field of dialog $1 and types $2, then Enter.
type_password() {
    local dialog=$1 text=$2
    xdotool mousemove --window "$dialog" 117 34 click 1 || fail "cannot click into the password field"
    sleep 0.2
    xdotool type --delay 30 -- "$text" || fail "cannot type into the password dialog"
    xdotool key Return || fail "cannot press Enter"
    sleep 0.5
}

start_program() {
    (cd "$work" && exec "$exe" "$work") >"$tmp/app-$1.log" 2>&1 &
    app_pid=$!
}

folder_empty() {
    [ -z "$(ls -A -- "$work")" ]
}

password="Tema 7"

# --- first start: the password is chosen ---
start_program first
dialog=$(wait_window "Пароль" 20) || fail "the password dialog 'Пароль' did not appear (log: $(cat "$tmp/app-first.log"))"
main=$(wait_window "Лумрада" 5) || fail "the main window 'Лумрада' is not on screen behind the password dialog"
shot 01-password-first-run
type_password "$dialog" "$password"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after the first typing of a new password"
wait_window "Пароль" 2 >/dev/null || fail "the password dialog closed before the password was repeated"
shot 02-password-repeat
type_password "$dialog" "$password"
wait_gone "Пароль" 5 || fail "the password dialog is still open after the password was typed twice"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after a password was chosen"
main=$(wait_window "Лумрада" 5) || fail "the main window 'Лумрада' is not on screen after the password"
shot 03-main-window
[ -s "$config/lumrada/lumrada.conf" ] || fail "no access password setting in $config/lumrada"
grep -qF -- "$password" "$config/lumrada/lumrada.conf" && fail "the access password is stored in the clear"
grep -q 'argon2id' "$config/lumrada/lumrada.conf" || fail "the access password setting holds no hash"
folder_empty || fail "the first start wrote into the working folder: $(ls -A "$work")"
stop_pid "$app_pid"
app_pid=""
wait_gone "Лумрада" 5 || fail "the main window stayed on screen after the program was stopped"
setting_before=$(sha256sum <"$config/lumrada/lumrada.conf")

# --- second start: a wrong password ends the program ---
start_program second
dialog=$(wait_window "Пароль" 20) || fail "the password dialog did not appear on the second start"
shot 04-password
windows_before=$(count_windows "Лумрада")
type_password "$dialog" "tema 7"
message=""
for _ in $(seq 50); do
    [ "$(count_windows "Лумрада")" -gt "$windows_before" ] && break
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended after a wrong password without the message"
    sleep 0.1
done
[ "$(count_windows "Лумрада")" -gt "$windows_before" ] || fail "no message box after a wrong password"
message=$(windows_titled "Лумрада" | tail -n 1)
shot 05-wrong-password
xdotool mousemove --window "$message" 20 20 click 1 2>/dev/null
xdotool key Return || fail "cannot close the message box"
ended=0
for _ in $(seq 100); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
        ended=1
        break
    fi
    sleep 0.1
done
[ "$ended" = 1 ] || fail "the program did not end after the wrong password was confirmed"
wait "$app_pid"
status=$?
app_pid=""
[ "$status" -lt 128 ] || fail "the program was killed by a signal after a wrong password (status $status)"
folder_empty || fail "a wrong password left files in the working folder: $(ls -A "$work")"
[ "$(sha256sum <"$config/lumrada/lumrada.conf")" = "$setting_before" ] ||
    fail "a wrong password changed the access password setting"

echo "e2e: passed"
exit 0
