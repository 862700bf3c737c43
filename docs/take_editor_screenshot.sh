#!/bin/sh
# Runs Velloran under Xvfb on a 1366x768 screen, opens the header editor
# from the first-run settings window, formats a line and takes the
# screenshot docs/rtf-editor-1366x768.png.
# Needs xvfb, xdotool and imagemagick. Usage: docs/take_editor_screenshot.sh [program]
set -eu

program=${1:-build/src/app/velloran}
docs=$(cd "$(dirname "$0")" && pwd)
display=93

home=$(mktemp -d)
Xvfb ":$display" -screen 0 1366x768x24 -nolisten tcp &
xvfb=$!
sleep 1
export DISPLAY=":$display" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

focus() {
    id=$(xdotool search --sync --onlyvisible --name "$1" | tail -n 1)
    xdotool windowfocus --sync "$id"
    sleep 0.5
}

"$program" &
velloran=$!
xdotool search --sync --onlyvisible --name '^Settings$' > /dev/null
sleep 1
xdotool key Return          # the first-run message
focus '^Settings$'
xdotool key alt+e           # the header's Edit button
xdotool search --sync --onlyvisible --name '^Editor - ' > /dev/null
sleep 1
focus '^Editor - '
xdotool type --delay 40 'Quill & Tide Marine Supply'
xdotool key --delay 60 shift+Home ctrl+b ctrl+m
xdotool key --delay 60 End Return
xdotool type --delay 40 '14 Harbour Road, Port Ellis'
sleep 1.5
import -window root "$docs/rtf-editor-1366x768.png"

kill "$velloran" 2>/dev/null || true
kill "$xvfb"
wait "$xvfb" 2>/dev/null || true
rm -rf "$home"
