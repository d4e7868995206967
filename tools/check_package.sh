#!/usr/bin/env bash
# Makes the release with tools/package.sh and checks what a Windows user downloads:
# the archive's files, a 32-bit GUI exe that needs no DLL beyond those Windows has,
# its version resource against the archive's name and the README, the texts' line
# ends, the checksums, and that making it again gives the same bytes. Also checks that each check rejects what it must.
#   tools/check_package.sh [--32] VERSION_PROBE.exe    (built from tests/release/version_probe.cpp)
# --32 (the 32-bit build's test): the probe is a 32-bit exe and runs on the 32-bit route
# (tools/wine-run.sh --32), and the archived Tarnwick.exe is started there as a user
# starts it and must show its main window.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
wine_run=("$root/tools/wine-run.sh")
start_archived=""
if [ "${1:-}" = --32 ]; then
  wine_run+=(--32)
  start_archived=1
  shift
fi
probe="${1:?usage: tools/check_package.sh [--32] VERSION_PROBE.exe}"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# DLLs that Windows 7 and later keep in the system folder. Anything else (a MinGW
# runtime such as libstdc++-6.dll or libwinpthread-1.dll) would be missing on a
# user's machine.
system_dlls=" advapi32.dll bcrypt.dll comctl32.dll comdlg32.dll crypt32.dll dwmapi.dll gdi32.dll
 gdiplus.dll imm32.dll kernel32.dll msimg32.dll msvcrt.dll ole32.dll oleaut32.dll psapi.dll
 shell32.dll shlwapi.dll user32.dll uxtheme.dll version.dll winmm.dll wininet.dll ws2_32.dll "

# Reads DLL names, one a line, and prints those Windows does not ship.
non_system_dlls() {
  local dll
  while IFS= read -r dll; do
    case "$system_dlls" in *[[:space:]]"${dll,,}"[[:space:]]*) ;; *) echo "$dll" ;; esac
  done
}

imported_dlls() { i686-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'; }

# "signature machine optional-header-magic subsystem" of a PE file, in hex.
pe_header() {
  local file="$1" pe
  read_hex() { od -An --endian=little -t "x$2" -j "$1" -N "$2" "$file" | tr -d ' \n'; }
  pe="$(od -An --endian=little -t u4 -j 60 -N 4 "$file" | tr -d ' \n')"
  [ -n "$pe" ] || return 1
  echo "$(read_hex "$pe" 4) $(read_hex $((pe + 4)) 2) $(read_hex $((pe + 24)) 2) $(read_hex $((pe + 24 + 68)) 2)"
}
# Signature "PE\0\0", machine Intel 386, PE32 (not PE32+), Windows GUI subsystem.
win32_gui_header="00004550 014c 010b 0002"

# The exe's version resource as Windows reads it: "key=value" lines.
version_resource() {
  "${wine_run[@]}" "$probe" "Z:${1//\//\\}" | tr -d '\r'
}

# Starts EXE in FOLDER (its own folder, as a double-click does) on the 32-bit route and
# waits for its main window, titled Tarnwick, to be shown on the display; then closes
# it with Alt+F4 (or ends its process when that does not close it). Fails when no
# such window of the started process came.
shows_main_window() {
  local exe="$1" folder="$2" launcher window="" owner="" tries
  (cd "$folder" && "${wine_run[@]}" "$exe") >/dev/null 2>&1 &
  launcher=$!
  # Up to 150 s: the first start makes the 32-bit prefix, under qemu-i386 too.
  for ((tries = 0; tries < 300; tries++)); do
    for window in $(xdotool search --onlyvisible --name '^Tarnwick$' 2>/dev/null); do
      owner="$(xdotool getwindowpid "$window" 2>/dev/null)" || continue
      # Only the window of the process started here (the display may show others).
      [ "$owner" = "$launcher" ] || [ "$(ps -o ppid= -p "$owner" | tr -d ' ')" = "$launcher" ] && break 2
    done
    owner=""
    kill -0 "$launcher" 2>/dev/null || break
    sleep 0.5
  done
  if [ -n "$owner" ]; then
    echo "$(basename "$exe") showed its main window after $((tries / 2)) s"
    xdotool key --window "$window" alt+F4 2>/dev/null || true
    for ((tries = 0; tries < 20; tries++)); do kill -0 "$owner" 2>/dev/null || break; sleep 0.5; done
    kill -0 "$owner" 2>/dev/null && { echo "Alt+F4 did not close it: ending it"; kill -9 "$owner"; }
  fi
  kill "$launcher" 2>/dev/null
  wait "$launcher" 2>/dev/null
  [ -n "$owner" ]
}

# a.b.c -> a.b.c.0: the four numbers of the fixed version for a release number.
four_part() {
  local v="$1"
  while [ "$(tr -cd . <<<"$v" | wc -c)" -lt 3 ]; do v="$v.0"; done
  echo "$v"
}

# A text for Windows: the source with CRLF line ends (and the README's byte-order mark).
check_windows_text() {
  local text="$1" source="$2" bom="$3" skip=1
  if [ "$bom" = bom ]; then
    [ "$(head -c 3 "$text" | od -An -t x1 | tr -d ' \n')" = efbbbf ] || fail "$(basename "$text") has no UTF-8 byte-order mark"
    skip=4
  fi
  tail -c +"$skip" "$text" | LC_ALL=C grep -q $'[^\r]$\\|^$' && fail "$(basename "$text") has a line without CRLF"
  tail -c +"$skip" "$text" | tr -d '\r' | cmp -s - "$source" || fail "$(basename "$text") differs from $source"
}

# --- the checks catch what they must --------------------------------------------
while read -r dll verdict; do
  found="$(echo "$dll" | non_system_dlls)"
  case "$verdict" in
    system) [ -z "$found" ] || fail "import check rejects the system DLL $dll" ;;
    foreign) [ "$found" = "$dll" ] || fail "import check accepts $dll" ;;
  esac
