#!/usr/bin/env bash
# Installs the cross toolchain, Wine and the X tools that building, running and testing need, and
# the native compiler, GNU Readline and tmux for the console.
# Does nothing when everything is already there.
set -euo pipefail
packages=(cmake make g++ g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 xvfb xauth
          x11-utils imagemagick googletest libgtest-dev libreadline-dev python3 xserver-xephyr tmux
          rapidjson-dev ninja-build python3-yaml clang lld llvm)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}" >&2
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >&2
