#!/usr/bin/env bash
# Runs a file of console commands (tools/console; README, "The console") against a fresh Orvik on
# a private Xvfb and Wine prefix, and exits non-zero when a command fails or an expect does not
# hold. Installs what is missing and builds first.
# Usage: scripts/console.sh FILE [ORVIK_ARGUMENTS...]   (FILE - reads standard input)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build-paths.sh"
if [ $# -lt 1 ]; then
  echo "usage: scripts/console.sh FILE [ORVIK_ARGUMENTS...]" >&2
  exit 2
fi
script=$1
shift
[ "$script" = - ] || script=$(realpath "$script")
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" >/dev/null

source "$root/scripts/wine-env.sh"
trap wine_env_down EXIT
trap 'exit 130' INT TERM
wine_env_up "$build"
set +e
"$console_dir/orvik-console" --bundle "$bundle" --script "$script" -- "$@"
exit $?
