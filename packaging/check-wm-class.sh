#!/bin/sh
# Starts the program on the X display it is given (run it under xvfb-run) and compares the
# WM_CLASS of its main window, as xprop reads it, with the launcher's StartupWMClass.
#     check-wm-class.sh PROGRAM DESKTOP-FILE
set -eu
program=$1
desktop=$2
wanted=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$wanted" ] || { echo "$desktop names no StartupWMClass" >&2; exit 1; }
"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Velquor' | head -n 1)
[ -n "$window" ] || { echo "the main window did not appear" >&2; exit 1; }
# WM_CLASS(STRING) = "instance", "class"
class=$(xprop -id "$window" WM_CLASS)
echo "$class"
expected="WM_CLASS(STRING) = \"$wanted\", \"$wanted\""
[ "$class" = "$expected" ] || { echo "StartupWMClass=$wanted does not match: $class" >&2; exit 1; }
