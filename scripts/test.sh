#!/usr/bin/env bash
# Builds everything and runs every test under a private Wine set-up. Exits non-zero on failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVIK_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
source "$root/scripts/wine-env.sh"
trap wine_env_down EXIT
trap 'exit 130' INT TERM
wine_env_up "$build"
cd "$build"
ctest --output-on-failure --timeout 600 "$@"
