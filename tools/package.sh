#!/usr/bin/env bash
# Makes a release of the 32-bit program: builds it in release mode and writes
#   build/dist/Tarnwick-<version>-win32.zip  Tarnwick.exe, README.txt, LICENSE.txt, NOTICE.txt
#   build/dist/Tarnwick-<version>-src.zip    the source of the commit it was built from
#   build/dist/SHA256SUMS                    checksums of both archives
# <version> is the first line of VERSION. Extra arguments go to the build (e.g. -j2).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/install-deps.sh"

version="$(head -n 1 "$root/VERSION")"
build_root="${TARNWICK_BUILD_ROOT:-$root/build}"
build="$build_root/i686"
dist="$build_root/dist"
name="Tarnwick-$version"

# A release is always an optimised build, whatever the folder was configured as before.
if [ -f "$build/CMakeCache.txt" ] && ! grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt"; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
fi
# Same commit, same bytes: the linker stamps the exe with SOURCE_DATE_EPOCH (the
# commit's time) instead of the hour it runs, so the exe is linked afresh here; the
# archive's file times are the same time.
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}"
rm -f "$build/app/Tarnwick.exe"
"$root/tools/build.sh" i686 --target Tarnwick "$@"

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT

# Texts for Windows: CRLF line ends; the README is UTF-8 with a byte-order mark so
# Notepad shows its Chinese right on any Windows version.
windows_text() { sed 's/\r*$/\r/' "$1"; }
{ printf '\xef\xbb\xbf'; windows_text "$root/README.md"; } > "$stage/README.txt"
windows_text "$root/LICENSE" > "$stage/LICENSE.txt"
windows_text "$root/resources/SOURCES.md" > "$stage/NOTICE.txt"
i686-w64-mingw32-strip --strip-all -o "$stage/Tarnwick.exe" "$build/app/Tarnwick.exe"

touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*

rm -rf "$dist"
mkdir -p "$dist"
(cd "$stage" && TZ=UTC zip -q -X -D -9 "$dist/$name-win32.zip" Tarnwick.exe README.txt LICENSE.txt NOTICE.txt)
archives=("$name-win32.zip")
if git -C "$root" rev-parse --verify -q HEAD >/dev/null; then
  if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
    echo "warning: uncommitted changes are in the program but not in $name-src.zip" >&2
  fi
  git -C "$root" archive --format=zip --prefix="$name/" -o "$dist/$name-src.zip" HEAD
  archives+=("$name-src.zip")
fi
(cd "$dist" && sha256sum "${archives[@]}" > SHA256SUMS)

echo "release $version in $dist:"
(cd "$dist" && ls -l "${archives[@]}" SHA256SUMS)
