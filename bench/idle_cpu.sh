#!/usr/bin/env bash
# How much processor time Wordlane spends while nothing moves: started under Xvfb with a fresh
# profile (so the first-run language dialog stays open over the home screen), it is left alone for
# a few seconds, then its user and system time over the next five seconds is printed.
#   bench/idle_cpu.sh [path/to/wordlane] [seconds to settle]
set -euo pipefail
APP=${1:-build/src/wordlane}
SETTLE=${2:-6}
home=$(mktemp -d)
trap 'kill $pid 2>/dev/null || true; rm -rf "$home"' EXIT
HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
  QT_QUICK_BACKEND=software xvfb-run -a -s "-screen 0 1280x1000x24" "$APP" >/dev/null 2>&1 &
wrapper=$!
pid=""
for _ in $(seq 50); do
  pid=$(pgrep -n -f "^$APP" || true)
  [ -n "$pid" ] && break
  sleep 0.2
done
[ -n "$pid" ] || { echo "the application did not start"; exit 1; }
sleep "$SETTLE"
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep 5
after=$(ticks)
echo "CPU over 5 s, nothing moving: $(( (after - before) * 1000 / hz )) ms"
kill "$pid" 2>/dev/null || true
wait "$wrapper" 2>/dev/null || true
