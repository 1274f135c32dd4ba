#!/usr/bin/env bash
# Builds the libraries that the Windows build links, for one architecture (i686: 32-bit, what the
# installer ships; x86_64: 64-bit), from Debian's own source packages: Qt 6 (Core, Gui, Widgets,
# Test; static, with our patch that lets it load on Windows 7 SP1), libsodium (static), minizip
# with zlib (static) and GoogleTest. Each lands in a cache folder named by its architecture, its version and a hash of
# the recipe that built it, so only the first run on a machine pays for them and a changed recipe
# builds anew:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/lumrada/windows/<name>-<arch>-<version>-<hash>/
# (the licence texts, the same for both, without the architecture).
# A build runs in a temporary folder and is moved into place only when it is complete; an
# interrupted run leaves nothing that a later run takes for finished.
#
# Usage: scripts/windows/deps.sh [i686|x86_64]     (i686 when not given)
#   prints, as its last lines, LUMRADA_WIN_QT=…, LUMRADA_WIN_SODIUM=…, LUMRADA_WIN_GTEST=…,
#   LUMRADA_WIN_MINIZIP=…, LUMRADA_WIN_LICENCES=… (the folders)
# Jobs: LUMRADA_JOBS, or the number of processors up to 8.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
arch=${1:-i686}
case "$arch" in
i686 | x86_64) ;;
*)
  echo "Использование: scripts/windows/deps.sh [i686|x86_64]" >&2
  exit 2
  ;;
esac
patches="$repo/scripts/windows/patches"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/lumrada/windows"
jobs=${LUMRADA_JOBS:-$(nproc)}
if [ -z "${LUMRADA_JOBS:-}" ] && [ "$jobs" -gt 8 ]; then
  jobs=8
fi

# Qt must be the version of the host's Qt, whose tools (moc, rcc, uic) the cross build uses.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
sodium_version=1.0.18-1+deb12u1
gtest_version=1.12.1-0.2
zlib_version=1:1.2.13.dfsg-1+deb12u1
minizip_version=1.1-8+deb12u1

say() { printf '== %s\n' "$*" >&2; }

mkdir -p "$cache"

# --- source packages through a private apt configuration --------------------------------------
# apt-get source needs a deb-src line; a sources list and lists folder of our own leave the
# system's apt configuration as it is.
aptdir="$cache/apt"
apt_opts=(
  -o "Dir::Etc::sourcelist=$aptdir/sources.list" -o Dir::Etc::sourceparts=-
  -o "Dir::State::Lists=$aptdir/lists" -o "Dir::Cache=$aptdir/cache"
  -o Acquire::Retries=5 -o APT::Sandbox::User=root -qq
)
apt_ready=
apt_prepare() {
  [ -n "$apt_ready" ] && return 0
  mkdir -p "$aptdir/lists/partial" "$aptdir/cache/archives/partial"
  echo 'deb-src http://deb.debian.org/debian bookworm main' >"$aptdir/sources.list"
  local try
  for try in 1 2 3 4 5; do
    if apt-get "${apt_opts[@]}" update; then
      apt_ready=1
      return 0
    fi
    say "apt-get update не удался (попытка $try), повтор"
    sleep $((try * 5))
  done
  return 1
}

# fetch_source PACKAGE VERSION DEST: downloads the source package and unpacks it with Debian's
# patch series applied (dpkg-source does that for the 3.0 (quilt) format).
fetch_source() {
  local pkg=$1 version=$2 dest=$3 try
  apt_prepare
  mkdir -p "$dest/dl"
  local want="$pkg=$version"
  if ! apt-cache "${apt_opts[@]}" showsrc "$pkg" | grep -qx "Version: $version"; then
    # The archive keeps only the newest revision of a stable release: take that one.
    say "$pkg $version больше нет в архиве, берётся текущая версия"
    want=$pkg
  fi
  for try in 1 2 3 4 5; do
    if (cd "$dest/dl" && apt-get "${apt_opts[@]}" source --download-only "$want"); then
      break
    fi
    [ "$try" -eq 5 ] && return 1
    say "загрузка $pkg не удалась (попытка $try), повтор"
    sleep $((try * 5))
  done
  local dsc
  dsc=$(ls "$dest/dl/${pkg}_"*.dsc)
  dpkg-source --no-check -x "$dsc" "$dest/src" >/dev/null
}

# --- recipes ----------------------------------------------------------------------------------
# Each takes the architecture, the source folder, a build folder and the final prefix, and
# installs into $stage$prefix (DESTDIR), so the paths inside the installed files name the final
# prefix.

# toolchain ARCH, triple ARCH: the CMake toolchain file and the compilers' prefix of ARCH.
toolchain() { echo "$repo/cmake/mingw-w64-$1.cmake"; }
triple() { echo "$1-w64-mingw32"; }

