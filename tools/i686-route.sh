# How the 32-bit (i686) program runs on this machine. Sourced, not run.
#
# Two routes start Wine's 32-bit loader (package wine32:i386):
#   native  the kernel runs 32-bit code: the loader runs as it is.
#   qemu    the kernel refuses 32-bit code ("Exec format error"): qemu-i386 of
#           qemu-user 10 runs the loader. Wine starts its 32-bit children as
#           "<folder of the running loader>/wine", so the loader runs from a folder of
#           its own whose `wine` is a script handing its arguments to qemu-i386, with
#           the real loader beside it as wine.i386 and links to wineserver and Wine's
#           library folders. WINELOADERNOEXEC=1 keeps Wine from re-executing itself
#           natively (Debian ships no preloader). qemu-user 7.2 of Debian 12 itself
#           ignores MAP_FIXED_NOREPLACE and needs about 50 s for each Wine start.
# TARNWICK_I686_ROUTE=native|qemu|none forces a route (none: the 32-bit program is
# not run); without it the kernel decides.

wine32_loader=/usr/lib/wine/wine
wine32_libraries=/usr/lib/i386-linux-gnu/wine
qemu_i386=/usr/bin/qemu-i386
qemu_minimum_major=10

tarnwick_build_root() { echo "${TARNWICK_BUILD_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build}"; }

# Whether the kernel runs 32-bit x86 code: a 96-byte static i386 ELF whose only
# instructions are exit(42) (mov eax,1; mov ebx,42; int 0x80). Needs no 32-bit
# toolchain or library; where the kernel lacks 32-bit support, exec fails.
kernel_runs_i386() {
  local probe status=0 header program code
  # In the build folder: /tmp may be mounted without exec rights.
  mkdir -p "$(tarnwick_build_root)"
  probe="$(mktemp -p "$(tarnwick_build_root)" i386-probe.XXXXXX)"
  header='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'        # 32-bit, little-endian
  header+='\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00' # executable, i386, entry, phoff
  header+='\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00'
  program='\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08'  # load the file at 0x08048000
  program+='\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00'
  code='\xb8\x01\x00\x00\x00\xbb\x2a\x00\x00\x00\xcd\x80'
  printf '%b' "$header$program$code" > "$probe"
  chmod +x "$probe"
  "$probe" 2>/dev/null || status=$?
  rm -f "$probe"
  [ "$status" -eq 42 ]
}

# native, qemu or none: the route this machine takes.
i686_route() {
  case "${TARNWICK_I686_ROUTE:-}" in
    native | qemu | none) echo "$TARNWICK_I686_ROUTE" ;;
    "") if kernel_runs_i386; then echo native; else echo qemu; fi ;;
    *) echo "TARNWICK_I686_ROUTE must be native, qemu or none, not '$TARNWICK_I686_ROUTE'" >&2
       return 1 ;;
  esac
}

# The emulated loader's tree (project-local, made by prepare_qemu_loader). Wine finds
# its libraries and data relative to the loader's folder, as from /usr/lib/wine:
# ../i386-linux-gnu/wine and ../../share/wine, so the tree mirrors /usr.
qemu_loader_tree() { echo "$(tarnwick_build_root)/wine-i386-qemu"; }
qemu_loader_dir() { echo "$(qemu_loader_tree)/lib/wine"; }

# Makes (or brings up to date) the emulated loader's tree.
prepare_qemu_loader() {
  local tree dir
  tree="$(qemu_loader_tree)"
  dir="$tree/lib/wine"
  mkdir -p "$dir" "$tree/lib/i386-linux-gnu" "$tree/share"
  cmp -s "$wine32_loader" "$dir/wine.i386" || cp "$wine32_loader" "$dir/wine.i386"
  cat > "$dir/wine.tmp" <<EOF
#!/bin/sh
# Wine's 32-bit loader under qemu-i386; -0 gives it the name Wine starts children by.
export WINELOADERNOEXEC=1
export TARNWICK_EMULATION="$("$qemu_i386" --version | head -n 1)"
exec $qemu_i386 -0 "$dir/wine" "$dir/wine.i386" "\$@"
EOF
  chmod +x "$dir/wine.tmp"
  mv -f "$dir/wine.tmp" "$dir/wine"
  ln -sfn /usr/lib/wine/wineserver "$dir/wineserver"
  ln -sfn "$wine32_libraries" "$tree/lib/i386-linux-gnu/wine"
  ln -sfn /usr/share/wine "$tree/share/wine"
}

# The major version of the installed qemu-i386, or nothing.
qemu_major() {
  [ -x "$qemu_i386" ] || return 0
  "$qemu_i386" --version 2>/dev/null | sed -n '1s/.*version \([0-9]*\).*/\1/p'
}

# The command that runs the 32-bit loader on ROUTE (native or qemu).
i686_loader() {
  case "$1" in
    native) echo "$wine32_loader" ;;
    qemu) echo "$(qemu_loader_dir)/wine" ;;
  esac
}

# Succeeds when the 32-bit loader starts on ROUTE; otherwise prints why it cannot.
i686_route_ready() {
  local route="$1" major
  case "$route" in
    none) echo "TARNWICK_I686_ROUTE=none asks for none"; return 1 ;;
    native | qemu) ;;
    *) echo "no route '$route'"; return 1 ;;
  esac
  [ -x "$wine32_loader" ] || { echo "Wine's 32-bit loader (wine32:i386) is not installed"; return 1; }
  if [ "$route" = qemu ]; then
    major="$(qemu_major)"
    [ -n "$major" ] || { echo "qemu-i386 (qemu-user 10 of bookworm-backports) is not installed"; return 1; }
    [ "$major" -ge "$qemu_minimum_major" ] ||
      { echo "qemu-i386 is version $major; Wine needs $qemu_minimum_major or later"; return 1; }
    [ -x "$(qemu_loader_dir)/wine" ] || prepare_qemu_loader
  fi
  # --version loads Wine's 32-bit libraries and needs no prefix (with
  # WINELOADERNOEXEC set Wine would take it for a program's name).
  local start=("$wine32_loader")
  [ "$route" = native ] || start=("$qemu_i386" "$(qemu_loader_dir)/wine.i386")
  "${start[@]}" --version >/dev/null 2>&1 ||
    { echo "Wine's 32-bit loader does not start on the $route route"; return 1; }
}
