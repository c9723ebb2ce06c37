#!/usr/bin/env bash
# on_screen.sh WIDTH HEIGHT COMMAND...: runs the command on a virtual screen of its own of that
# size (Xvfb has exactly one mode), which goes with it. Xvfb picks a free display number itself.
set -euo pipefail
width="$1" height="$2"
shift 2
fifo="$(mktemp -u)"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$fifo" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$fifo"' EXIT
read -r display <"$fifo"
DISPLAY=":$display" "$@"