build_qt() {
  local arch=$1 src=$2 build=$3 prefix=$4
  # Windows 7 SP1 and 8.1: the functions of newer Windows resolved at run time, the mutexes'
  # futex without WaitOnAddress there (see the patch's own comments).
  patch -d "$src" -p1 --quiet <"$patches/qt6-base-windows7.patch"
  # Debian's tarball lacks wintab (so no tablet events); Direct2D stays on because the windows
  # platform plugin needs Gui's DirectWrite font database, only its 1.1 part goes.
  mkdir -p "$build"
  (cd "$build" && "$src/configure" -prefix "$prefix" -release -static -xplatform win32-g++ \
    -qt-host-path /usr -nomake examples -nomake tests \
    -no-feature-tabletevent -no-feature-direct2d1_1 \
    -no-opengl -no-dbus -no-icu -no-zstd -no-vulkan \
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent \
    -no-feature-xml \
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion \
    -qt-libmd4c \
    -- -DCMAKE_TOOLCHAIN_FILE="$(toolchain "$arch")" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
  cmake --build "$build" --parallel "$jobs"
  DESTDIR="$stage" cmake --install "$build" >/dev/null
}

build_sodium() {
  local arch=$1 src=$2 build=$3 prefix=$4 triple
  triple=$(triple "$arch")
  (cd "$src" && autoreconf -fi >/dev/null 2>&1)
  mkdir -p "$build"
  (cd "$build" && "$src/configure" --host="$triple" --prefix="$prefix" \
    CC="$triple-gcc-posix" AR="$triple-ar" RANLIB="$triple-ranlib" STRIP="$triple-strip" \
    --disable-shared --enable-static --quiet >/dev/null &&
    make -j"$jobs" >/dev/null && make install DESTDIR="$stage" >/dev/null)
}

build_gtest() {
  local arch=$1 src=$2 build=$3 prefix=$4
  cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$(toolchain "$arch")" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=ON -DBUILD_SHARED_LIBS=OFF >/dev/null
  cmake --build "$build" --parallel "$jobs" >/dev/null
  DESTDIR="$stage" cmake --install "$build" >/dev/null
}

# The zip reader of the import: minizip over zlib, static, from Debian's two source packages
# (minizip; zlib, whose source is fetched beside it). Qt's own zlib is built with the "z_" prefix,
# so the two never meet. One pkg-config file, minizip.pc, names both libraries.
build_minizip() {
  local arch=$1 src=$2 build=$3 prefix=$4 triple
  triple=$(triple "$arch")
  local out="$stage$prefix" cc="$triple-gcc-posix" f
  fetch_source zlib "$zlib_version" "$build/zlib"
  local z="$build/zlib/src"
  mkdir -p "$build/o" "$out/lib/pkgconfig" "$out/include/minizip"
  for f in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
    "$cc" -O2 -c "$z/$f.c" -o "$build/o/z_$f.o"
  done
  "$triple-ar" rcs "$out/lib/libz.a" "$build"/o/z_*.o
  for f in ioapi unzip zip; do
    "$cc" -O2 -I"$z" -c "$src/$f.c" -o "$build/o/mz_$f.o"
  done
  "$triple-ar" rcs "$out/lib/libminizip.a" "$build"/o/mz_*.o
  cp "$z/zlib.h" "$z/zconf.h" "$out/include/"
  cp "$src/ioapi.h" "$src/unzip.h" "$src/zip.h" "$src/crypt.h" "$out/include/minizip/"
  cat >"$out/lib/pkgconfig/minizip.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: minizip
Description: zip archives over zlib (static, for the import of documents)
Version: ${minizip_version%%-*}
Libs: -L\${libdir} -lminizip -lz
Cflags: -I\${includedir}/minizip -I\${includedir}
PC
  cp "$z/debian/copyright" "$out/zlib-debian-copyright.txt"
  cp "$src/debian/copyright" "$out/minizip-debian-copyright.txt"
}

# The licence texts of what the programs link, for the installer: Qt's own (LGPL 3 and the GPL it
# builds on), the third-party code inside Qt (from its attribution files), Debian's copyright
# summaries, libsodium's licence. Takes Qt's source folder; libsodium's is fetched beside it.
build_licences() {
  local src=$2 build=$3 prefix=$4
  local out="$stage$prefix"
  mkdir -p "$out"
  cp "$src/LICENSES/LGPL-3.0-only.txt" "$out/Qt-LGPL-3.0.txt"
  cp "$src/LICENSES/GPL-3.0-only.txt" "$out/Qt-GPL-3.0.txt"
  cp "$src/debian/copyright" "$out/qt6-base-debian-copyright.txt"
  python3 - "$src" "$out/Qt-third-party.txt" <<'PY'
import json, os, sys
src, target = sys.argv[1:]
parts = []
for folder, dirs, files in sorted(os.walk(os.path.join(src, "src"))):
    dirs.sort()
    if "qt_attribution.json" not in files:
        continue
    with open(os.path.join(folder, "qt_attribution.json"), encoding="utf-8") as f:
        entries = json.loads(f.read(), strict=False)
    for e in entries if isinstance(entries, list) else [entries]:
        text = [e.get("Name", ""), "License: " + e.get("License", ""), e.get("Copyright", "")]
        names = e.get("LicenseFiles") or [e.get("LicenseFile")]
        for name in filter(None, names):
            path = os.path.join(folder, name)
            if os.path.isfile(path):
                with open(path, encoding="utf-8", errors="replace") as f:
                    text.append(f.read())
        parts.append("\n".join(text))
with open(target, "w", encoding="utf-8") as f:
    f.write(("\n\n" + "=" * 72 + "\n\n").join(parts) + "\n")
PY
  fetch_source libsodium "$sodium_version" "$build/sodium"
  cp "$build/sodium/src/LICENSE" "$out/libsodium-LICENSE.txt"
  cp "$build/sodium/src/debian/copyright" "$out/libsodium-debian-copyright.txt"
}

# recipe_hash NAME ARCH: a hash of everything that decides what NAME's build for ARCH produces: its
# recipe, its patches, the toolchain file, the compiler's version (ARCH empty: no compiler).
recipe_hash() {
  local name=$1 arch=$2
  {
    declare -f "build_$name" fetch_source
    if [ "$name" = qt ]; then
      cat "$patches"/qt6-base-*.patch
    fi
    if [ -n "$arch" ]; then
      cat "$(toolchain "$arch")" "$repo/cmake/mingw-w64.cmake"
      "$(triple "$arch")-g++-posix" --version | head -1
    fi
    cmake --version | head -1
  } | sha256sum | cut -c1-12
}

# ensure NAME ARCH PACKAGE VERSION: prints the prefix of NAME built for ARCH (empty: the same for
# every architecture), building it first when the cache lacks it.
ensure() {
  local name=$1 arch=$2 pkg=$3 version=$4
  local base=$name${arch:+-$arch}
  local key="$base-${version//[:~+]/_}-$(recipe_hash "$name" "$arch")"
  local prefix="$cache/$key"
  if [ -f "$prefix/.complete" ]; then
    say "$base $version: из кэша ($prefix)"
    echo "$prefix"
    return 0
  fi
  # One build of a library at a time on a machine; a second run waits and then takes its result.
  exec 8>"$cache/.lock-$key"
  flock 8
  if [ -f "$prefix/.complete" ]; then
    say "$base $version: собрано другим запуском ($prefix)"
    echo "$prefix"
    return 0
  fi
  say "$base $version: сборка в $prefix (первый раз на этой машине; $jobs заданий)"
  if [ "$name" = qt ]; then
    say "qt: около 20 минут процессорного времени: 3–5 минут на 8 ядрах, около 14 минут на 2"
  fi
  local started=$SECONDS
  rm -rf "$cache/.tmp-$key".*
  local work
  work=$(mktemp -d "$cache/.tmp-$key.XXXXXX")
  stage="$work/stage"
  fetch_source "$pkg" "$version" "$work"
  say "$base: исходники получены за $((SECONDS - started)) с, сборка"
  "build_$name" "$arch" "$work/src" "$work/build" "$prefix" >&2
  # The staged tree has the final path inside it; move it into place whole.
  touch "$stage$prefix/.complete"
  rm -rf "$prefix"
  mv "$stage$prefix" "$prefix"
  rm -rf "$work"
  # Earlier builds of the same library for the same architecture by other recipes are of no
  # further use.
  local old
  for old in "$cache/$base"-[0-9]*; do
    [ "$old" = "$prefix" ] || rm -rf "$old"
  done
  say "$base: готово за $(((SECONDS - started) / 60)) мин $(((SECONDS - started) % 60)) с"
  echo "$prefix"
}

total=$SECONDS
qt=$(ensure qt "$arch" qt6-base "$qt_version")
sodium=$(ensure sodium "$arch" libsodium "$sodium_version")
gtest=$(ensure gtest "$arch" googletest "$gtest_version")
minizip=$(ensure minizip "$arch" minizip "$minizip_version")
licences=$(ensure licences "" qt6-base "$qt_version")
say "зависимости для $arch готовы за $((SECONDS - total)) с"
echo "LUMRADA_WIN_QT=$qt"
echo "LUMRADA_WIN_SODIUM=$sodium"
echo "LUMRADA_WIN_GTEST=$gtest"
echo "LUMRADA_WIN_MINIZIP=$minizip"
echo "LUMRADA_WIN_LICENCES=$licences"
