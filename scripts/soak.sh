#!/usr/bin/env bash
# Runs the window's soak test long, against an existing build (BUILD_DIR, default build/):
# 20000 gestures by default, with the given seed or a fresh one, which it prints for a replay.
#   scripts/soak.sh                  # 20000 gestures, fresh seed
#   scripts/soak.sh 100000 12345     # 100000 gestures from seed 12345
#   BUILD_DIR=build-asan scripts/soak.sh 5000
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-20000}
seed=${2:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
soak=${BUILD_DIR:-build}/bin/window_soak
if [[ ! -x $soak ]]; then
    echo "soak.sh: $soak is not built; build the project first (scripts/build.sh)" >&2
    exit 2
fi
echo "== window_soak: $events gestures, seed $seed"
start=$SECONDS
status=0
QT_QPA_PLATFORM=offscreen LC_ALL=en_US.UTF-8 "$soak" --seed "$seed" --events "$events" || status=$?
echo "== $((SECONDS - start)) s, exit status $status; replay: scripts/soak.sh $events $seed"
exit "$status"
