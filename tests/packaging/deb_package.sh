#!/bin/sh
# CPack builds the Debian package; unpacked into a scratch root with
# `dpkg -x`, its program answers --version without a display, its files
# stand in /usr, and it depends on what it needs at run time.
set -eu
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$out"/velloran_*.deb)
[ -f "$deb" ] || fail "no package"

depends=$(dpkg-deb -f "$deb" Depends)
for package in xdg-utils libqt6widgets6 libqt6printsupport6 libcanberra0; do
    echo "$depends" | grep -q "$package" || fail "Depends lacks $package: $depends"
done
dpkg-deb -f "$deb" Recommends | grep -q fonts-liberation || fail "Recommends lacks fonts-liberation"

root=$out/root
dpkg -x "$deb" "$root"
for file in usr/bin/velloran usr/share/velloran/header.sav usr/share/velloran/message2.wav \
            usr/share/applications/com.example.velloran.Velloran.desktop; do
    [ -f "$root/$file" ] || fail "$file is not in the package"
done

unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
version=$("$root/usr/bin/velloran" --version)
echo "$version" | grep -Eq '^Velloran [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version said: $version"
echo "package ok: $(basename "$deb"): $version"
