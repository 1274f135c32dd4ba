#!/usr/bin/env bash
# The Windows program itself under Wine in an X server of its own: the first start brings the
# password dialog, a password is chosen (typed twice), the main window follows; a second start with
# that password reaches the main window again; it is killed once its recovery journal has begun, and
# the start after that offers the work back. Windows are found by their titles; screenshots land
# in ARTEFACTS. The working folder has a Cyrillic name with a blank.
#
#   scripts/windows/gui_run.sh CROSS_BUILD ARTEFACTS [WIDTHxHEIGHT]
# Wine runs in CROSS_BUILD/wine-gui, or in LUMRADA_WINE_ROOT (LUMRADA_WINEARCH, see wine-run.sh).
#
# Writes the name of the Windows settings file that holds the chosen password's hash into
# CROSS_BUILD/gui-run/settings-file, so that the caller can hand the same hash to the Linux build.
set -euo pipefail
# xdotool matches the titles in UTF-8 (Wine itself runs in the Russian locale, see wine-run.sh).
export LC_ALL=C.UTF-8

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cross=$(cd "$1" && pwd)
artefacts=$2
size=${3:-1024x768}
mkdir -p "$artefacts"
artefacts=$(cd "$artefacts" && pwd)
root=${LUMRADA_WINE_ROOT:-$cross/wine-gui}
run="$repo/scripts/windows/wine-run.sh"
tmp="$cross/gui-run"
rm -rf "$tmp"
mkdir -p "$tmp"
work="$tmp/Тесты/Биология 7"
mkdir -p "$work"
# A test made by another program (its settings and one question file).
cp "$repo/tests/fixtures/other_writer_settings.txt" "$work/bio_0.txt"
cp "$repo/tests/fixtures/other_writer_questions.txt" "$work/bio_1.txt"
chmod a-w "$work"/*.txt

source "$repo/tests/e2e/e2e_lib.sh"
xvfb_pid=
app_pid=
cleanup() {
  "$run" "$root" --stop
  stop_pid "$app_pid" || true
  stop_pid "$xvfb_pid" || true
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

LUMRADA_E2E_SCREEN=$size start_xvfb
echo "wine-gui: X server $DISPLAY ($size), working folder $work"

# Wine and its prefix first, so that the waits below measure the program, not Wine's first start.
"$run" "$root" --start
prefix="$root/prefix"
# Every start of this run begins without a stored password.
find "$root" -path '*/lumrada/lumrada.conf' -delete

# Prints the id of the newest visible window whose title matches the pattern $1, waiting up to $2 s
# while the program runs.
wait_window() {
  local pattern=$1 seconds=$2 ids
  for _ in $(seq $((seconds * 10))); do
    ids=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null || true)
    if [ -n "$ids" ]; then
      echo "$ids" | tail -n 1
      return 0
    fi
    kill -0 "$app_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

wait_gone() {
  local pattern=$1 seconds=$2
  for _ in $(seq $((seconds * 10))); do
    [ -z "$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null || true)" ] && return 0
    sleep 0.1
  done
  return 1
}

# Takes a screenshot once two in a row, a tenth of a second apart, are the same: the window has
# finished painting.
shot() {
  local file="$artefacts/$1.png" previous="$tmp/shot-previous.png"
  import -window root "$file"
  for _ in $(seq 50); do
    cp "$file" "$previous"
    sleep 0.1
    import -window root "$file"
    cmp -s "$file" "$previous" && break
  done
  echo "wine-gui: screenshot $file"
}

start_program() {
  (cd "$work" && WINEQT_QPA_PLATFORM=windows exec "$run" "$root" "$cross/lumrada.exe") \
    >"$tmp/app-$1.log" 2>&1 &
  app_pid=$!
}

# Types $2 into the focused field of the window $1 and presses Enter.
type_line() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  xdotool type --delay 40 -- "$2"
  xdotool key Return
}

password="Tema 7"
# Qt on Windows shows the program's name after a dialog's own title.
password_title='^Пароль( - Лумрада)?$'

start_program first
dialog=$(wait_window "$password_title" 120) || fail "the password dialog did not appear (log: $(cat "$tmp/app-first.log"))"
wait_window '^Лумрада' 10 >/dev/null || fail "no main window behind the password dialog"
shot password-first-run
type_line "$dialog" "$password"
shot password-repeat
dialog=$(wait_window "$password_title" 5) || fail "the password dialog closed before the password was repeated"
type_line "$dialog" "$password"
wait_gone "$password_title" 10 || fail "the password dialog is still open after the password was typed twice"
main=$(wait_window '^Лумрада' 10) || fail "the main window is not on screen after the password was chosen"
shot main-window-first-run
settings=$(find "$prefix/drive_c/users" -path '*/AppData/*/lumrada/lumrada.conf' | head -n 1)
[ -n "$settings" ] || fail "no stored password in the user's application-data folder"
grep -qF -- "$password" "$settings" && fail "the password is stored in the clear"
# Ending Wine's processes ends the program (as a shutdown would).
"$run" "$root" --stop
wait "$app_pid" || true

start_program second
dialog=$(wait_window "$password_title" 60) || fail "the password dialog did not appear on the second start"
shot password-enter
type_line "$dialog" "$password"
wait_gone "$password_title" 10 || fail "the right password did not close the password dialog"
main=$(wait_window '^Лумрада' 10) || fail "the main window is not on screen after the right password"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after the right password"
shot main-window
echo "wine-gui: main window \"$(xdotool getwindowname "$main")\" after the right password"
echo "$settings" >"$tmp/settings-file"

# A crash and the restart. Creation mode and Next (the recovery journal begins, under the lock of
# this process), then the process is killed; the next start must offer the work back at once: the
# system released the dead process's lock (under Wine the next process may even get the dead one's
# Windows process number). The places are those of the window at 1024 x 768.
count_windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
if [ "$size" = 1024x768 ]; then
  xdotool mousemove 324 544 click 1
  xdotool mousemove 135 716 click 1
  journal=
  for _ in $(seq 200); do
    journal=$(find "$prefix/drive_c/users" -name '*.journal' 2>/dev/null | head -n 1)
    [ -n "$journal" ] && break
    sleep 0.1
  done
  [ -n "$journal" ] || fail "no recovery journal after creation mode and Next"
  shot before-kill
  program=$(pgrep -P "$app_pid" | head -n 1)
  [ -n "$program" ] || fail "the program's process was not found"
  kill -KILL "$program"
  wait "$app_pid" || true
  echo "wine-gui: killed process $program with SIGKILL"
  [ -f "$journal" ] || fail "the journal went with the killed process"

  start_program restarted
  dialog=$(wait_window "$password_title" 60) || fail "the password dialog did not appear after the kill"
  type_line "$dialog" "$password"
  wait_gone "$password_title" 10 || fail "the right password did not close the password dialog after the kill"
  # The main window and, over it, the offer of the unsaved work.
  for _ in $(seq 100); do
    [ "$(count_windows '^Лумрада')" -ge 2 ] && break
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended after the kill and restart"
    sleep 0.1
  done
  [ "$(count_windows '^Лумрада')" -ge 2 ] || fail "no offer of the unsaved work after the kill (the lock blocked it)"
  shot recovery-offer
  offer=$(wait_window '^Лумрада' 1)
  type_line "$offer" ""
  for _ in $(seq 100); do
    [ "$(count_windows '^Лумрада')" -le 1 ] && break
    sleep 0.1
  done
  [ "$(count_windows '^Лумрада')" -le 1 ] || fail "the offer did not close on Enter"
  shot recovery-restored
  echo "wine-gui: the unsaved work was offered after the kill and restored"
fi
