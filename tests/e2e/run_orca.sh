#!/usr/bin/env bash
# A walk through the real program with the keyboard alone under the screen reader Orca, with its
# speech recorded: Xvfb (1024 x 768), a window manager (openbox: without one the keyboard focus does
# not come back to the main window after the password dialog), the accessibility bus, Orca with a
# profile of its own, then the program in a temporary working folder. Orca speaks through
# speech-dispatcher into espeak-ng, which writes every utterance to a WAV file (ALSA has a null sink:
# no sound card is needed), and the language and voice of every utterance to a list beside them; what
# Orca said is read from its debug log ("SPEECH OUTPUT: ..."). All of it runs under the Russian
# locale, so that Orca asks for the Russian voice. The walk
# itself is orca_walk.py: it checks that Orca named every control reached and every caption change.
#
# Installs its own Debian packages (orca speech-dispatcher espeak-ng speech-dispatcher-espeak-ng
# openbox) when they are missing, with sudo when not run as root; the other runs do not need them.
#
# Everything runs in a private session bus (dbus-run-session) under session_reaper.py; on exit every
# process started here is stopped by its process id. What Orca said goes to
# ARTEFACTS/orca-speech.txt, its whole log to ARTEFACTS/orca-debug.log, screenshots beside them.
#
# Usage: run_orca.sh PATH_TO_LUMRADA [ARTEFACTS_FOLDER]
set -u
# shellcheck source=e2e_lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

