#!/usr/bin/env bash
# Configures and builds one target: tools/build.sh x86_64|i686 [cmake build args...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
arch="${1:-x86_64}"; shift || true
build="${TARNWICK_BUILD_ROOT:-$root/build}/$arch"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch-w64-mingw32.cmake"
fi
cmake --build "$build" "$@"
