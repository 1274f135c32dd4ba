#!/usr/bin/env bash
# What a fresh Debian 12 gives: in a minimal bookworm system of its own (debootstrap --variant=minbase,
# made once and kept in ~/.cache/lumrada/minbase-bookworm), `scripts/setup.sh --test` installs every
# tool that the scripts and the tests call, and the Debian package of BUILD, installed with
# `apt install --no-install-recommends` into another fresh copy, brings Qt's Russian texts and a
# proportional font with Cyrillic. Needs root (chroot); without it, or without debootstrap, it says
# so and exits 0.
#
# Usage: minimal_system.sh BUILD
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
fail() {
    echo "minimal system: FAILED: $*" >&2
    exit 1
}
[ $# -eq 1 ] || fail "usage: minimal_system.sh BUILD"
build=$(cd "$1" && pwd)
if [ "$(id -u)" -ne 0 ] || ! command -v debootstrap >/dev/null; then
    echo "minimal system: skipped (needs root and debootstrap)"
    exit 0
fi

cache=${XDG_CACHE_HOME:-$HOME/.cache}/lumrada
base="$cache/minbase-bookworm"
if [ ! -x "$base/bin/bash" ]; then
    mkdir -p "$cache"
    rm -rf -- "$base.part"
    # The mirror this system uses (deb822 or one-line sources), else Debian's own.
    mirror=$({
        cat /etc/apt/sources.list.d/*.sources 2>/dev/null | sed -n 's/^URIs: *\([^ ]*\/debian\)\/*$/\1/p'
        cat /etc/apt/sources.list 2>/dev/null | sed -n 's/^deb  *\(http[^ ]*\/debian\)\/* .*/\1/p'
    } | head -n 1) || true
    debootstrap --variant=minbase bookworm "$base.part" "${mirror:-http://deb.debian.org/debian}" \
        >"$cache/minbase.log" 2>&1 || fail "debootstrap: $(tail -n 5 "$cache/minbase.log")"
    mv -- "$base.part" "$base"
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/lumrada-minimal.XXXXXX")
mounted=()
cleanup() {
    local m
    for m in "${mounted[@]}"; do
        umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true
    done
    # Nothing of the host is mounted inside any more: the copies can go.
    for m in "${mounted[@]}"; do
        mountpoint -q "$m" && return
    done
    rm -rf -- "$tmp"
}
trap cleanup EXIT

# A fresh copy of the minimal system with /proc, and a command run in it without the host's
# environment (no LANG: a minimal system has no locale).
fresh() {
    cp -a -- "$base" "$tmp/$1"
    mount -t proc proc "$tmp/$1/proc"
    mounted+=("$tmp/$1/proc")
}
inside() {
    local root=$1
    shift
    env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root chroot "$root" "$@"
}

echo "minimal system: setup.sh --test in a fresh system"
fresh tools
mkdir -p "$tmp/tools/src"
tar -C "$repo" --exclude='./build*' -cf - . | tar -C "$tmp/tools/src" -xf -
inside "$tmp/tools" /src/scripts/setup.sh --test >"$tmp/setup.log" 2>&1 || fail "setup.sh --test: $(tail -n 20 "$tmp/setup.log")"
# Every program that the scripts, the tests and CPack call beyond the compilers and Qt.
missing=()
for tool in cmake ninja g++ pkg-config file dpkg-shlibdeps dpkg-deb fuser gzip zcat Xvfb xauth xdotool xprop \
    setxkbmap import identify compare dbus-run-session dbus-send python3 clang-14 clang++-14 clang-format-14 \
    desktop-file-validate appstreamcli lintian man debootstrap flock stat awk sha256sum timeout; do
    inside "$tmp/tools" sh -c "command -v '$tool'" >/dev/null || missing+=("$tool")
done
[ ${#missing[@]} -eq 0 ] || fail "setup.sh --test leaves out: ${missing[*]}"
[ -x "$tmp/tools/usr/libexec/at-spi-bus-launcher" ] || fail "setup.sh --test leaves out the accessibility bus"
inside "$tmp/tools" /usr/bin/python3 -c 'import pyatspi' || fail "setup.sh --test leaves out pyatspi"
# Run again, it has nothing to do.
inside "$tmp/tools" /src/scripts/setup.sh --test >"$tmp/setup-again.log" 2>&1 || fail "setup.sh --test again"
[ ! -s "$tmp/setup-again.log" ] || fail "setup.sh --test again installed: $(cat "$tmp/setup-again.log")"

echo "minimal system: the package with --no-install-recommends in a fresh system"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/deb" >"$tmp/cpack.log" 2>&1 || fail "cpack: $(cat "$tmp/cpack.log")"
deb=$(find "$tmp/deb" -maxdepth 1 -name 'lumrada_*.deb' -print -quit)
[ -n "$deb" ] || fail "cpack made no package"
fresh user
cp -- "$deb" "$tmp/user/tmp/lumrada.deb"
inside "$tmp/user" sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends /tmp/lumrada.deb' \
    >"$tmp/install.log" 2>&1 || fail "apt install: $(tail -n 20 "$tmp/install.log")"
inside "$tmp/user" sh -c 'ls /usr/share/qt6/translations/qtbase_ru.qm' >/dev/null ||
    fail "the package does not bring Qt's Russian texts"
# The font Qt's dialogs get for "Sans Serif" is proportional (spacing 100 is monospace) and has Cyrillic.
font=$(inside "$tmp/user" fc-match -f '%{family} %{spacing}|%{lang}' 'Sans Serif')
echo "minimal system: 'Sans Serif' is ${font%%|*}"
case ${font%%|*} in
*' 100' | *' 90') fail "Qt's dialogs get a monospace font: ${font%%|*}" ;;
esac
[[ "|${font#*|}|" == *'|ru|'* ]] || fail "the font of Qt's dialogs has no Cyrillic: ${font%%|*}"
inside "$tmp/user" lumrada --version >/dev/null || fail "lumrada --version in the fresh system"
echo "minimal system: passed"
