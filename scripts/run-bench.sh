#!/usr/bin/env bash
# Builds the benchmark programs TARGET... and runs each once, in order, under one private Wine
# set-up with a persistent server. They are built into tests-bin and run from the bundle folder,
# against the bundle as it ships. Benchmarks print figures; nothing fails on them.
# Usage: run-bench.sh TARGET...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build-paths.sh"
"$root/scripts/build.sh" >/dev/null
source "$root/scripts/wine-env.sh"
trap wine_env_down EXIT
trap 'exit 130' INT TERM
wine_env_up "$build"
# The desktop lives through all of them, as a session's does, not restarted between programs.
wine_env_hold_desktop "$tests_bin/desktop_holder.exe"
cd "$bundle"
for target in "$@"; do
  wine "$tests_bin/$target.exe"
done
