#!/bin/sh
# A new account's first start, the way `make run` starts the program: HOME
# is an empty folder and XDG_DATA_HOME is not set, so ~/.local/share does not
# exist. The program must make its data folder with the folders above it,
# copy its factory files into it and go on to its first window (where it
# waits for the user). It is ended from outside once the files are there.
set -eu
program=$1
root=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    rm -rf "$root"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -s "$root/output" ] && cat "$root/output" >&2; exit 1; }

mkdir -m 700 "$root/home" "$root/runtime"
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME DISPLAY WAYLAND_DISPLAY
export HOME="$root/home" XDG_RUNTIME_DIR="$root/runtime" QT_QPA_PLATFORM=offscreen

"$program" >"$root/output" 2>&1 &
pid=$!
data="$HOME/.local/share/Velloran"
# The factory header and terms are copied (each whole, in one step) once the
# data folder could be used; a start that cannot use it ends instead.
waited=0
until [ -f "$data/header.rtf" ] && [ -f "$data/TERMS.DAT" ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
        status=0
        wait "$pid" || status=$?
        pid=
        fail "the program ended (status $status) without making $data"
    fi
    waited=$((waited + 1))
    [ "$waited" -le 1200 ] || fail "no data folder after two minutes"
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null || fail "the program ended after making its data folder"
[ -d "$data" ] || fail "$data is not a folder"
cmp -s "$data/header.rtf" "$(dirname "$program")/header.sav" || fail "header.rtf is not the factory header"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
echo "first start from an empty HOME made $data"
