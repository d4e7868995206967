#!/usr/bin/env bash
# Builds the program and runs it under wine64. With $DISPLAY set it opens on that
# display; without one it runs on its own Xvfb, saves a screenshot and prints where.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/install-deps.sh"
"$root/tools/build.sh" x86_64 --target Tarnwick
exe="$root/build/x86_64/app/Tarnwick.exe"
workdir="$root/build/run"
mkdir -p "$workdir"
cd "$workdir"
if [ -n "${DISPLAY:-}" ]; then
  exec "$root/tools/wine-run.sh" "$exe"
fi
shot="$root/build/screenshot.png"
for n in $(seq 150 200); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  break
done
Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
export DISPLAY=":$n"
sleep 1
"$root/tools/wine-run.sh" "$exe" &
app_pid=$!
sleep "${TARNWICK_SHOT_DELAY:-6}"
import -screen -window root "$shot"  # -screen: the skinned window has a region
kill "$app_pid" 2>/dev/null || true
WINEPREFIX="${TARNWICK_WINEPREFIX:-$root/build/wineprefix}" /usr/lib/wine/wineserver -k 2>/dev/null || true
echo "No display was set: the program ran on its own Xvfb; screenshot saved to $shot"
