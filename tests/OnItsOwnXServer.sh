#!/bin/sh
# Runs a command on an X server of its own. The server picks a free display
# itself (-displayfd), so tests run at the same time never share one; two
# xvfb-run -a started together could pick the same display, and each test
# then read the other's clipboard.
set -u
folder=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$folder"' EXIT
tries=0
while [ ! -s "$folder/display" ] && [ "$tries" -lt 200 ]; do
  sleep 0.05
  tries=$((tries + 1))
done
display=$(head -n 1 "$folder/display" 2>/dev/null)
if [ -z "$display" ]; then
  echo "Xvfb did not start" >&2
  exit 1
fi
DISPLAY=":$display" "$@"
