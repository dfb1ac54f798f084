#!/bin/sh
# Runs a command on a nested X server whose screen changes its size when a program asks it
# to, as RandR lets a laptop, a projector or a virtual machine's window do:
# Xephyr -resizeable, in a window on the display this script is started on. The command
# finds the nested server in DISPLAY; `xrandr -s WIDTHxHEIGHT` changes its size.
#
#   resizable-screen.sh WIDTHxHEIGHT command [argument...]
set -eu
size=$1
shift
folder=$(mktemp -d)
server=
finish() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$folder"
}
trap finish EXIT
trap 'exit 1' INT TERM HUP

# The server writes its display number into the pipe once it takes connections.
mkfifo "$folder/ready"
Xephyr -screen "$size" -resizeable -nolisten tcp -displayfd 3 3>"$folder/ready" \
    >"$folder/server.log" 2>&1 &
server=$!
if ! read -r number <"$folder/ready"; then
    cat "$folder/server.log" >&2
    exit 2
fi

status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
