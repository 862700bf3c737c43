#!/bin/sh
# `cmake --install` into a scratch prefix puts every file in its standard
# place; the desktop entry and the metainfo pass the desktop's validators;
# --help and --version of the installed program work without a display.
set -eu
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=$root/usr
cmake --install "$build" --prefix "$prefix" >/dev/null

id=com.example.velloran.Velloran
fail() { echo "FAIL: $*" >&2; exit 1; }
for file in bin/velloran share/velloran/header.sav share/velloran/message2.wav \
            share/velloran/TERMS.DAT share/applications/$id.desktop \
            share/icons/hicolor/scalable/apps/$id.svg share/metainfo/$id.metainfo.xml; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/velloran" ] || fail "bin/velloran is not executable"

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
grep -q "^Icon=$id\$" "$prefix/share/applications/$id.desktop" || fail "icon name"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "$prefix/share/metainfo/$id.metainfo.xml" || fail "launchable"

unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
version=$("$prefix/bin/velloran" --version)
echo "$version" | grep -Eq '^Velloran [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version said: $version"
"$prefix/bin/velloran" --help | grep -q -- '--version' || fail "--help lists no --version"
echo "installed layout ok: $version"
