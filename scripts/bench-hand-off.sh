#!/usr/bin/env bash
# Times a hand-off to a running copy under Wine with a persistent server: a second Orvik.exe
# against a minimal sender. Builds the benchmark first. Prints figures; nothing fails on them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVIK_BUILD_DIR:-$root/build}
ORVIK_BUILD_DIR=$build "$root/scripts/build.sh" --target hand_off_bench >/dev/null
source "$root/scripts/wine-env.sh"
trap wine_env_down EXIT
trap 'exit 130' INT TERM
wine_env_up "$build"
cd "$build/bundle"
wine hand_off_bench.exe
