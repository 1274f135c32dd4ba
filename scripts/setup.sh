#!/usr/bin/env bash
# Installs the Debian packages that Лумрада needs, only the missing ones. Safe to run again: it does
# nothing when all are present.
#   scripts/setup.sh          what building and running need (scripts/run.sh), and `cpack -G DEB`
#                             in its build folder
#   scripts/setup.sh --test   and the test tools besides (scripts/test.sh): X server, accessibility,
#                             sanitizers and fuzzing, the format check, the packaging validators,
#                             the makers of the import's document fixtures (python3-docx, LibreOffice)
#                             and the Russian locale ru_RU.UTF-8 (the screen reader's walk
#                             speaks Russian only under it)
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
  python3-docx libreoffice-writer-nogui locales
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
russian_locale_missing() {
  [ "${1:-}" = --test ] && ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'
}
if [ ${#missing[@]} -gt 0 ]; then
  apt_add_architectures "${missing[@]}"
  apt_install "${missing[@]}"
fi

# The Russian locale, generated once.
if russian_locale_missing "${1:-}"; then
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Нет русской локали. Создайте её от имени root и запустите снова:" >&2
      echo "  sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen && locale-gen" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  echo "Создаётся русская локаль ru_RU.UTF-8"
  "${as_root[@]}" sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  "${as_root[@]}" locale-gen >/dev/null
fi
