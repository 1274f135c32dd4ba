#!/usr/bin/env bash
# End-to-end: the window keeps its own light colours under a dark desktop theme. The program starts
# in an X server of its own (Xvfb, 1024 x 768) with the same empty folders: plain; under the qt6ct
# platform theme set to its dark colour scheme and a 20 pt font, with a foreign style forced through
# QT_STYLE_OVERRIDE; and under the GTK platform theme of a GNOME desktop in dark mode, asked for once
# through GTK_THEME and once through GTK's own settings file. Each screenshot of the main window behind
# the password dialog must equal one of the plain start's pixel for pixel (the text cursor blinks, so
# the plain start is shot in both of its phases).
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
gtk_theme=$(find /usr/lib -path '*/qt6/plugins/platformthemes/libqgtk3.so' -print -quit)
[ -n "$gtk_theme" ] || fail "Qt's GTK platform theme is missing (scripts/setup.sh --test installs qt6-gtk-platformtheme)"
in_own_session "$0" "$@"

e2e_folders "${2:-}" theme

start_xvfb
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE SESSION_MANAGER GTK_THEME XDG_CURRENT_DESKTOP
echo "e2e: X server on $DISPLAY, artefacts in $artefacts"

# The hash of the pixels of screenshot $1.
pixels() { identify -format '%#' "$1"; }

# Starts the program in fresh folders with the environment given (the configuration folder keeps what
# $tmp/theme-config holds) and waits for the password dialog over the main window.
start_app() {
    local name=$1
    shift
    rm -rf -- "$tmp/work" "$tmp/config"
    mkdir -p "$tmp/work"
    cp -r -- "$tmp/theme-config" "$tmp/config"
    (cd "$tmp/work" && exec env XDG_CONFIG_HOME="$tmp/config" XDG_STATE_HOME="$tmp/state" "$@" "$exe" "$tmp/work") >"$tmp/app-$name.log" 2>&1 &
    app_pid=$!
    wait_titled "Пароль" 20 >/dev/null || fail "the password dialog did not appear ($name): $(cat "$tmp/app-$name.log")"
}

# The plain start, shot for two seconds: every distinct picture (the cursor shown and hidden, and any
# frame before the last paint) is a picture the themed starts may match.
mkdir -p "$tmp/theme-config"
start_app plain
declare -A plain=()
for i in $(seq 8); do
    import -window root "$tmp/plain.png" || fail "screenshot of the plain start failed"
    hash=$(pixels "$tmp/plain.png")
    [ -n "${plain[$hash]:-}" ] || cp -- "$tmp/plain.png" "$artefacts/theme-plain-$i.png"
    plain[$hash]=$i
    sleep 0.25
done
stop_pid "$app_pid"
app_pid=""
last_plain=$(ls -t "$artefacts"/theme-plain-*.png | head -n 1)

# Starts under a theme and shoots until a picture equals a plain one, for ten seconds at most (the
# window paints, the cursor blinks); $artefacts/theme-$1.png is the last shot.
same_as_plain() {
    local name=$1 shot="$artefacts/theme-$1.png" differing
    start_app "$@"
    for _ in $(seq 40); do
        import -window root "$shot" || fail "screenshot $name failed"
        if [ -n "${plain[$(pixels "$shot")]:-}" ]; then
            echo "e2e: $name: the window equals the plain start pixel for pixel"
            stop_pid "$app_pid"
            app_pid=""
            return 0
        fi
        sleep 0.25
    done
    differing=$(compare -metric AE "$last_plain" "$shot" null: 2>&1) || true
    fail "the window changes under $name (${differing%% *} pixels differ from $(basename "$last_plain"))"
}

mkdir -p "$tmp/theme-config/qt6ct"
cat >"$tmp/theme-config/qt6ct/qt6ct.conf" <<EOC
[Appearance]
color_scheme_path=$scheme
custom_palette=true
style=Windows

[Fonts]
general="DejaVu Sans,20,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
fixed="DejaVu Sans Mono,20,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
EOC
same_as_plain qt6ct-dark QT_QPA_PLATFORMTHEME=qt6ct QT_STYLE_OVERRIDE=windows
[ -s "$tmp/config/qt6ct/qt6ct.conf" ] || fail "the theme's settings are gone"
rm -rf -- "$tmp/theme-config/qt6ct"

same_as_plain gtk-dark XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
mkdir -p "$tmp/theme-config/gtk-3.0"
printf '[Settings]\ngtk-application-prefer-dark-theme=1\ngtk-font-name=Cantarell 14\n' \
    >"$tmp/theme-config/gtk-3.0/settings.ini"
same_as_plain gtk-prefer-dark XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORMTHEME=gtk3 QT_STYLE_OVERRIDE=windows
echo "e2e: passed"
