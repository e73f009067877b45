#!/bin/bash
# Checks of the game in a real window, driven by xdotool under Xvfb (no window manager):
#   tools/xvfb/window_checks.sh [BUILD_DIR] [OUT_DIR]
# 1. Escape with nothing open asks before quitting (the game keeps running, its question shows).
# 2. SIGTERM with the window in the background (unmapped) saves and ends the run.
# 3. Two more taps on the free-diamond button while its reward video plays (and the rewards that
#    follow taken) pay the 3 diamonds once.
# 4. The hero tab with no coins: its level-up buttons grey (a picture for the eye, OUT_DIR).
# Prints one PASS or FAIL line per check; exits 1 when one failed. Needs xvfb-run and xdotool
# (both in ./dev's packages); the pictures also need ImageMagick's import, and are left out
# without it.
set -u
if [ -z "${DISPLAY:-}" ] || [ -z "${KORVEL_IN_XVFB:-}" ]; then
  for tool in xvfb-run xdotool; do
    command -v $tool >/dev/null || { echo "needs $tool"; exit 2; }
  done
  KORVEL_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
BUILD=$(cd "${1:-build}" && pwd)
OUT=${2:-$(mktemp -d)}
mkdir -p "$OUT"
K=$BUILD/korvel
TS=$BUILD/korvel-timeserver
failed=0
snap() { if command -v import >/dev/null; then import -window root "$1"; fi; }
verdict() { if [ "$1" = 0 ]; then echo "PASS $2"; else echo "FAIL $2"; failed=1; fi; }

# start DIR ARGS...: korvel in a window on a fresh save past the tutorial; sets P and W once the
# battle is up (the save exists, then a few seconds for the scene).
start() {
  local dir=$1
  shift
  "$K" --skip-tutorial --data-dir "$dir" "$@" >"$dir/log" 2>&1 &
  P=$!
  W=$(xdotool search --sync --onlyvisible --name Korvel | head -1)
  for _ in $(seq 600); do [ -e "$dir/data.sqlite" ] && break; sleep 0.1; done
  sleep 6
  xdotool mousemove --window "$W" 200 300
}
# tap X Y: a click at design point (x, y from the top) of the 600 x 1024 design shown in the
# window (its height fits the screen; bars above and below).
tap() {
  local g
  g=$(xdotool getwindowgeometry "$W" | awk '/Geometry/ {print $2}')
  read -r x y < <(python3 -c "w,h=map(int,'$g'.split('x')); s=min(w/600,h/1024); print(round((w-600*s)/2+$1*s), round((h-1024*s)/2+$2*s))")
  xdotool mousemove --window "$W" "$x" "$y" click 1
}
running() { kill -0 "$P" 2>/dev/null; }
stop() { running && kill -TERM "$P"; wait "$P" 2>/dev/null; }

# 1. Escape asks.
D=$(mktemp -d)
start "$D" --offline
xdotool key Escape
sleep 2
snap "$OUT/escape.png"
running && grep -q '"Quite"' "$D/log"
verdict $? "escape asks before quitting"
stop

# 2. SIGTERM in the background.
D=$(mktemp -d)
start "$D" --offline
xdotool windowunmap "$W"
sleep 1.5
kill -TERM "$P"
for _ in $(seq 50); do running || break; sleep 0.1; done
if running; then
  kill -KILL "$P"
  wait "$P" 2>/dev/null
  verdict 1 "SIGTERM in the background ends the run"
else
  wait "$P"
  verdict $? "SIGTERM in the background ends the run"
fi

# 3. The reward video pays once.
D=$(mktemp -d)
"$TS" --port 0 >"$D/ts.log" 2>&1 &
T=$!
for _ in $(seq 50); do grep -q 'listening on' "$D/ts.log" && break; sleep 0.1; done
PORT=$(grep -o 'listening on [0-9]*' "$D/ts.log" | grep -o '[0-9]*$')
start "$D" --server "http://127.0.0.1:$PORT" --report "$D/r.json" --seconds 45
tap 410 872; sleep 1          # the shop tab
tap 300 432; sleep 3          # free diamonds: the server check, then the offer
tap 430 652; sleep 0.7        # watch
snap "$OUT/video.png"
tap 300 432; sleep 0.2; tap 300 432   # the free button again, twice, while the video plays
sleep 4                       # the video ends: its reward window
xdotool key Escape; sleep 1   # closed: paid
tap 430 652; sleep 4          # "watch" of a second offer, if one opened
xdotool key Escape; sleep 1   # and its reward, if one came
stop
kill "$T" 2>/dev/null
diamonds=$(python3 -c "import json; print(json.load(open('$D/r.json'))['_diamond'])" 2>/dev/null)
[ "$diamonds" = 3 ]
verdict $? "a double tap during a reward video pays once (diamonds: ${diamonds:-none})"

# 4. Disabled level-up buttons.
D=$(mktemp -d)
start "$D" --offline
tap 80 872; sleep 1           # the hero tab
snap "$OUT/hero-tab.png"
stop
echo "pictures in $OUT (escape.png, video.png, hero-tab.png)"
exit $failed
