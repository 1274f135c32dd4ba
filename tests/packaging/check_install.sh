#!/usr/bin/env bash
# Checks what a packager and a teacher get from a build folder:
#   install BUILD VERSION      `cmake --install` into an empty folder: exactly the expected files, the
#                              desktop entry and the AppStream metadata pass their validators, the
#                              icons have their sizes, the manual pages read under a C locale and
#                              in Russian;
#   deb BUILD VERSION          CPack's Debian package: its name, its files, its dependency list, its
#                              home page and lintian's verdict;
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
        usr/share/metainfo/io.github.lumrada.Lumrada.metainfo.xml usr/share/man/man1/lumrada.1.gz \
        usr/share/man/man1/lumrada-files.1.gz usr/share/man/ru/man1/lumrada.1.gz \
        usr/share/man/ru/man1/lumrada-files.1.gz usr/share/doc/lumrada/LICENSE usr/share/doc/lumrada/copyright \
        usr/share/doc/lumrada/changelog.gz usr/share/lintian/overrides/lumrada \
        usr/share/icons/hicolor/scalable/apps/lumrada.svg
    for side in 16 22 24 32 48 64 128 256; do
        echo "usr/share/icons/hicolor/${side}x${side}/apps/lumrada.png"
    done
}

case $mode in
install)
    for tool in desktop-file-validate appstreamcli identify man; do
        command -v "$tool" >/dev/null || fail "'$tool' is not installed (scripts/setup.sh --test installs it)"
    done
    DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >"$tmp/install.log" 2>&1 ||
        fail "cmake --install failed: $(cat "$tmp/install.log")"
    (cd "$tmp/root" && find . -type f -printf '%P\n' | sort) >"$tmp/got"
    expected_files | sort >"$tmp/want"
    diff -u "$tmp/want" "$tmp/got" || fail "the installed files differ from the expected list"
    share="$tmp/root/usr/share"
    desktop-file-validate "$share/applications/lumrada.desktop" || fail "desktop-file-validate"
    metainfo="$share/metainfo/io.github.lumrada.Lumrada.metainfo.xml"
    appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate"
    # The whole tree as a software centre reads it: the metadata found by its id, its desktop entry.
    appstreamcli validate-tree --no-net "$tmp/root" || fail "appstreamcli validate-tree"
    grep -qx 'Exec=lumrada %f' "$share/applications/lumrada.desktop" || fail "the desktop entry does not pass a folder"
    grep -qx 'Name=Лумрада' "$share/applications/lumrada.desktop" || fail "the desktop entry has no Russian name"
    grep -q "<release version=\"$version\"" "$metainfo" ||
        fail "the metadata does not name version $version"
    for side in 16 22 24 32 48 64 128 256; do
        got=$(identify -format '%wx%h %[channels]' "$share/icons/hicolor/${side}x${side}/apps/lumrada.png")
        case $got in
        "${side}x${side} srgba"*) ;;
        *) fail "icon ${side}x${side} is '$got', not a ${side} px image with transparency" ;;
        esac
    done
    for page in lumrada lumrada-files; do
        for file in "$share/man/man1/$page.1.gz" "$share/man/ru/man1/$page.1.gz"; do
            zcat "$file" | grep -q "^\.TH .* \"lumrada $version\"" ||
                fail "the manual page $file does not carry version $version"
        done
        zcat "$share/man/ru/man1/$page.1.gz" | grep -q '^\.SH ОПИСАНИЕ' || fail "the Russian manual page of $page is not in Russian"
        # Under a C locale man shows the page of man1: it must format without a warning (a
        # Cyrillic letter is one, and is dropped) and print plain ASCII.
        LC_ALL=C LANG=C MANWIDTH=80 MAN_KEEP_FORMATTING= man --warnings -E ascii -l "$share/man/man1/$page.1.gz" \
            >"$tmp/man.txt" 2>"$tmp/man.err" || fail "man -l $page under a C locale: $(cat "$tmp/man.err")"
        [ ! -s "$tmp/man.err" ] || fail "man warns on the page of $page under a C locale: $(head -5 "$tmp/man.err")"
        LC_ALL=C grep -q '[^[:print:][:space:]]' "$tmp/man.txt" && fail "the page of $page under a C locale is not plain text"
        grep -q '^DESCRIPTION' "$tmp/man.txt" || fail "the page of $page under a C locale has no DESCRIPTION"
        # man picks the page by language: English under C, Russian when asked for ru.
        got=$(env -u LANGUAGE LC_ALL=C MANPATH="$share/man" man -w "$page")
        [ "$got" = "$share/man/man1/$page.1.gz" ] || fail "under a C locale man finds $got for $page"
        got=$(env -u LANGUAGE LC_ALL=C MANPATH="$share/man" man -L ru -w "$page")
        [ "$got" = "$share/man/ru/man1/$page.1.gz" ] || fail "in Russian man finds $got for $page"
    done
    grep -q 'GNU GENERAL PUBLIC LICENSE' "$share/doc/lumrada/LICENSE" || fail "the licence is not the GPL"
    ;;
deb)
    for tool in cpack dpkg-deb dpkg-shlibdeps file lintian; do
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
    # What the windows need to look right besides: the fonts, Qt's Russian texts, the icon theme.
    for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libsodium23 libfontconfig1 \
        fonts-liberation2 fonts-dejavu-core qt6-translations-l10n hicolor-icon-theme; do
        grep -qxF "$package" <<<"$names" || fail "the dependencies lack $package"
    done
    grep -Eq 'libqt6widgets6 \(>= [0-9.]+\)' <<<"$depends" || fail "the Qt dependency has no version"
    grep -Eq -- '-dev( |,|$)|libqt6svg|libqt6test|libgtest|clang' <<<"$depends" &&
        fail "the dependencies name packages that only building or testing needs"
    [[ "$(dpkg-deb -f "$deb" Homepage)" == https://* ]] || fail "the package has no home page"
    # lintian as Debian's own checks run it; the change log and the control file carry the
    # maintainer's real address (a placeholder one is an error).
    lintian --pedantic --fail-on error "$deb" >"$tmp/lintian.txt" 2>&1 ||
        fail "lintian: $(cat "$tmp/lintian.txt")"
    grep '^E:' "$tmp/lintian.txt" && fail "lintian reports errors"
    cat "$tmp/lintian.txt"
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
