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
  nsis zip unzip
  autoconf automake libtool make dpkg-dev xz-utils patch
  xvfb xauth xdotool imagemagick
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Устанавливаются пакеты для сборки под Windows: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
