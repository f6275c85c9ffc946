#!/usr/bin/env bash
# Runs a short session with the real window under valgrind's memcheck, three times: with the
# shipped picture, with no picture and with a picture cut short. Each session starts the window,
# solves a few equations, answers an error box, opens and closes the steps window and the help
# panel and ends through the menu. Fails on any memory error and on any block definitely or
# indirectly lost.
#   scripts/memcheck.sh                                   # build/bin/window_session
#   scripts/memcheck.sh build-debug/bin/window_session
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
session=$(realpath "${1:-$root/build/bin/window_session}")
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} LC_ALL=${LC_ALL:-en_US.UTF-8}

# The window reads "fon.bmp" from the current directory.
pictures=$(mktemp -d)
trap 'rm -rf "$pictures"' EXIT
mkdir "$pictures/shipped" "$pictures/none" "$pictures/cut"
cp "$root/assets/fon.bmp" "$pictures/shipped/"
head -c 100 "$root/assets/fon.bmp" >"$pictures/cut/fon.bmp"

status=0
session() {
    local directory=$1
    shift
    echo "== memcheck: window_session in $directory $*"
    (cd "$pictures/$directory" && valgrind --tool=memcheck --error-exitcode=99 \
        --leak-check=full --show-leak-kinds=definite,indirect,possible \
        --errors-for-leak-kinds=definite,indirect --num-callers=40 "$session" "$@") || status=1
}
session shipped
session none "Cannot open file fon.bmp."
session cut "Stream read error."
exit "$status"
