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

# The file name a module's debug link gives: the section's bytes up to the first NUL. The CRC that
# follows may hold any byte, a blank included, so the dump's text column cannot be trusted.
debug_link() {
  local hex name='' i
  hex=$("$objdump" -s -j .gnu_debuglink "$1" 2>/dev/null |
        awk '/^ [0-9a-f]+ /{print $2 $3 $4 $5}' | tr -d '\n')
  for ((i = 0; i + 1 < ${#hex}; i += 2)); do
    [ "${hex:i:2}" = 00 ] && break
    name+=$(printf "\\x${hex:i:2}")
  done
  printf '%s' "$name"
}

for module in "$@"; do
  path=$bundle/$module
  [ -f "$path" ] || { fail "$module is not in the bundle"; continue; }
  if "$objdump" -h "$path" | grep -q '\.debug_'; then
    fail "$module carries debug sections"
  fi
  link=$(debug_link "$path")
  [ "$link" = "$module.debug" ] || fail "$module links to \"$link\", not $module.debug"
  if ! "$objdump" -h "$symbols/$module.debug" 2>/dev/null | grep -q '\.debug_info'; then
    fail "$symbols/$module.debug holds no debug information"
  fi
done

echo "bundle layout: $((3 + $# * 3 - failures)) passed, $failures failed"
[ $failures -eq 0 ]
