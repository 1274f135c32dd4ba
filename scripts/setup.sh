#!/usr/bin/env bash
# Installs the Debian packages that Лумрада needs, only the missing ones. Safe to run again: it does
# nothing when all are present.
#   scripts/setup.sh          what building and running need (scripts/run.sh), and `cpack -G DEB`
#                             in its build folder
#   scripts/setup.sh --test   and the test tools besides (scripts/test.sh): X server, accessibility,
#                             sanitizers and fuzzing, the format check, the packaging validators,
#                             the makers of the import's document fixtures (python3-docx, LibreOffice)
#   scripts/setup.sh --packages NAME...   exactly these (scripts/windows/setup.sh); a NAME:ARCH of
#                             another architecture adds that architecture to dpkg first
# As root it installs them itself, else through sudo; without either it prints the one command to run
# as root and exits 1. A package manager that is busy is waited for, up to five minutes.
set -euo pipefail

run_packages=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libqt6svg6
  libsodium-dev libfontconfig-dev libminizip-dev
  fonts-liberation2 fonts-dejavu-core
  file dpkg-dev psmisc
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils x11-xkb-utils imagemagick dbus at-spi2-core python3-pyatspi
  poppler-utils
  libxcb1-dev python3
  clang-14 libclang-rt-14-dev clang-format-14
  desktop-file-utils appstream lintian man-db qt6ct qt6-gtk-platformtheme debootstrap
  python3-docx libreoffice-writer-nogui
)

packages=("${run_packages[@]}")
case "${1:-}" in
--test) packages+=("${test_packages[@]}") ;;
--packages)
  shift
  packages=("$@")
  ;;
"") ;;
*)
  echo "Использование: scripts/setup.sh [--test | --packages ПАКЕТ...]" >&2
  exit 2
  ;;
esac

# shellcheck source=lib/apt.sh
. "$(dirname "${BASH_SOURCE[0]}")/lib/apt.sh"
mapfile -t missing < <(apt_missing "${packages[@]}")
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
apt_add_architectures "${missing[@]}"
apt_install "${missing[@]}"