done <<'EOF'
KERNEL32.dll system
GdiPlus.dll system
msvcrt.dll system
libstdc++-6.dll foreign
libgcc_s_dw2-1.dll foreign
libwinpthread-1.dll foreign
zlib1.dll foreign
kernel32.dll.bak foreign
EOF
[ "$(pe_header "$probe")" != "$win32_gui_header" ] || fail "header check accepts the probe, a console exe"
version_resource "$probe" >/dev/null 2>&1 && fail "version reader finds a version in an exe that has none"
while read -r release fixed; do
  [ "$(four_part "$release")" = "$fixed" ] || fail "four_part $release is $(four_part "$release"), not $fixed"
done <<'EOF'
1.0.0 1.0.0.0
2.14.3 2.14.3.0
1.2 1.2.0.0
3.1.4.1 3.1.4.1
EOF

# --- make the release twice: the same commit gives the same bytes -----------------
version="$(head -n 1 "$root/VERSION")"
name="Tarnwick-$version"
dist="${TARNWICK_BUILD_ROOT:-$root/build}/dist"
archive="$dist/$name-win32.zip"
# The 32- and 64-bit builds' release tests make the release in the same folder: one at a time.
mkdir -p "$(dirname "$dist")"
exec 8>"$dist.lock"
flock 8
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT

"$root/tools/package.sh" || { echo "FAIL: tools/package.sh failed" >&2; exit 1; }
cp "$dist/SHA256SUMS" "$unpacked/first-SHA256SUMS"
"$root/tools/package.sh" || { echo "FAIL: tools/package.sh failed" >&2; exit 1; }
cmp -s "$unpacked/first-SHA256SUMS" "$dist/SHA256SUMS" ||
  fail "a second tools/package.sh gives other archives: $(diff "$unpacked/first-SHA256SUMS" "$dist/SHA256SUMS" | tr '\n' ' ')"
rm "$unpacked/first-SHA256SUMS"
[ -f "$archive" ] || { echo "FAIL: no $archive" >&2; exit 1; }
expected_files=$'LICENSE.txt\nNOTICE.txt\nREADME.txt\nTarnwick.exe'
[ "$(unzip -Z1 "$archive" | sort)" = "$expected_files" ] ||
  fail "archive holds [$(unzip -Z1 "$archive" | tr '\n' ' ')], not [$(tr '\n' ' ' <<<"$expected_files")]"
unzip -q "$archive" -d "$unpacked" || fail "archive does not unpack"
exe="$unpacked/Tarnwick.exe"

header="$(pe_header "$exe")"
[ "$header" = "$win32_gui_header" ] || fail "Tarnwick.exe header is [$header], not a 32-bit GUI exe [$win32_gui_header]"

imports="$(imported_dlls "$exe")"
[ -n "$imports" ] || fail "Tarnwick.exe has no import table"
foreign="$(non_system_dlls <<<"$imports")"
[ -z "$foreign" ] || fail "Tarnwick.exe needs DLLs Windows does not have: $(tr '\n' ' ' <<<"$foreign")"

resource="$(version_resource "$exe")" || fail "Tarnwick.exe has no readable version resource"
for line in "fixed.file=$(four_part "$version")" "fixed.product=$(four_part "$version")" \
            "string.FileVersion=$version" "string.ProductVersion=$version"; do
  grep -qxF "$line" <<<"$resource" || fail "version resource lacks $line; it has [$(tr '\n' ' ' <<<"$resource")]"
done

named="$(grep -o 'Tarnwick-[0-9][^ `/]*-win32\.zip' "$root/README.md" | sort -u)"
[ "$named" = "$name-win32.zip" ] || fail "README names [$(tr '\n' ' ' <<<"$named")], not $name-win32.zip"
grep -q 'GPL-2.0-or-later' "$root/README.md" || fail "README does not name the licence"

if [ -n "$start_archived" ]; then
  if [ -n "${DISPLAY:-}" ]; then
    shows_main_window "$probe" "$unpacked" && fail "start check takes the window-less probe for the program"
    shows_main_window "$exe" "$unpacked" || fail "the archived Tarnwick.exe showed no window titled Tarnwick"
  else
    fail "starting the archived exe needs an X display (DISPLAY); tools/test.sh gives it one"
  fi
  rm -f "$unpacked/url.txt"
fi

check_windows_text "$unpacked/README.txt" "$root/README.md" bom
check_windows_text "$unpacked/LICENSE.txt" "$root/LICENSE" no-bom
check_windows_text "$unpacked/NOTICE.txt" "$root/resources/SOURCES.md" no-bom
grep -q 'GPL-2' "$unpacked/NOTICE.txt" || fail "NOTICE.txt does not carry the photograph's licence"

grep -qx "[0-9a-f]\{64\}  $name-win32.zip" "$dist/SHA256SUMS" || fail "SHA256SUMS does not list $name-win32.zip"
(cd "$dist" && sha256sum --quiet --strict -c SHA256SUMS) || fail "SHA256SUMS does not match"

if git -C "$root" rev-parse --verify -q HEAD >/dev/null; then
  source_zip="$dist/$name-src.zip"
  [ "$(unzip -p "$source_zip" "$name/VERSION" 2>/dev/null)" = "$version" ] ||
    fail "$name-src.zip does not hold this release's source"
  grep -qx "[0-9a-f]\{64\}  $name-src.zip" "$dist/SHA256SUMS" || fail "SHA256SUMS does not list $name-src.zip"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) of the release failed" >&2
  exit 1
fi
echo "release $name checked: $(stat -c %s "$archive") bytes"
unzip -l "$archive"
