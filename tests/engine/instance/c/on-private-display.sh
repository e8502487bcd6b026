#!/bin/sh
# Runs a command on a private X display of its own: Xvfb picks a free display number and writes
# it to the descriptor it is given; the server ends with the command.
#   on-private-display.sh COMMAND [ARGUMENTS...]
set -u
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed"; exit 77; }
folder=$(mktemp -d) || exit 1
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
server=$!
tries=0
until grep -q . "$folder/display" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 150 ] || ! kill -0 "$server" 2>/dev/null; then
        echo "Xvfb did not start"; cat "$folder/xvfb.log"
        kill "$server" 2>/dev/null; rm -rf "$folder"; exit 1
    fi
    sleep 0.1
done
DISPLAY=":$(head -n 1 "$folder/display")" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$folder"
exit "$status"
