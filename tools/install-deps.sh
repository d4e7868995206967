#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12: MinGW-w64 cross
# compilers, CMake and Ninja, wine64, Xvfb, fonts, doctest and the zh_CN.UTF-8
# locale. Installs only what is missing. Never add i386 or wine32: with wine32
# present /usr/bin/wine tries 32-bit first and fails on these machines.
set -euo pipefail
packages=(cmake ninja-build g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64-x86-64
          binutils-mingw-w64-i686 wine wine64 xvfb xauth xdotool imagemagick
          fonts-arphic-uming fonts-wqy-zenhei fonts-wqy-microhei locales doctest-dev)
packages+=(zip unzip)   # the release archive (tools/package.sh)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
if [ "${#missing[@]}" -gt 0 ]; then
  echo "installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf8$'; then
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen
fi
