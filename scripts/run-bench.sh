#!/usr/bin/env bash
# Builds the benchmark program TARGET and runs it once under a private Wine set-up with a
# persistent server, from the bundle folder. Benchmarks print figures; nothing fails on them.
# Usage: run-bench.sh TARGET
set -euo pipefail
target=$1
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVIK_BUILD_DIR:-$root/build}
ORVIK_BUILD_DIR=$build "$root/scripts/build.sh" --target "$target" >/dev/null
source "$root/scripts/wine-env.sh"
trap wine_env_down EXIT
trap 'exit 130' INT TERM
wine_env_up "$build"
cd "$build/bundle"
wine "$target.exe"
