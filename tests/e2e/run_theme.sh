#!/usr/bin/env bash
# End-to-end: the window keeps its own light colours under a dark desktop theme. The program starts
# twice in an X server of its own (Xvfb, 1024 x 768) with the same empty folders: once plain, once with
# the qt6ct platform theme set to its dark colour scheme and a 20 pt font, and with a foreign style
# forced through QT_STYLE_OVERRIDE. The two screenshots of the main window behind the password dialog
# must be the same but for the text cursor.
# Screenshots go to $LUMRADA_E2E_ARTEFACTS (default: the second argument, else ./artefacts).
#
# Usage: run_theme.sh PATH_TO_LUMRADA [DEFAULT_ARTEFACTS_FOLDER]
set -u
# shellcheck source=e2e_lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

[ $# -ge 1 ] || fail "usage: run_theme.sh PATH_TO_LUMRADA [ARTEFACTS_FOLDER]"
exe=$(realpath -- "$1") || fail "no program at '$1'"
for tool in Xvfb xdotool xprop import compare dbus-run-session; do
    command -v "$tool" >/dev/null || fail "'$tool' is not installed (scripts/setup.sh --test installs it)"
done
scheme=/usr/share/qt6ct/colors/darker.conf
[ -f "$scheme" ] || fail "qt6ct's dark colour scheme is missing (scripts/setup.sh --test installs qt6ct)"
in_own_session "$0" "$@"

e2e_folders "${2:-}" theme

start_xvfb
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE SESSION_MANAGER
echo "e2e: X server on $DISPLAY, artefacts in $artefacts"

# Starts the program in fresh folders with the environment given, screenshots the password dialog
# over the main window into $artefacts/theme-$1.png, and stops it.
run_once() {
    local name=$1
    shift
    rm -rf -- "$tmp/work" "$tmp/config/lumrada"
    mkdir -p "$tmp/work" "$tmp/config"
    (cd "$tmp/work" && exec env XDG_CONFIG_HOME="$tmp/config" XDG_STATE_HOME="$tmp/state" "$@" "$exe" "$tmp/work") >"$tmp/app-$name.log" 2>&1 &
    app_pid=$!
    wait_titled "Пароль" 20 >/dev/null || fail "the password dialog did not appear ($name): $(cat "$tmp/app-$name.log")"
    sleep 1 # let both windows finish painting
    import -window root "$artefacts/theme-$name.png" || fail "screenshot $name failed"
    stop_pid "$app_pid"
    app_pid=""
}

run_once light
mkdir -p "$tmp/config/qt6ct"
cat >"$tmp/config/qt6ct/qt6ct.conf" <<EOC
[Appearance]
color_scheme_path=$scheme
custom_palette=true
style=Windows

[Fonts]
general="DejaVu Sans,20,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
fixed="DejaVu Sans Mono,20,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
EOC
run_once dark QT_QPA_PLATFORMTHEME=qt6ct QT_STYLE_OVERRIDE=windows
[ -s "$tmp/config/qt6ct/qt6ct.conf" ] || fail "the theme's settings are gone"

# The text cursor of the password field may blink between the two shots: a few hundred pixels at most.
differing=$(compare -metric AE "$artefacts/theme-light.png" "$artefacts/theme-dark.png" null: 2>&1) || true
differing=${differing%% *}
echo "e2e: $differing pixels differ between the light and the dark desktop theme"
[[ "$differing" =~ ^[0-9]+$ ]] || fail "compare gave no pixel count: $differing"
[ "$differing" -le 400 ] || fail "the window changes under a dark theme ($differing pixels differ)"
echo "e2e: passed"
