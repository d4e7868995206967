#!/usr/bin/env bash
# Screenshots of the main window, the other-sites window, a message box and the
# control gallery under the system locales the program is checked in (zh_CN.UTF-8:
# code page 936, en_US.UTF-8: 1252, ja_JP.UTF-8: 932), into docs/locale/. Each runs
# on its own Xvfb, in a fresh working folder, from the 64-bit build.
#   tools/locale_shots.sh [LOCALE...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/tools/xvfb.sh"
build="$root/build/x86_64"
out="$root/docs/locale"
mkdir -p "$out"
locales=("$@")
[ "${#locales[@]}" -gt 0 ] || locales=(zh_CN.UTF-8 en_US.UTF-8 ja_JP.UTF-8)

# shot NAME FILE: the window titled NAME as it shows on the screen (the skinned
# windows have regions, so the screen is read, not the window).
shot() {
  local id geometry
  id="$(xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1)"
  eval "$(xdotool getwindowgeometry --shell "$id")"
  geometry="${WIDTH}x${HEIGHT}+${X}+${Y}"
  import -window root -crop "$geometry" +repage -strip PNG8:"$2"
  echo "$2"
}

for locale in "${locales[@]}"; do
  tag="${locale%%.*}"
  start_xvfb 150 200
  export DISPLAY="$xvfb_display"
  work="$(mktemp -d)"
  (cd "$work" && TARNWICK_LOCALE="$locale" exec "$root/tools/wine-run.sh" "$build/app/Tarnwick.exe") &
  app=$!
  xdotool search --sync --onlyvisible --name '^Tarnwick$' >/dev/null
  sleep 3
  shot Tarnwick "$out/main-window-$tag.png"
  # 其他 opens the other-sites window.
  xdotool mousemove $((50 + 477 + 8)) $((50 + 191 + 12)) click 1
  sleep 2
  shot '设置-其他网盘' "$out/other-sites-$tag.png"
  xdotool mousemove $((50 + 249 + 30)) $((50 + 208 + 12)) click 1   # 取消
  sleep 1
  # 给我搜 with no keyword: the message box.
  xdotool mousemove $((50 + 466 + 40)) $((50 + 37 + 14)) click 1
  sleep 2
  shot '提示' "$out/message-box-$tag.png"
  xdotool key Return
  sleep 1
  kill "$app" 2>/dev/null || true
  (TARNWICK_LOCALE="$locale" exec "$root/tools/wine-run.sh" "$build/gallery/ControlGallery.exe") &
  gallery=$!
  xdotool search --sync --onlyvisible --name '^控件一览$' >/dev/null
  sleep 3
  shot '控件一览' "$out/control-gallery-$tag.png"
  kill "$gallery" 2>/dev/null || true
  prefix="$root/build/wineprefix"
  [ "$tag" = zh_CN ] || prefix="$prefix-$tag"
  WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
done
