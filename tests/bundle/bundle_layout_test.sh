#!/usr/bin/env bash
# Checks the built bundle as it ships: the release data folder, and modules without debug
# sections whose debug information sits in the symbols folder under the name their debug link
# gives. Runs on the build machine, not under Wine.
# Usage: bundle_layout_test.sh BUNDLE_DIR SYMBOLS_DIR OBJDUMP MODULE...
set -u
bundle=$1 symbols=$2 objdump=$3
shift 3
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

for entry in data/flutter_assets/ data/icudtl.dat data/app.so; do
  if [[ $entry == */ ]]; then
    [ -d "$bundle/$entry" ] || fail "the bundle has no folder $entry"
  else
    [ -s "$bundle/$entry" ] || fail "the bundle has no file $entry"
  fi
done

for module in "$@"; do
  path=$bundle/$module
  [ -f "$path" ] || { fail "$module is not in the bundle"; continue; }
  if "$objdump" -h "$path" | grep -q '\.debug_'; then
    fail "$module carries debug sections"
  fi
  link=$("$objdump" -s -j .gnu_debuglink "$path" 2>/dev/null |
         awk '/^ [0-9a-f]+ /{print $NF}' | tr -d '\n' | sed 's/\.debug.*/.debug/')
  [ "$link" = "$module.debug" ] || fail "$module links to \"$link\", not $module.debug"
  if ! "$objdump" -h "$symbols/$module.debug" 2>/dev/null | grep -q '\.debug_info'; then
    fail "$symbols/$module.debug holds no debug information"
  fi
done

echo "bundle layout: $((3 + $# * 3 - failures)) passed, $failures failed"
[ $failures -eq 0 ]
