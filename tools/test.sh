#!/usr/bin/env bash
# Builds both targets (warnings are errors) and runs every test of both: the 64-bit
# build under wine64, the 32-bit build (the program users get) under Wine's 32-bit
# loader, natively where the kernel runs 32-bit code and through qemu-i386 where it
# does not (tools/i686-route.sh). Each target has its own Wine prefix and, unless
# $DISPLAY is set, its own Xvfb display, and the two run at the same time
# (TARNWICK_TARGETS_AT_ONCE=0: one after the other). Arguments go to both ctest runs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/tools/i686-route.sh"
source "$root/tools/xvfb.sh"
"$root/tools/install-deps.sh"
"$root/tools/build.sh" i686
"$root/tools/build.sh" x86_64
build_root="$(tarnwick_build_root)"

targets=(x86_64)
route="$(i686_route)"
if why="$(i686_route_ready "$route")"; then
  case "$route" in
    native) echo "i686 runners: native" ;;
    qemu) echo "i686 runners: through qemu-i386 ($(qemu-i386 --version | head -n 1); checks of the process's own memory are skipped)" ;;
  esac
  export TARNWICK_I686_ROUTE="$route"   # the runs need not probe the kernel again
  targets+=(i686)
else
  echo "i686 runners: not run: $why"
fi

xvfb_pids=()
cleanup() { local pid; for pid in "${xvfb_pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT
declare -A display
for target in "${targets[@]}"; do
  if [ -n "${DISPLAY:-}" ]; then
    display[$target]="$DISPLAY"
  else
    start_xvfb 90 140
    xvfb_pids+=("$xvfb_pid")
    display[$target]="$xvfb_display"
  fi
done
at_once="${TARNWICK_TARGETS_AT_ONCE:-1}"
[ -z "${DISPLAY:-}" ] || at_once=0   # two sets of windows on one display would take each other's focus

# run_runners TARGET [ctest args...]: every runner of TARGET on its display.
run_runners() {
  local target="$1" start status=0
  shift
  start=$SECONDS
  (cd "$build_root/$target" && DISPLAY="${display[$target]}" ctest --output-on-failure --timeout 300 "$@") ||
    status=$?
  echo "$target runners: $((SECONDS - start)) s"
  return "$status"
}

failed=()
if [ "$at_once" = 1 ] && [ "${#targets[@]}" -gt 1 ]; then
  log="$(mktemp)"
  trap 'cleanup; rm -f "$log"' EXIT
  run_runners i686 "$@" > "$log" 2>&1 &
  i686_pid=$!
  run_runners x86_64 "$@" || failed+=(x86_64)
  wait "$i686_pid" || failed+=(i686)
  echo "--- i686 runners (run at the same time as the x86_64 ones) ---"
  cat "$log"
else
  for target in "${targets[@]}"; do
    run_runners "$target" "$@" || failed+=("$target")
  done
fi
if [ "${#failed[@]}" -gt 0 ]; then
  echo "runners failed for: ${failed[*]}"
  exit 1
fi
