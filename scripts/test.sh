#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under a private Wine set-up.
# Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "$root/scripts/ctest-wine.sh" "$@"
