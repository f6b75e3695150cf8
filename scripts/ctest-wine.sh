#!/usr/bin/env bash
# Runs CTest (with any arguments given) in build/ (or $ORVIK_BUILD_DIR) under a private Wine set-up.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVIK_BUILD_DIR:-$root/build}
source "$root/scripts/wine-env.sh"
trap wine_env_down EXIT
trap 'exit 130' INT TERM
wine_env_up "$build"
cd "$build"
ctest --output-on-failure --timeout 600 "$@"
