#!/usr/bin/env bash
# The installer under Wine: it refuses a Windows older than 7 SP1; a silent install puts both
# programs, the licence texts, the uninstaller and the Start-menu entry (starting in the program's
# folder) in place, with a publisher and a size for "Программы и компоненты"; the installed
# lumrada-files runs; the uninstaller takes it all away again and keeps the teacher's settings
# unless /REMOVESETTINGS asks otherwise. The portable zip holds the same programs under UTF-8 names.
#
#   scripts/windows/installer_check.sh WINDOWS_BUILD_FOLDER WINE_ROOT
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=$(realpath "$1")
root=$(realpath -m "$2")
run="$repo/scripts/windows/wine-run.sh"
fail() {
  echo "installer: FAILED: $*" >&2
  exit 1
}

setup=$(ls "$out"/dist/*-setup.exe)
zip=$(ls "$out"/dist/*-portable.zip)
"$run" "$root" --start
drive="$root/prefix/drive_c"
# The 32-bit programs go into the 32-bit Program Files, which a 64-bit Windows calls "(x86)".
if [ -d "$drive/Program Files (x86)" ]; then
  programs="Program Files (x86)"
  key='HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\Lumrada'
else
  programs="Program Files"
  key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumrada'
fi
installed="$drive/$programs/Лумрада"
winstalled="C:\\$programs\\Лумрада"
settings="$root/prefix/drive_c/users/$(id -un)/AppData/Local/lumrada"
# What an earlier, interrupted run may have left.
rm -rf "$installed" "$settings"
"$run" "$root" reg delete "$key" /f >/dev/null 2>&1 || true
wine_version() { "$run" "$root" reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d "$1" /f >/dev/null; }

# Older than Windows 7 SP1: refused with a message (silent: at once), nothing installed.
wine_version vista
status=0
"$run" "$root" "$setup" /S || status=$?
wine_version win10
[ "$status" -ne 0 ] || fail "the installer went ahead on Windows Vista"
[ ! -e "$installed" ] || fail "the installer refused Windows Vista but installed files"
echo "installer: Windows Vista refused (exit $status)"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Лумрада.lnk"

"$run" "$root" "$setup" /S || fail "the silent install exited with $?"
for f in lumrada.exe lumrada-files.exe uninstall.exe LICENSE.txt README.txt licences/Qt-LGPL-3.0.txt; do
  [ -f "$installed/$f" ] || fail "«$f» is not in Program Files"
done
[ -f "$shortcut" ] || fail "no Start-menu entry"
# The entry starts the program in its own folder: started there without a folder, it asks for one.
python3 - "$shortcut" "C:\\$programs\\Лумрада" <<'PY' || fail "the Start-menu entry does not start in the program's folder"
import struct, sys
data = open(sys.argv[1], "rb").read()
flags = struct.unpack_from("<I", data, 0x14)[0]
at = 0x4C
if flags & 0x1:  # a target ID list
    at += 2 + struct.unpack_from("<H", data, at)[0]
if flags & 0x2:  # link info
    at += struct.unpack_from("<I", data, at)[0]
strings = {}
for bit, name in ((0x4, "name"), (0x8, "relative"), (0x10, "workdir"), (0x20, "args"), (0x40, "icon")):
    if flags & bit:
        count = struct.unpack_from("<H", data, at)[0]
        size = count * 2 if flags & 0x80 else count
        text = data[at + 2 : at + 2 + size]
        strings[name] = text.decode("utf-16-le" if flags & 0x80 else "cp1251")
        at += 2 + size
workdir = strings.get("workdir", "").rstrip("\x00").rstrip("\\").lower()
sys.exit(0 if workdir == sys.argv[2].lower() else f"start folder: {workdir!r}")
PY
cmp -s "$installed/lumrada.exe" "$out/dist/stage/lumrada.exe" || fail "the installed lumrada.exe is not the one built"
"$run" "$root" "$winstalled\\lumrada-files.exe" --help >/dev/null ||
  fail "the installed lumrada-files.exe does not run"
# reg.exe writes in the console's code page, 866 on a Russian Windows.
entry=$("$run" "$root" reg query "$key" | iconv -f cp866 -t utf-8 | tr -d '\r')
grep -q 'Publisher.*REG_SZ.*Разработчики Лумрады' <<<"$entry" || fail "no publisher in the entry: $entry"
size=$(sed -n 's/.*EstimatedSize.*REG_DWORD[[:space:]]*0x\([0-9a-f]*\).*/\1/p' <<<"$entry")
kib=$(du -sk "$installed" | cut -f1)
[ -n "$size" ] && [ $((16#$size)) -gt $((kib / 2)) ] && [ $((16#$size)) -le $((kib * 2)) ] ||
  fail "the entry's size (${size:-none}) is not about the $kib KiB installed"
echo "installer: installed $(du -sh "$installed" | cut -f1) into $programs, with a Start-menu entry and $((16#$size)) KiB in the entry"

# uninstall [OPTION]: the uninstaller copies itself away and goes on in the background: wait
# until it is done.
uninstall() {
  "$run" "$root" "$winstalled\\uninstall.exe" /S "$@" || fail "the uninstaller exited with $?"
  for _ in $(seq 600); do
    [ ! -e "$installed" ] && [ ! -e "$shortcut" ] && break
    sleep 0.1
  done
  [ ! -e "$installed" ] || fail "the uninstaller left $(ls -A "$installed" | tr '\n' ' ')"
  [ ! -e "$shortcut" ] || fail "the uninstaller left the Start-menu entry"
  ! "$run" "$root" reg query "$key" >/dev/null 2>&1 || fail "the uninstaller left the entry"
}
# The teacher's settings, as the programs keep them (%LOCALAPPDATA%\lumrada).
mkdir -p "$settings/lumrada"
echo '[access]' >"$settings/lumrada.conf"
echo 'journal' >"$settings/lumrada/journal.txt"
uninstall
[ -f "$settings/lumrada.conf" ] && [ -f "$settings/lumrada/journal.txt" ] ||
  fail "the uninstaller removed the teacher's settings without being asked"
"$run" "$root" "$setup" /S || fail "the second silent install exited with $?"
uninstall /REMOVESETTINGS
[ ! -e "$settings" ] || fail "/REMOVESETTINGS left $(ls -A "$settings" | tr '\n' ' ')"
echo "installer: uninstalled without a trace, the settings kept by default and removed on request"

python3 - "$zip" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    names = z.namelist()
    top = names[0].split("/")[0]
    for f in ("lumrada.exe", "lumrada-files.exe", "LICENSE.txt", "licences/Qt-LGPL-3.0.txt"):
        if f"{top}/{f}" not in names:
            sys.exit(f"installer: FAILED: {f} is not in the zip")
    if not top.startswith("Лумрада-") or not all(i.flag_bits & 0x800 for i in z.infolist()):
        sys.exit("installer: FAILED: the zip's names are not marked UTF-8")
print(f"installer: the zip holds {top}/ with {len(names)} files")
PY
