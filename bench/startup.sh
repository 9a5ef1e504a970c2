#!/usr/bin/env bash
# Start-up of the program on a real X server: whole processes of bench_ui_startup (the
# program's own start-up, ending when the main window is first exposed) timed by hyperfine,
# and their peak resident memory by /usr/bin/time -v. Runs on a private Xvfb display with a
# private session bus, as a desktop session has. Exits non-zero when a target is missed.
#   bench/startup.sh [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bench=$build/bench/bench_ui_startup
target_ms=100
target_mb=40
[ -x "$bench" ] || { echo "no $bench: build the default preset first" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
bus_pid=
cleanup() {
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
display=
for _ in $(seq 100); do
    display=$(cat "$work/display")
    [ -n "$display" ] && break
    sleep 0.1
done
[ -n "$display" ] || { echo "Xvfb did not start" >&2; exit 1; }

export DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" HOME="$work"
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null)
bus_pid=$(sed -n 2p <<<"$bus")
export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")

# Once in the process, for the figure from main() on.
"$bench" || true

# Whole processes: exec to exit, including the destruction of the windows.
hyperfine --warmup 3 --runs 30 --export-json "$work/times.json" --style basic \
    "$bench --quiet" >/dev/null
mean_ms=$(/usr/bin/python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"][0]; print("%.1f %.1f %.1f" % (r["mean"] * 1e3, r["stddev"] * 1e3, r["min"] * 1e3))' "$work/times.json")
read -r mean sd min <<<"$mean_ms"

peak_kb=0
for _ in 1 2 3 4 5; do
    kb=$(/usr/bin/time -v "$bench" --quiet 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}')
    [ "${kb:-0}" -gt "$peak_kb" ] && peak_kb=$kb
done
peak_mb=$(awk -v kb="$peak_kb" 'BEGIN { printf "%.1f", kb / 1024 }')

status=0
within() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a <= b) }'; }
time_verdict=ok memory_verdict=ok
within "$mean" "$target_ms" || { time_verdict=MISSED; status=1; }
within "$peak_mb" "$target_mb" || { memory_verdict=MISSED; status=1; }
printf '%-52s %10s ms   (sd %s, min %s)   target <= %d ms   %s\n' \
    "process start to main window shown (Xvfb)" "$mean" "$sd" "$min" "$target_ms" "$time_verdict"
printf '%-52s %10s MB   target <= %d MB   %s\n' "peak resident memory of the process" "$peak_mb" \
    "$target_mb" "$memory_verdict"
exit $status
