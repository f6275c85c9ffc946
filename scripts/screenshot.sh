#!/usr/bin/env bash
# Remakes docs/screenshot.png: the window under Xvfb, with the help example solved at
# two digits in a Russian locale, driven by xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
EXTRA_PACKAGES="xvfb xauth xdotool imagemagick" scripts/build.sh
output=$PWD/docs/screenshot.png

cd build/bin
xvfb-run -a -s "-screen 0 900x500x24" bash -c '
    LANG=ru_RU.UTF-8 ./quadratic &
    sleep 3
    window=$(xdotool search --onlyvisible --classname quadratic | head -1)
    xdotool key --window "$window" End
    xdotool type --window "$window" 0
    sleep 0.5
    xdotool key Tab Tab Up Up
    sleep 0.3
    xdotool key shift+Tab space
    sleep 1
    import -window "$window" "$0"
    kill %1
' "$output"
