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
            usr/share/applications/com.example.velloran.Velloran.desktop \
            usr/share/man/man1/velloran.1.gz usr/share/doc/velloran/copyright \
            usr/share/doc/velloran/changelog.gz; do
    [ -f "$root/$file" ] || fail "$file is not in the package"
done

unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
version=$("$root/usr/bin/velloran" --version)
echo "$version" | grep -Eq '^Velloran [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version said: $version"
status=0
"$root/usr/bin/velloran" --bogus 2>"$out/bogus.txt" >/dev/null || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with status $status, not 2"
grep -q '^Usage: velloran' "$out/bogus.txt" || fail "an unknown option printed no usage on stderr"

# Debian's package checker, where it is installed: no error may remain.
if command -v lintian >/dev/null 2>&1; then
    lintian --tag-display-limit 0 "$deb" >"$out/lintian.txt" 2>&1 || true
    if grep -q '^E: ' "$out/lintian.txt"; then
        cat "$out/lintian.txt" >&2
        fail "lintian reports errors"
    fi
    echo "lintian: $(grep -c '^[EW]: ' "$out/lintian.txt") warnings"
else
    echo "lintian is not installed: the package's policy checks were skipped"
fi
echo "package ok: $(basename "$deb"): $version"
