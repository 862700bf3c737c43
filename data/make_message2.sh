#!/bin/sh
# Writes message2.wav, the soft two-note chime the product list plays: two
# sine tones, each with a gentle attack and a long fade, at a low volume.
set -e
out=${1:-message2.wav}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -n -r 44100 -b 16 -c 1 "$tmp/a.wav" synth 0.16 sine 784 fade q 0.01 0.16 0.10
sox -n -r 44100 -b 16 -c 1 "$tmp/b.wav" synth 0.42 sine 1175 fade q 0.01 0.42 0.36
sox "$tmp/a.wav" "$tmp/b.wav" "$out" vol 0.3
