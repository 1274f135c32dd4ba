#!/usr/bin/env bash
# Checks what a packager and a teacher get from a build folder:
#   install BUILD VERSION      `cmake --install` into an empty folder: exactly the expected files, the
#                              desktop entry and the AppStream metadata pass their validators, the
#                              icons have their sizes;
#   deb BUILD VERSION          CPack's Debian package: its name, its files and its dependency list;
#   no-display BUILD VERSION LUMRADA LUMRADA_FILES
#                              --help and --version answer without a display and exit 0.
set -euo pipefail
export LC_ALL=C.UTF-8

fail() {
    echo "packaging: FAILED: $*" >&2
    exit 1
}
[ $# -ge 3 ] || fail "usage: check_install.sh install|deb|no-display BUILD VERSION [LUMRADA LUMRADA_FILES]"
mode=$1 build=$2 version=$3
tmp=$(mktemp -d "${TMPDIR:-/tmp}/lumrada-packaging.XXXXXX")
trap 'rm -rf -- "$tmp"' EXIT

# The files of an installation under /usr, one a line, sorted.
expected_files() {
    local side
    printf '%s\n' usr/bin/lumrada usr/bin/lumrada-files usr/share/applications/lumrada.desktop \
        usr/share/metainfo/lumrada.metainfo.xml usr/share/man/man1/lumrada.1.gz \
        usr/share/man/man1/lumrada-files.1.gz usr/share/doc/lumrada/LICENSE usr/share/doc/lumrada/copyright \
        usr/share/doc/lumrada/changelog.gz \
        usr/share/icons/hicolor/scalable/apps/lumrada.svg
    for side in 16 22 24 32 48 64 128 256; do
        echo "usr/share/icons/hicolor/${side}x${side}/apps/lumrada.png"
    done
}

case $mode in
install)
    for tool in desktop-file-validate appstreamcli identify; do
        command -v "$tool" >/dev/null || fail "'$tool' is not installed (scripts/setup.sh --test installs it)"
    done
    DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >"$tmp/install.log" 2>&1 ||
        fail "cmake --install failed: $(cat "$tmp/install.log")"
    (cd "$tmp/root" && find . -type f -printf '%P\n' | sort) >"$tmp/got"
    expected_files | sort >"$tmp/want"
    diff -u "$tmp/want" "$tmp/got" || fail "the installed files differ from the expected list"
    share="$tmp/root/usr/share"
    desktop-file-validate "$share/applications/lumrada.desktop" || fail "desktop-file-validate"
    appstreamcli validate --no-net "$share/metainfo/lumrada.metainfo.xml" || fail "appstreamcli validate"
    grep -qx 'Exec=lumrada %f' "$share/applications/lumrada.desktop" || fail "the desktop entry does not pass a folder"
    grep -qx 'Name=Лумрада' "$share/applications/lumrada.desktop" || fail "the desktop entry has no Russian name"
    grep -q "<release version=\"$version\"" "$share/metainfo/lumrada.metainfo.xml" ||
        fail "the metadata does not name version $version"
    for side in 16 22 24 32 48 64 128 256; do
        got=$(identify -format '%wx%h %[channels]' "$share/icons/hicolor/${side}x${side}/apps/lumrada.png")
        case $got in
        "${side}x${side} srgba"*) ;;
        *) fail "icon ${side}x${side} is '$got', not a ${side} px image with transparency" ;;
        esac
    done
    for page in lumrada lumrada-files; do
        zcat "$share/man/man1/$page.1.gz" | grep -q "^\.TH .* \"lumrada $version\"" ||
            fail "the manual page of $page does not carry version $version"
        zcat "$share/man/man1/$page.1.gz" | grep -q '^\.SH ОПИСАНИЕ' || fail "the manual page of $page is not in Russian"
    done
    grep -q 'GNU GENERAL PUBLIC LICENSE' "$share/doc/lumrada/LICENSE" || fail "the licence is not the GPL"
    ;;
deb)
    for tool in cpack dpkg-deb dpkg-shlibdeps; do
        command -v "$tool" >/dev/null || fail "'$tool' is not installed (scripts/setup.sh --test installs it)"
    done
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
        fail "cpack failed: $(cat "$tmp/cpack.log")"
    arch=$(dpkg --print-architecture)
    deb="$tmp/out/lumrada_${version}_${arch}.deb"
    [ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$tmp/out")"
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $6}' | sort >"$tmp/got"
    expected_files | sort >"$tmp/want"
    diff -u "$tmp/want" "$tmp/got" || fail "the package's files differ from the expected list"
    [ "$(dpkg-deb -f "$deb" Package)" = lumrada ] || fail "the package is not named lumrada"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    # dpkg-shlibdeps found the libraries the programs link, with versions; nothing for building.
    names=$(sed -e 's/ ([^)]*)//g' -e 's/, */\n/g' <<<"$depends")
    for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libsodium23 libfontconfig1 fonts-liberation2; do
        grep -qxF "$package" <<<"$names" || fail "the dependencies lack $package"
    done
    grep -Eq 'libqt6widgets6 \(>= [0-9.]+\)' <<<"$depends" || fail "the Qt dependency has no version"
    grep -Eq -- '-dev( |,|$)|libqt6svg|libqt6test|libgtest|clang' <<<"$depends" &&
        fail "the dependencies name packages that only building or testing needs"
    dpkg-deb -f "$deb" Recommends | grep -q qt6-translations-l10n || fail "Qt's Russian texts are not recommended"
    ;;
no-display)
    [ $# -eq 5 ] || fail "usage: check_install.sh no-display BUILD VERSION LUMRADA LUMRADA_FILES"
    lumrada=$4 files=$5
    quiet=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
    [ "$("${quiet[@]}" "$lumrada" --version)" = "lumrada $version" ] || fail "lumrada --version"
    [ "$("${quiet[@]}" "$files" --version)" = "lumrada-files $version" ] || fail "lumrada-files --version"
    "${quiet[@]}" "$lumrada" --help >"$tmp/help" || fail "lumrada --help did not exit 0"
    grep -q '^Использование: lumrada \[ПАПКА\]' "$tmp/help" || fail "lumrada --help: $(cat "$tmp/help")"
    grep -q -- '--version' "$tmp/help" || fail "lumrada --help does not name --version"
    [ "$("${quiet[@]}" "$lumrada" -v)" = "lumrada $version" ] || fail "lumrada -v"
    ;;
*) fail "unknown mode $mode" ;;
esac
echo "packaging: $mode passed"
