#!/bin/sh
# Runs Velloran under Xvfb as a user would - first run, typing and saving an
# invoice, closing and starting again - and takes the screenshots in docs/:
# on a 1366x768 screen at 100 % scale and on a 1920x1080 screen at 150 %.
# Needs xvfb, xdotool and imagemagick. Usage: docs/take_screenshots.sh [program]
set -eu

program=${1:-build/src/app/velloran}
docs=$(cd "$(dirname "$0")" && pwd)

# Waits for a window whose name matches. Without a window manager the
# program gives its newest window the keyboard itself.
wait_for() {
    xdotool search --sync --onlyvisible --name "$1" > /dev/null
    sleep 1
}

# Waits for a window whose name matches, and gives it the keyboard.
focus() {
    id=$(xdotool search --sync --onlyvisible --name "$1" | tail -n 1)
    xdotool windowfocus --sync "$id"
    sleep 0.5
}

keys() {
    xdotool key --delay 60 "$@"
    sleep 0.3
}

type_text() {
    xdotool type --delay 40 "$1"
    sleep 0.2
}

shot() {
    sleep 1.5
    import -window root "$docs/$1"
}

run() {
    size=$1 scale=$2 prefix=$3 display=$4
    home=$(mktemp -d)
    Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp &
    xvfb=$!
    sleep 1
    export DISPLAY=":$display" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
    export QT_SCALE_FACTOR="$scale"
    mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"

    # First run: the settings window with its first-run message.
    "$program" &
    velloran=$!
    wait_for '^Settings$'
    shot "$prefix-first-run-settings.png"
    keys Return            # the first-run message
    focus '^Settings$'
    keys alt+o             # OK: the business lines typed (none here) are written
    wait_for '^Velloran Help$'
    keys alt+n             # the first-use question
    sleep 4                # the splash
    shot "$prefix-first-run.png"
    focus '^Velloran Help$'
    keys Escape

    # A new invoice, typed and saved.
    focus '^Velloran$'
    type_text 'Mara Quill'
    keys Tab
    type_text '14 Tide Lane'
    keys Tab Tab
    type_text 'Port Ellis, ME  04101'
    keys Tab
    type_text 'mara@quill.example'
    keys Tab Tab Tab Tab Tab Tab Tab
    type_text 'P-100'
    keys Tab
    type_text 'Anchor chain'
    keys Tab
    type_text '3'
    keys Tab
    type_text '19.99'
    shot "$prefix-typed.png"
    keys ctrl+s
    shot "$prefix-saved.png"

    # Closed and started again: the saved invoice is in the list, and the
    # quick start page can be turned off.
    keys alt+f x
    wait "$velloran" || true
    "$program" &
    velloran=$!
    wait_for '^Velloran Help$'
    sleep 4
    shot "$prefix-restarted.png"
    focus '^Velloran Help$'
    keys alt+s             # untick "Show this page when Velloran starts"
    keys Escape
    focus '^Velloran$'
    keys alt+f x
    wait "$velloran" || true
    grep -q 'Show Quick Start Information=NO' "$XDG_DATA_HOME/Velloran/VLR.INI"
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null || true
    rm -rf "$home"
}

run 1366x768 1 main-window-1366x768 91
run 1920x1080 1.5 main-window-1920x1080-150 92
