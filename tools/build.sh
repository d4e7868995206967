#!/usr/bin/env bash
# Configures and builds one target: tools/build.sh x86_64|i686 [cmake build args...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
arch="${1:-x86_64}"; shift || true
build="${TARNWICK_BUILD_ROOT:-$root/build}/$arch"
toolchain="$root/cmake/toolchain-$arch-w64-mingw32.cmake"
# A changed toolchain file (say, a new test emulator) needs the folder configured again.
if [ ! -f "$build/build.ninja" ] || [ "$toolchain" -nt "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain"
fi
cmake --build "$build" "$@"
