#!/usr/bin/env bash
# Runs CTest under a private Wine set-up in build/ (or $ORVIK_BUILD_DIR), in parallel unless a
# -j among the arguments says otherwise.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVIK_BUILD_DIR:-$root/build}
source "$root/scripts/wine-env.sh"
trap wine_env_down EXIT
trap 'exit 130' INT TERM
wine_env_up "$build"
cd "$build"
# Parallel by default: much of a GUI test's time is spent waiting on the Wine server and on
# other processes. Tests that share a desktop resource say so to CTest (tests/CMakeLists.txt).
# A -j given by the caller comes later and wins.
ctest --output-on-failure --timeout 600 -j "${ORVIK_TEST_JOBS:-$(($(nproc) * 2))}" "$@"
