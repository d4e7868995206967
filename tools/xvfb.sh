# A private Xvfb display. Sourced, not run.
#   start_xvfb FIRST LAST   starts Xvfb on the first free display number in FIRST..LAST
#                           and sets xvfb_display (":N") and xvfb_pid
# Another Xvfb may take a number between the check and the start (several people build
# on one machine): then this one ends at once and the next number is tried.
start_xvfb() {
  local n
  for n in $(seq "$1" "$2"); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1 && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$xvfb_pid" 2>/dev/null; then
      xvfb_display=":$n"
      return 0
    fi
  done
  echo "no free X display in :$1..:$2" >&2
  return 1
}
