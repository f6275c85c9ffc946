#!/usr/bin/env bash
# Builds the program and starts its window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
# The window reads its background picture "fon.bmp" from the current directory;
# the build puts a copy beside the program.
cd build/bin
exec ./quadratic "$@"
