#!/usr/bin/env bash
# Installs the Debian packages that the Windows build needs on top of scripts/setup.sh's: the
# MinGW-w64 cross compilers for 32- and 64-bit Windows, Wine to run the tests (64-bit, and the
# 32-bit wine32 of the i386 architecture, which the set-up adds to dpkg), NSIS for the installer,
# the tools that build libsodium from its source, and the X tools for the Windows window check.
# Only missing ones are installed, as scripts/setup.sh installs (as root, through sudo, or it
# prints the command to run as root; a busy package manager is waited for); safe to run again.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
packages=(
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-tools mingw-w64-x86-64-dev
  wine64 wine wine32:i386 fonts-wine
  nsis python3
  autoconf automake libtool make dpkg-dev xz-utils patch locales
  xvfb xauth xdotool imagemagick
)
"$repo/scripts/setup.sh" --packages "${packages[@]}"

# Wine runs as a Russian Windows (ANSI code page 1251, as on the school computers) when the
# Russian UTF-8 locale exists; it is made once. Without it Wine runs in C.UTF-8.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Создаётся локаль ru_RU.UTF-8"
    localedef -i ru_RU -c -f UTF-8 ru_RU.UTF-8
  elif command -v sudo >/dev/null 2>&1; then
    echo "Создаётся локаль ru_RU.UTF-8"
    sudo localedef -i ru_RU -c -f UTF-8 ru_RU.UTF-8
  else
    echo "Нет локали ru_RU.UTF-8: Wine запустится не как русская Windows. Её создаёт root:" >&2
    echo "  localedef -i ru_RU -c -f UTF-8 ru_RU.UTF-8" >&2
  fi
fi
