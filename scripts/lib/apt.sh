# Shared by the setup scripts (sourced, not run): which Debian packages are missing, and installing
# them as root through apt-get, waiting for a package manager that another program is using.
# Works on a minimal Debian: it needs only coreutils, awk and apt itself.

# Prints the packages among "$@" that are not installed, one a line.
apt_missing() {
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$p"
    fi
  done
}

apt_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)

# True when a program holds one of the package manager's locks. The kernel's table of locks
# (/proc/locks) names each lock's file by its inode number, which is all this needs and any user may
# read it; where it is not mounted, fuser (psmisc) asks the same. With neither, the answer is "not
# busy" and apt-get's own wait below still holds.
apt_busy() {
  local f inodes=()
  for f in "${apt_locks[@]}"; do
    [ -e "$f" ] && inodes+=("$(stat -c %i -- "$f")")
  done
  [ ${#inodes[@]} -gt 0 ] || return 1
  if [ -r /proc/locks ]; then
    # A line: "1: POSIX  ADVISORY  WRITE 1234 fe:00:10953 0 EOF" (a waiting lock has "->" after
    # the number); the field MAJOR:MINOR:INODE is found by its form.
    awk -v want=" ${inodes[*]} " '{
      for (i = 2; i <= NF; i++)
        if ($i ~ /^[0-9a-f]+:[0-9a-f]+:[0-9]+$/) {
          split($i, id, ":")
          if (index(want, " " id[3] " ")) found = 1
        }
    } END { exit !found }' /proc/locks
    return
  fi
  command -v fuser >/dev/null 2>&1 && fuser "${apt_locks[@]}" >/dev/null 2>&1
}

# Adds to dpkg the architectures that NAME:ARCH packages among "$@" need (wine32:i386) and that it
# does not know yet, as root as apt_install does; without root or sudo it prints the commands and
# returns 1.
apt_add_architectures() {
  local p a new=() as_root=()
  for p in "$@"; do
    case "$p" in
    *:*)
      a=${p##*:}
      if [ "$a" != "$(dpkg --print-architecture)" ] &&
        ! dpkg --print-foreign-architectures | grep -qx "$a" &&
        [[ " ${new[*]} " != *" $a "* ]]; then
        new+=("$a")
      fi
      ;;
    esac
  done
  [ ${#new[@]} -gt 0 ] || return 0
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      as_root=(sudo)
    else
      echo "Не хватает пакетов. Установите их от имени root (например, после «su -») и запустите снова:" >&2
      for a in "${new[@]}"; do
        echo "  dpkg --add-architecture $a" >&2
      done
      echo "  apt-get update && apt-get install --no-install-recommends $*" >&2
      return 1
    fi
  fi
  for a in "${new[@]}"; do
    echo "Добавляется архитектура пакетов $a"
    "${as_root[@]}" dpkg --add-architecture "$a"
  done
}

# Installs the packages "$@" with apt-get (without recommended ones), as root: itself when run as
# root, else through sudo; without either it prints the one command to run as root and returns 1.
# A package manager that is busy is waited for, up to $apt_lock_wait seconds (five minutes), and the
# wait is said.
apt_lock_wait=${apt_lock_wait:-300}
apt_install() {
  local as_root=() waited apt
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      as_root=(sudo)
    else
      echo "Не хватает пакетов. Установите их от имени root (например, после «su -») и запустите снова:" >&2
      echo "  apt-get update && apt-get install --no-install-recommends $*" >&2
      return 1
    fi
  fi
  echo "Устанавливаются пакеты: $*"
  apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$apt_lock_wait")
  # apt-get waits for the package database's lock itself (DPkg::Lock::Timeout), not for the lists'
  # lock of an `apt-get update` running in the background: that one is retried here.
  for ((waited = 0; ; waited += 5)); do
    if apt_busy; then
      if ((waited % 30 == 0)); then
        echo "Менеджер пакетов занят другой программой; ожидание до $((apt_lock_wait / 60)) мин (прошло $waited с)…"
      fi
    elif "${apt[@]}" update -qq; then
      break
    fi
    if [ "$waited" -ge "$apt_lock_wait" ]; then
      echo "Не удалось обновить списки пакетов: менеджер пакетов занят или недоступен." >&2
      return 1
    fi
    sleep 5
  done
  if apt_busy; then
    echo "Менеджер пакетов занят другой программой; ожидание до $((apt_lock_wait / 60)) мин…"
  fi
  "${apt[@]}" install -y -qq --no-install-recommends "$@"
}
