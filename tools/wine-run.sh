#!/usr/bin/env bash
# Runs a Windows executable under Wine with the settings the program expects:
# ANSI code page 936 (through the zh_CN.UTF-8 locale), a project-local prefix with
# the settings of wine-settings.reg imported once, and an X display (its own Xvfb
# when none is set). Used as CMAKE_CROSSCOMPILING_EMULATOR and by tools/run.sh.
# TARNWICK_LOCALE names another system locale to run under (en_US.UTF-8: code page
# 1252, ja_JP.UTF-8: 932); each such locale has a prefix of its own beside the
# default one (build/wineprefix-en_US, ...), so runs under two locales at once never
# share a wineserver.
#   tools/wine-run.sh PROGRAM.exe [ARGS...]        64-bit: wine64, prefix build/wineprefix
#   tools/wine-run.sh --32 PROGRAM.exe [ARGS...]   32-bit: Wine's 32-bit loader (natively or
#       through qemu-i386, tools/i686-route.sh), a 32-bit prefix build/wineprefix-i686
#
# The settings name stand-ins for the Chinese fonts, leave windows unmanaged (with
# no window manager running, Wine would otherwise wait two seconds for one each time
# a top-level window is hidden or destroyed), switch Wine's visual styles off
# (they repaint a list's scroll bar for up to 50 ms on every appended row; the
# program draws its own look anyway) and keep the crash dialog from showing: a
# crashed test prints its backtrace and ends instead of waiting for a click.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export WINEDEBUG=-all
locale="${TARNWICK_LOCALE:-zh_CN.UTF-8}"
export LC_ALL="$locale"
prefix_suffix=""
[ "$locale" = zh_CN.UTF-8 ] || prefix_suffix="-${locale%%.*}"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

if [ "${1:-}" = --32 ]; then
  shift
  source "$here/i686-route.sh"
  route="$(i686_route)"
  if ! why="$(i686_route_ready "$route")"; then
    echo "wine-run.sh: the 32-bit program cannot run here: $why" >&2
    exit 1
  fi
  wine="$(i686_loader "$route")"
  # A prefix of its own, 32-bit only: every Wine process in it is a 32-bit one, which
  # the emulated route needs (it has no 64-bit loader), and which a 32-bit Windows has.
  export WINEARCH=win32
  export WINEPREFIX="${TARNWICK_WINEPREFIX_I686:-$here/../build/wineprefix-i686}$prefix_suffix"
else
  wine=/usr/lib/wine/wine64
  export WINEPREFIX="${TARNWICK_WINEPREFIX:-$here/../build/wineprefix}$prefix_suffix"
fi

prepare_prefix() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  exec 9>"$WINEPREFIX.lock"
  flock 9
  local ready; ready="$WINEPREFIX/.tarnwick-ready-$(md5sum < "$here/wine-settings.reg" | cut -c1-12)"
  if [ ! -f "$ready" ]; then
    "$wine" wineboot -i >/dev/null 2>&1 || true
    # In UTF-16 (with its byte-order mark), which regedit reads whatever the locale:
    # the font names 宋体 and 黑体 arrive whole under code page 1252 or 932 as well.
    local reg; reg="$(mktemp --suffix=.reg)"
    { printf '\xff\xfe'; sed 's/$/\r/' "$here/wine-settings.reg" | iconv -f utf-8 -t utf-16le; } > "$reg"
    "$wine" regedit "$reg" >/dev/null 2>&1
    rm -f "$reg"
    /usr/lib/wine/wineserver -w || true
    touch "$ready"
  fi
  flock -u 9
}

prepare_prefix
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$wine" "$@"
fi
exec "$wine" "$@"
