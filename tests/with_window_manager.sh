#!/bin/sh
# Runs the command given on the X display in DISPLAY once openbox manages that display, so that
# the command's windows are activated as on a desktop.
set -eu
ready=$(mktemp -u)
openbox --startup "touch $ready" &
tries=0
while [ ! -e "$ready" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        echo "openbox did not start" >&2
        exit 1
    fi
    sleep 0.1
done
rm -f "$ready"
exec "$@"
