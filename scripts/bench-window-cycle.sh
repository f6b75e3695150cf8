#!/usr/bin/env bash
# Runs window cycles in one process under Wine and prints the sizes of the window-control maps
# and the process's objects. Builds the benchmark first. Prints figures; nothing fails on them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVIK_BUILD_DIR:-$root/build}
ORVIK_BUILD_DIR=$build "$root/scripts/build.sh" --target window_cycle_bench >/dev/null
source "$root/scripts/wine-env.sh"
trap wine_env_down EXIT
trap 'exit 130' INT TERM
wine_env_up "$build"
cd "$build/bundle"
wine window_cycle_bench.exe
