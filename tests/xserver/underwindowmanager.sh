#!/bin/sh
# Runs a test program under a window manager on the X server that xvfb-run started: openbox,
# which gives the keyboard on a click and to each window it maps, as desktops do. Exit code 77
# (skipped) when it is not installed.
command -v openbox >/dev/null || exit 77
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
# It has taken the screen once it says how many desktops there are.
tries=0
until xdotool get_num_desktops >/dev/null 2>&1; do
  tries=$((tries + 1))
  [ "$tries" -lt 100 ] || { echo "the window manager did not start"; kill "$manager"; exit 1; }
  sleep 0.05
done
"$@"
status=$?
kill "$manager" 2>/dev/null
exit $status
