#!/usr/bin/env bash
# The tree configured as an MSVC build configures it: a new app folder around a copy of this tree,
# `flutter build windows --config-only` with the tool's arguments and Visual Studio's tools played
# by LLVM's (msvc_toolchain.cmake). It configures and generates with no error and reads nothing
# of what only MinGW builds and the test bed need (cmake/mingw*, tests/, tools/, GoogleTest).
# Usage: msvc_configure_test.sh TREE FLUTTER_ROOT
set -u
tree=$1 flutter_root=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../console/checks.sh"
source "$here/new_app.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT; [ -z "${KEEP:-}" ] || trap - EXIT
app=$work/orvik
new_app "$tree" "$app"

trace=$work/trace.json
(cd "$app" && "$flutter_root/bin/flutter" build windows --release --config-only -- \
  -G "Ninja Multi-Config" -DCMAKE_TOOLCHAIN_FILE="$here/msvc_toolchain.cmake" \
  -DCMAKE_CXX_COMPILER="$(command -v clang-cl-14)" \
  -DCMAKE_LINKER="$(command -v lld-link)" -DCMAKE_AR="$(command -v llvm-lib)" \
  -DCMAKE_RC_COMPILER="$(command -v llvm-rc)" -DCMAKE_MT="$(command -v llvm-mt)" \
  --trace-format=json-v1 --trace-redirect="$trace") >"$work/configure.log" 2>&1
status=$?
cat "$work/configure.log"
check "configuring and generating succeeds" test $status = 0
check "the compiler is taken for MSVC's" grep -q 'with MSVC-like command-line' "$work/configure.log"
check "the template's MSVC settings apply" \
  grep -q '/W4 /WX /wd\\"4100\\"' "$app/build/windows/x64/CMakeFiles/impl-Release.ninja"
check "no error or warning is reported" bash -c "! grep -qiE 'CMake (Error|Warning)' \
  '$work/configure.log'"
# Every file CMake read, as its trace names them.
read_files=$(grep -o '"file":"[^"]*"' "$trace" | sort -u | sed 's/"file":"//; s/"$//')
echo "read: $(echo "$read_files" | wc -l) files"
unwanted=$(echo "$read_files" | grep -E "^$app/windows/(cmake/mingw|tests/|tools/)|googletest" ||
           true)
check "nothing of MinGW, the test bed or GoogleTest is read: $unwanted" test -z "$unwanted"
check "the plugins' packages are read" \
  grep -q "/.plugin_symlinks/lark_pane_chart/windows/CMakeLists.txt" <<<"$read_files"

echo "msvc configure: $passed passed, $failed failed"
[ $failed -eq 0 ]
