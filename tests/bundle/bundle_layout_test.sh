#!/usr/bin/env bash
# Checks the built bundle as it ships: nothing in it but the shipped modules, the runtime DLLs and
# the release data folder; every module's imports found in the bundle itself or among the
# system's DLLs; our modules linking the one runtime of the bundle; no debug sections or symbol
# tables, the debug information sitting in the symbols folder under the name each module's debug
# link gives. Files shipped as an SDK gives them (a real engine library, a plugin's prebuilt
# library) need only be there with their imports found. Runs on the build machine, not under Wine.
# Usage: bundle_layout_test.sh BUNDLE_DIR SYMBOLS_DIR OBJDUMP MODULE... -- RUNTIME_DLL...
#          [-- GIVEN_FILE...]
set -u
bundle=$1 symbols=$2 objdump=$3
shift 3
modules=() runtime=() given=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  modules+=("$1")
  shift
done
[ $# -gt 0 ] && shift
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  runtime+=("$1")
  shift
done
[ $# -gt 0 ] && shift
given=("$@")
if [ ${#modules[@]} -eq 0 ] || [ ${#runtime[@]} -eq 0 ]; then
  echo "usage: bundle_layout_test.sh BUNDLE_DIR SYMBOLS_DIR OBJDUMP MODULE... -- RUNTIME_DLL..." >&2
  exit 2
fi

# DLLs that every Windows 10 has in System32, which a bundle must not carry.
system_dlls=(advapi32.dll bcrypt.dll comctl32.dll comdlg32.dll crypt32.dll dwmapi.dll gdi32.dll
  imm32.dll kernel32.dll msimg32.dll msvcrt.dll ntdll.dll ole32.dll oleaut32.dll psapi.dll
  rpcrt4.dll shell32.dll shlwapi.dll user32.dll uxtheme.dll version.dll wininet.dll winmm.dll
  ws2_32.dll)
data_files=(data/flutter_assets/AssetManifest.json data/icudtl.dat data/app.so)

checks=0 failures=0
check() {  # check DESCRIPTION-OF-FAILURE COMMAND...
  local failure=$1
  shift
  checks=$((checks + 1))
  if ! "$@"; then
    echo "FAILED: $failure"
    failures=$((failures + 1))
  fi
}
lower() { tr '[:upper:]' '[:lower:]'; }

# Only what ships: every file and folder of the bundle is expected.
expected=$(printf '%s\n' "${modules[@]}" "${runtime[@]}" "${given[@]}" "${data_files[@]}" data \
           data/flutter_assets | lower | sort)
actual=$(cd "$bundle" && find . -mindepth 1 | sed 's|^\./||' | lower | sort)
unexpected=$(comm -13 <(echo "$expected") <(echo "$actual") | tr '\n' ' ')
missing=$(comm -23 <(echo "$expected") <(echo "$actual") | tr '\n' ' ')
check "the bundle holds what does not ship: $unexpected" test -z "$unexpected"
check "the bundle lacks $missing" test -z "$missing"
for entry in "${data_files[@]}"; do
  check "the bundle's $entry is empty" test -s "$bundle/$entry"
done

imports() { "$objdump" -p "$1" | awk '/DLL Name:/ {print $3}' | lower; }
resolvable() {  # resolvable MODULE: each import is in the bundle or a system DLL
  local dll ok=0
  for dll in $(imports "$bundle/$1"); do
    if ! printf '%s\n' "${system_dlls[@]}" | grep -qx "$dll" &&
       ! ls "$bundle" | lower | grep -qx "$dll"; then
      echo "  $1 imports $dll, which is neither in the bundle nor a system DLL"
      ok=1
    fi
  done
  return $ok
}
imports_runtime() { imports "$bundle/$1" | grep -qx "$(echo "${runtime[0]}" | lower)"; }
no_debug_sections() { ! "$objdump" -h "$1" | grep -q '\.debug_'; }
no_symbol_table() { ! "$objdump" -f "$1" | grep -q HAS_SYMS; }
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
links_to() { [ "$(debug_link "$bundle/$1")" = "$1.debug" ]; }
has_debug_info() { "$objdump" -h "$symbols/$1.debug" 2>/dev/null | grep -q '\.debug_info'; }

for module in "${modules[@]}" "${runtime[@]}"; do
  [ -f "$bundle/$module" ] || continue  # reported above
  check "$module imports what the bundle cannot give it" resolvable "$module"
  check "$module carries debug sections" no_debug_sections "$bundle/$module"
  check "$module carries a symbol table" no_symbol_table "$bundle/$module"
  check "$module links to \"$(debug_link "$bundle/$module")\", not $module.debug" links_to "$module"
  check "$symbols/$module.debug holds no debug information" has_debug_info "$module"
done
for file in "${given[@]}"; do
  [ -f "$bundle/$file" ] || continue
  check "$file imports what the bundle cannot give it" resolvable "$file"
done
# One runtime: our modules import it from the bundle rather than carrying a copy each.
for module in "${modules[@]}"; do
  [ -f "$bundle/$module" ] || continue
  check "$module does not link ${runtime[0]} from the bundle" imports_runtime "$module"
done

echo "bundle layout: $((checks - failures)) passed, $failures failed"
[ $failures -eq 0 ]
