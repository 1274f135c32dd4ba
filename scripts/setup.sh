#!/usr/bin/env bash
# Installs the Debian packages that Лумрада needs, only the missing ones. Safe to run again: it does
# nothing when all are present.
#   scripts/setup.sh          what building and running need (scripts/run.sh)
#   scripts/setup.sh --test   and the test tools besides (scripts/test.sh): X server, accessibility,
#                             sanitizers and fuzzing, the format check, the packaging validators, and
#                             the Russian locale ru_RU.UTF-8 (the screen reader's walk speaks Russian
#                             only under it)
# As root it installs them itself, else through sudo; without either it prints the one command to run
# as root and exits 1. A package manager that is busy is waited for, up to five minutes.
set -euo pipefail

run_packages=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libqt6svg6
  libsodium-dev libfontconfig-dev
  fonts-liberation2 fonts-dejavu-core
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils x11-xkb-utils imagemagick dbus at-spi2-core python3-pyatspi
  libxcb1-dev python3
  clang-14 libclang-rt-14-dev clang-format-14
  desktop-file-utils appstream dpkg-dev qt6ct locales
)

packages=("${run_packages[@]}")
case "${1:-}" in
--test) packages+=("${test_packages[@]}") ;;
"") ;;
*)
  echo "Использование: scripts/setup.sh [--test]" >&2
  exit 2
  ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
russian_locale_missing() {
  [ "${1:-}" = --test ] && ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'
}
if [ ${#missing[@]} -eq 0 ] && ! russian_locale_missing "${1:-}"; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "Не хватает пакетов. Установите их от имени root (например, после «su -») и запустите снова:" >&2
    echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi

install_missing() {
  echo "Устанавливаются пакеты: ${missing[*]}"
  # apt-get waits for a busy package manager (an update running in the background) instead of failing.
  lock_wait=300
  busy() {
    command -v fuser >/dev/null 2>&1 &&
      "${as_root[@]}" fuser /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock >/dev/null 2>&1
  }
  if busy; then
    echo "Менеджер пакетов занят другой программой; ожидание до $((lock_wait / 60)) минут…"
  fi
  apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=$lock_wait)
  # The lists' lock of `apt-get update` is not waited for by apt itself.
  for ((waited = 0; ; waited += 5)); do
    if "${apt[@]}" update -qq; then
      break
    fi
    if [ $waited -ge $lock_wait ]; then
      echo "Не удалось обновить списки пакетов." >&2
      exit 1
    fi
    echo "Повтор через 5 с…"
    sleep 5
  done
  "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}
if [ ${#missing[@]} -gt 0 ]; then
  install_missing
fi

# The Russian locale, generated once.
if russian_locale_missing "${1:-}"; then
  echo "Создаётся русская локаль ru_RU.UTF-8"
  "${as_root[@]}" sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  "${as_root[@]}" locale-gen >/dev/null
fi
