#!/usr/bin/env bash
# Installs the Debian packages that the Windows build needs on top of scripts/setup.sh's: the
# MinGW-w64 cross compilers, Wine to run the tests, NSIS for the installer, the tools that build
# libsodium from its source, and the X tools for the Windows window check. Only missing ones are
# installed, with sudo when not run as root; safe to run again.
set -euo pipefail

packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-tools mingw-w64-x86-64-dev
  wine64 wine fonts-wine
  nsis python3
  autoconf automake libtool make dpkg-dev xz-utils patch locales
  xvfb xauth xdotool imagemagick
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# Wine runs as a Russian Windows (ANSI code page 1251, as on the school computers) when the
# Russian UTF-8 locale exists; it is made once.
make_locale() {
  if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
    echo "Создаётся локаль ru_RU.UTF-8"
    "${sudo_cmd[@]}" localedef -i ru_RU -c -f UTF-8 ru_RU.UTF-8
  fi
}
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

if [ ${#missing[@]} -eq 0 ]; then
  make_locale
  exit 0
fi

echo "Устанавливаются пакеты для сборки под Windows: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
make_locale