[ $# -ge 1 ] || fail "usage: run_orca.sh PATH_TO_LUMRADA [ARTEFACTS_FOLDER]"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
python=/usr/bin/python3 # Debian's own: python3-pyatspi and Orca are built for it
launcher=/usr/libexec/at-spi-bus-launcher

orca_packages=(orca speech-dispatcher espeak-ng speech-dispatcher-espeak-ng openbox)
if [ -z "${LUMRADA_E2E_IN_SESSION:-}" ]; then
    missing=()
    for p in "${orca_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "e2e: installing ${missing[*]}"
        sudo_cmd=()
        [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
        export DEBIAN_FRONTEND=noninteractive
        "${sudo_cmd[@]}" apt-get update -qq && "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
            "${missing[@]}" >/dev/null || fail "cannot install ${missing[*]}"
    fi
fi
for tool in Xvfb xdotool import setxkbmap dbus-run-session dbus-send openbox orca espeak-ng speech-dispatcher \
    "$python" "$launcher"; do
    command -v "$tool" >/dev/null || fail "'$tool' is not installed (this script installs it when it can)"
done

if [ -z "${LUMRADA_E2E_IN_SESSION:-}" ]; then
    LUMRADA_E2E_IN_SESSION=1 exec "$python" "$here/session_reaper.py" dbus-run-session -- "$0" "$@"
fi

exe=$(realpath -- "$1") || fail "no program at '$1'"
[ -x "$exe" ] || fail "'$exe' is not an executable program"
artefacts=${LUMRADA_E2E_ARTEFACTS:-${2:-$PWD/orca-artefacts}}
mkdir -p -- "$artefacts" || fail "cannot create the artefacts folder '$artefacts'"
artefacts=$(realpath -- "$artefacts")
rm -rf -- "$artefacts"/*.png "$artefacts"/*.log "$artefacts"/*.txt "$artefacts/speech-dispatcher"
mkdir -p "$artefacts/speech-dispatcher" || fail "cannot create the speech log folder"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/lumrada-orca.XXXXXX") || fail "cannot create a temporary folder"
mkdir -p "$tmp/work" "$tmp/config" "$tmp/home" "$tmp/orca" "$tmp/wav" "$tmp/config/speech-dispatcher/modules" ||
    fail "cannot create the temporary folders"

cleanup() {
    [ -n "${walk_pid:-}" ] && stop_pid "$walk_pid"
    [ -n "${orca_pid:-}" ] && stop_pid "$orca_pid"
    [ -n "${wm_pid:-}" ] && stop_pid "$wm_pid"
    [ -n "${launcher_pid:-}" ] && stop_pid "$launcher_pid"
    [ -n "${xvfb_pid:-}" ] && stop_pid "$xvfb_pid"
    rm -rf -- "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Everything the screen reader, the speech service and the program keep goes to the temporary folder.
export HOME="$tmp/home"
export XDG_CONFIG_HOME="$tmp/config"
export XDG_DATA_HOME="$tmp/home/.local/share"
export XDG_CACHE_HOME="$tmp/home/.cache"
mkdir -m 700 "$tmp/runtime" || fail "cannot create the runtime folder"
export XDG_RUNTIME_DIR="$tmp/runtime"
# Orca speaks in the voice of the locale: under a Russian one the utterances are requested in
# Russian, as a Russian teacher hears them (scripts/setup.sh --test generates the locale).
locale -a 2>/dev/null | grep -qix 'ru_RU.utf8' ||
    fail "the locale ru_RU.UTF-8 is missing: run scripts/setup.sh --test"
export LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 LANGUAGE=ru
export PYTHONDONTWRITEBYTECODE=1
unset QT_QPA_PLATFORMTHEME SESSION_MANAGER QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_LINUX_ACCESSIBILITY_ALWAYS_ON
export QT_QPA_PLATFORM=xcb

# No sound card: ALSA plays into nothing. Speech goes to WAV files through a generic module.
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
cat >"$tmp/config/speech-dispatcher/speechd.conf" <<EOF
LogLevel 3
LogDir "$artefacts/speech-dispatcher"
AudioOutputMethod "alsa"
AddModule "espeak-ng-file" "sd_generic" "espeak-ng-file.conf"
DefaultModule espeak-ng-file
DefaultLanguage "ru"
EOF
cat >"$tmp/config/speech-dispatcher/modules/espeak-ng-file.conf" <<EOF
GenericExecuteSynth "echo \$LANGUAGE \$VOICE >>$tmp/wav/voices.txt; printf %s \'\$DATA\' | espeak-ng -v \$VOICE -s \$RATE -p \$PITCH --stdin -w $tmp/wav/\$(date +%s%N).wav"
GenericCmdDependency "espeak-ng"
GenericLanguage "ru" "ru" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "ru" "MALE1" "ru"
AddVoice "en" "MALE1" "en"
GenericRateAdd 175
GenericRateMultiply 1
GenericPitchAdd 50
GenericPitchMultiply 0.5
EOF

# Orca's profile: its debug log written line by line, so that the walk reads it while Orca runs.
cat >"$tmp/orca/orca-customizations.py" <<'EOF'
import orca.debug
if orca.debug.debugFile is not None:
    orca.debug.debugFile.reconfigure(line_buffering=True)
EOF

# --- the X server, the keyboard layouts, the window manager ---
start_xvfb
setxkbmap -layout us,ru || fail "cannot set the keyboard layouts of the X server"
start_atspi_bus "$launcher" "$artefacts/at-spi-bus.log"
openbox --sm-disable >"$artefacts/openbox.log" 2>&1 &
wm_pid=$!

# --- the screen reader ---
# Not "orca --replace": that kills every Orca of this user on the machine, other sessions' too.
"$python" "$here/orca_private.py" -u "$tmp/orca" --debug-file="$artefacts/orca-debug.log" >"$artefacts/orca.log" 2>&1 &
orca_pid=$!
for _ in $(seq 200); do
    grep -q "SPEECH OUTPUT" "$artefacts/orca-debug.log" 2>/dev/null && break
    kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended at start: $(tail -5 "$artefacts/orca.log")"
    sleep 0.1
done
grep -q "SPEECH OUTPUT" "$artefacts/orca-debug.log" 2>/dev/null || fail "Orca said nothing within 20 s"
echo "e2e: Orca runs on $DISPLAY; artefacts in $artefacts"

"$python" "${LUMRADA_ORCA_WALK:-$here/orca_walk.py}" --exe "$exe" --work "$tmp/work" --artefacts "$artefacts" \
    --orca-log "$artefacts/orca-debug.log" --wav "$tmp/wav" &
walk_pid=$!
wait "$walk_pid"
status=$?
walk_pid=""
[ "$status" -eq 0 ] || fail "the walk under Orca failed (status $status); what Orca said is in $artefacts/orca-speech.txt"
echo "e2e: the walk under Orca passed"
exit 0
