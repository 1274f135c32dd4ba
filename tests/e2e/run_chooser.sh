#!/usr/bin/env bash
# End-to-end start without a folder argument, as the applications menu starts the program, in an X
# server of its own (Xvfb, 1024 x 768) and an empty configuration folder:
#   1. the folder chooser "Выберите папку теста" comes up; a folder typed into it becomes the working
#      folder (the password dialog follows) and is remembered in the settings;
#   2. the next start without an argument asks again; cancelling ends the program with status 0 and
#      writes nothing, neither into the folder nor into the settings.
# Screenshots go to $LUMRADA_E2E_ARTEFACTS (default: the second argument, else ./artefacts).
#
# Usage: run_chooser.sh PATH_TO_LUMRADA [DEFAULT_ARTEFACTS_FOLDER]
set -u
# shellcheck source=e2e_lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

[ $# -ge 1 ] || fail "usage: run_chooser.sh PATH_TO_LUMRADA [ARTEFACTS_FOLDER]"
exe=$(realpath -- "$1") || fail "no program at '$1'"
for tool in Xvfb xdotool xprop import dbus-run-session; do
    command -v "$tool" >/dev/null || fail "'$tool' is not installed (scripts/setup.sh --test installs it)"
done
in_own_session "$0" "$@"

e2e_folders "${2:-}" chooser
work="$tmp/work"
config="$tmp/config"
mkdir -p "$work" "$config" "$tmp/home"

start_xvfb
export XDG_CONFIG_HOME="$config" HOME="$tmp/home" QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME SESSION_MANAGER
echo "e2e: X server on $DISPLAY, locale ${LC_ALL:-${LANG:-unset}}, artefacts in $artefacts"

shot() {
    sleep 0.5
    import -window root "$artefacts/$1.png" || fail "screenshot $1 failed"
}
# Starts the program as the menu entry does: no argument, from the home folder.
start_program() {
    (cd "$tmp/home" && exec "$exe") >"$tmp/app-$1.log" 2>&1 &
    app_pid=$!
}

title="Выберите папку теста"
start_program first
chooser=$(wait_titled "$title" 20) || fail "the folder chooser did not appear (log: $(cat "$tmp/app-first.log"))"
shot chooser-01-first-start
[ -z "$(windows_titled "Пароль")" ] || fail "the password dialog came before the folder was chosen"
xdotool type --delay 20 -- "$work" || fail "cannot type into the folder chooser"
xdotool key Return
wait_titled "Пароль" 20 >/dev/null || fail "no password dialog after a folder was chosen (log: $(cat "$tmp/app-first.log"))"
shot chooser-02-folder-chosen
[ -z "$(windows_titled "$title")" ] || fail "the folder chooser is still open"
grep -qxF "lastFolder=$work" "$config/lumrada/folders.conf" || fail "the chosen folder is not remembered"
stop_pid "$app_pid"
app_pid=""
settings_before=$(sha256sum <"$config/lumrada/folders.conf")

start_program second
chooser=$(wait_titled "$title" 20) || fail "the folder chooser did not appear on the second start"
shot chooser-03-second-start
xdotool key Escape
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program is still running after the chooser was cancelled"
wait "$app_pid"
status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "a cancelled chooser ended the program with status $status"
[ -z "$(ls -A -- "$work")" ] || fail "files were written into the folder: $(ls -A "$work")"
[ "$(sha256sum <"$config/lumrada/folders.conf")" = "$settings_before" ] || fail "a cancelled chooser changed the settings"
echo "e2e: passed"
