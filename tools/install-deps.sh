#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12: MinGW-w64 cross
# compilers, CMake and Ninja, wine64, Xvfb, fonts, doctest and the zh_CN.UTF-8,
# en_US.UTF-8 and ja_JP.UTF-8 locales; for the 32-bit program the 32-bit half of
# Wine (wine32:i386) and, where the kernel runs no 32-bit code, qemu-user 10 of
# bookworm-backports to run it (tools/i686-route.sh). Installs only what is missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/i686-route.sh"

packages=(cmake ninja-build g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64-x86-64
          binutils-mingw-w64-i686 wine wine64 xvfb xauth xdotool imagemagick
          fonts-arphic-uming fonts-wqy-zenhei fonts-wqy-microhei locales doctest-dev
          nlohmann-json3-dev)
packages+=(zip unzip)   # the release archive (tools/package.sh)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
as_root() { "${sudo_cmd[@]}" "$@"; }
lists_updated=""
update_lists() {
  [ -n "$lists_updated" ] && return 0
  as_root apt-get update -q
  lists_updated=1
}
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
# apt_install [apt options...] -- packages...: installs those not installed yet.
apt_install() {
  local options=() missing=() p
  while [ "$1" != "--" ]; do options+=("$1"); shift; done
  shift
  for p in "$@"; do installed "$p" || missing+=("$p"); done
  [ "${#missing[@]}" -gt 0 ] || return 0
  echo "installing: ${missing[*]}"
  update_lists || return 1
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q "${options[@]}" "${missing[@]}"
}

apt_install -- "${packages[@]}"
# zh_CN.UTF-8 gives Wine the code page 936 the program was made for; the GUI runners
# run again under en_US.UTF-8 (code page 1252) and ja_JP.UTF-8 (932), where the
# program must look the same.
locales_missing=""
for wanted in zh_CN en_US ja_JP; do
  locale -a 2>/dev/null | grep -qi "^$wanted\.utf8\$" && continue
  grep -q "^$wanted.UTF-8 UTF-8" /etc/locale.gen || echo "$wanted.UTF-8 UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
  locales_missing=1
done
[ -z "$locales_missing" ] || as_root locale-gen

# The 32-bit program. A failure here leaves the 64-bit tests to decide (tools/test.sh
# says why the 32-bit ones did not run), so it warns and goes on.
install_i386_wine() {
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "adding the i386 architecture"
    as_root dpkg --add-architecture i386 || return 1
    lists_updated=""
  fi
  apt_install -- wine32:i386
}
install_qemu_user() {
  local sources=/etc/apt/sources.list.d/bookworm-backports.sources
  if ! grep -rqsE '^[^#]*bookworm-backports' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    # From the mirror this machine takes Debian 12 itself from.
    local mirror
    mirror="$(apt-get indextargets --format '$(SITE) $(RELEASE)' | awk '$2 == "bookworm" { print $1; exit }')"
    [ -n "$mirror" ] || return 1
    echo "adding bookworm-backports of $mirror (qemu-user 10)"
    printf '%s\n' 'Types: deb' "URIs: $mirror" 'Suites: bookworm-backports' \
      'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
      as_root tee "$sources" >/dev/null || return 1
    lists_updated=""
  fi
  # A qemu-user older than 10 (Debian 12's own 7.2) is replaced.
  local major; major="$(qemu_major)"
  if [ -z "$major" ] || [ "$major" -lt "$qemu_minimum_major" ]; then
    echo "installing: qemu-user (bookworm-backports)"
    update_lists || return 1
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q --no-install-recommends -t bookworm-backports qemu-user || return 1
  fi
  prepare_qemu_loader
}
route="$(i686_route)"
[ "$route" != none ] || exit 0
install_i386_wine || echo "warning: wine32:i386 could not be installed; the 32-bit program cannot run here" >&2
if [ "$route" = qemu ]; then
  install_qemu_user || echo "warning: qemu-user 10 could not be installed from bookworm-backports" >&2
fi
