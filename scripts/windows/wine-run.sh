#!/usr/bin/env bash
# Runs a Windows program under Wine as the tests need it, with everything Wine keeps inside ROOT
# (its prefix, HOME and so the XDG folders: nothing lands in the user's own ~/.wine or settings).
#
#   scripts/windows/wine-run.sh ROOT PROGRAM.exe [ARGUMENTS...]
#   scripts/windows/wine-run.sh ROOT --start     only makes the prefix and starts the server
#   scripts/windows/wine-run.sh ROOT --stop      ends this prefix's server and what runs in it
#
# ctest and the test discovery start the test programs through this (CMAKE_CROSSCOMPILING_EMULATOR;
# LUMRADA_WINE_ROOT, when set, names the ROOT that build's wrapper passes).
# LUMRADA_WINEARCH=win32 makes a 32-bit Windows (Debian's wine32) of a new ROOT; win64, the
# default, runs 64-bit and 32-bit programs alike.
# What it takes care of:
# - Wine drops the Unix variables whose names start with QT_: they are passed as WINEQT_… (the
#   offscreen platform unless the caller chose another, its font folder, QtTest's output to stderr
#   rather than to the debugger channel);
# - a crash must fail: with winedbg.exe disabled a crashing program exits non-zero instead of 0;
#   no Mono or Gecko install prompts (mscoree, mshtml);
# - Wine runs as a Russian Windows (see below);
# - the prefix is made and the Wine server started once, before any program runs, so that the
#   first run does not wait on Wine's own start-up (which also keeps output pipes open).
set -euo pipefail

root=$(mkdir -p "$1" && cd "$1" && pwd)
shift
if [ "${1:-}" = "--stop" ]; then
  WINEPREFIX="$root/prefix" wineserver -k 2>/dev/null || true
  exit 0
fi
export HOME="$root/home"
export WINEPREFIX="$root/prefix"
# The XDG folders follow HOME (inside ROOT). None is set: Wine hands the Unix variables on to the
# Windows programs, and a Windows user has none of them.
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR
export WINEDEBUG=${WINEDEBUG:--all}
# No debugger (a crash must fail), no Mono or Gecko, no menu entries on the Linux desktop.
export WINEDLLOVERRIDES="winedbg.exe=d;mscoree,mshtml=;winemenubuilder.exe=d"
export WINEQT_QPA_PLATFORM=${WINEQT_QPA_PLATFORM:-offscreen}
export WINEQT_FORCE_STDERR_LOGGING=1
export WINEQT_QPA_FONTDIR="Z:$root/fonts"
export WINEARCH=${LUMRADA_WINEARCH:-win64}
# A Russian Windows: ANSI code page 1251, OEM 866, Russian user locale (scripts/windows/setup.sh
# makes the locale); the Unix side stays UTF-8, so arguments pass through as they are.
if locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
  export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
else
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
fi

if [ ! -f "$root/.ready" ]; then
  mkdir -p "$HOME"
  (
    flock 9
    if [ ! -f "$root/.ready" ]; then
      # The fonts the windows use (their free stand-ins) and Wine's own, for the offscreen platform.
      mkdir -p "$root/fonts"
      for f in /usr/share/fonts/truetype/liberation2/*.ttf /usr/share/fonts/truetype/dejavu/*.ttf \
        /usr/share/wine/fonts/*.ttf; do
        [ -e "$f" ] && ln -sf "$f" "$root/fonts/"
      done
      wineboot -i >/dev/null 2>&1
      wineserver -w
      touch "$root/.ready"
    fi
  ) 9>"$root/.lock"
fi
# A persistent server for the whole run (--stop ends it); exits non-zero when one runs already.
wineserver -p </dev/null >/dev/null 2>&1 || true
if [ "${1:-}" = "--start" ]; then
  exit 0
fi
# A service that Wine starts on a program's behalf inherits its output and can live on after it:
# the program writes to files here, which are handed on once it has ended, so that whoever reads
# this script's output (ctest, the test discovery) sees the end when the program ends.
out=$(mktemp "$root/.out.XXXXXX")
err=$(mktemp "$root/.err.XXXXXX")
trap 'rm -f "$out" "$err"' EXIT
status=0
wine "$@" >"$out" 2>"$err" || status=$?
# Status 139 is a segmentation fault of Wine's own Unix process (seen about once in a thousand
# 32-bit runs on a loaded machine, after the program had finished): a crash of the Windows program
# itself ends with status 5 (no debugger, see above), so this one is run once more.
if [ "$status" -eq 139 ]; then
  echo "wine-run: Wine itself crashed (status 139); running «$*» once more" >&2
  status=0
  wine "$@" >"$out" 2>"$err" || status=$?
fi
cat "$out"
cat "$err" >&2
exit "$status"
