#!/usr/bin/env bash
# Builds the program and runs it under Wine. With $DISPLAY set it opens on that
# display; without one it runs on its own Xvfb, saves a screenshot and prints where.
#   tools/run.sh         the 64-bit build under wine64
#   tools/run.sh --32    the 32-bit build, the program users get, under Wine's 32-bit
#                        loader (natively or through qemu-i386: tools/i686-route.sh)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/tools/xvfb.sh"
arch=x86_64
wine_run=("$root/tools/wine-run.sh")
prefix="${TARNWICK_WINEPREFIX:-$root/build/wineprefix}"
if [ "${1:-}" = --32 ]; then
  arch=i686
  wine_run+=(--32)
  prefix="${TARNWICK_WINEPREFIX_I686:-$root/build/wineprefix-i686}"
fi
# TARNWICK_LOCALE=en_US.UTF-8 (or ja_JP.UTF-8, ...) runs it under that system locale,
# in that locale's prefix (tools/wine-run.sh).
locale="${TARNWICK_LOCALE:-zh_CN.UTF-8}"
[ "$locale" = zh_CN.UTF-8 ] || prefix="$prefix-${locale%%.*}"
"$root/tools/install-deps.sh"
"$root/tools/build.sh" "$arch" --target Tarnwick
exe="$root/build/$arch/app/Tarnwick.exe"
workdir="$root/build/run"
mkdir -p "$workdir"
cd "$workdir"
if [ -n "${DISPLAY:-}" ]; then
  exec "${wine_run[@]}" "$exe"
fi
shot="$root/build/screenshot.png"
start_xvfb 150 200
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
export DISPLAY="$xvfb_display"
"${wine_run[@]}" "$exe" &
app_pid=$!
sleep "${TARNWICK_SHOT_DELAY:-6}"
import -screen -window root "$shot"  # -screen: the skinned window has a region
kill "$app_pid" 2>/dev/null || true
WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
echo "No display was set: the $arch program ran on its own Xvfb; screenshot saved to $shot"
