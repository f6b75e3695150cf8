#!/usr/bin/env bash
# The tree as a Flutter developer meets it: a new app folder, laid out as `flutter create` lays one
# out, with a copy of this tree as its windows/ folder, built by the stand-in tool as `flutter
# build windows --debug` and `--profile` build it, with MinGW-w64 and none of the test bed. Each
# mode installs its bundle in build/windows/x64/runner/<Mode>/ holding what ships and nothing
# else (the ahead-of-time library outside Debug, the kernel in Debug); the tool's plugin step
# writes the generated plugin files this tree holds; the Profile bundle starts under Wine, shows
# its window through the kit, answers on its channels and exits 0.
# Needs the Wine set-up that scripts/ctest-wine.sh exports (WINEPREFIX, DISPLAY).
# Usage: app_build_test.sh TREE FLUTTER_ROOT CONSOLE
set -u
tree=$1 flutter_root=$2 console=$3
source "$(dirname "$0")/../console/checks.sh"
require_wine_set_up
source "$(dirname "$0")/new_app.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
app=$work/orvik
new_app "$tree" "$app"

same_files() {  # same_files FOLDER EXPECTED...: FOLDER holds exactly these files and folders
  local folder=$1
  shift
  local actual expected
  actual=$(cd "$folder" && find . -mindepth 1 | sed 's|^\./||' | sort)
  expected=$(printf '%s\n' "$@" | sort)
  [ "$actual" = "$expected" ] || {
    diff <(echo "$expected") <(echo "$actual") | sed 's/^/  /'
    return 1
  }
}
shipped=(Orvik.exe flutter_windows.dll auto_updater_windows_plugin.dll
  file_selector_windows_plugin.dll flutter_secure_storage_windows_plugin.dll
  lark_pane_chart_plugin.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll data
  data/icudtl.dat data/flutter_assets data/flutter_assets/AssetManifest.json)

for mode in debug profile; do
  echo "--- flutter build windows --$mode"
  (cd "$app" && "$flutter_root/bin/flutter" build windows --$mode -- -G "Ninja Multi-Config" \
    -DCMAKE_TOOLCHAIN_FILE="$app/windows/cmake/mingw-w64-x86_64.cmake") >"$work/$mode.log" 2>&1
  check "flutter build windows --$mode succeeds" test $? = 0 || tail -30 "$work/$mode.log"
done
bundle=$app/build/windows/x64/runner
check "the Debug bundle holds what ships in Debug" \
  same_files "$bundle/Debug" "${shipped[@]}" data/flutter_assets/kernel_blob.bin
check "the Profile bundle holds what ships outside Debug" \
  same_files "$bundle/Profile" "${shipped[@]}" data/app.so
for file in generated_plugins.cmake generated_plugin_registrant.h generated_plugin_registrant.cc; do
  check "the plugin step writes the $file this tree holds" \
    cmp -s "$tree/flutter/$file" "$app/windows/flutter/$file"
done
check "each plugin is linked from its package" \
  test "$(readlink "$app/windows/flutter/ephemeral/.plugin_symlinks/lark_pane_chart")" = \
  "$app/windows/plugins/lark_pane_chart"

"$console" --bundle "$bundle/Profile" --script - >"$work/profile.out" 2>&1 <<'SCRIPT'
show
expect success true
expect window 0 visible true
call lark_pane_chart getPlatformVersion
expect success "Windows 10+"
call lark_pane/system_keep_alive isKeepAliveActive
expect success {"active": false, "detail": "Windows system sleep prevention is inactive"}
SCRIPT
status=$?
cat "$work/profile.out"
check "the Profile build starts, shows its window, answers and exits 0" test $status = 0
check "Orvik exited with code 0" grep -qx 'Orvik exited with code 0' "$work/profile.out"

echo "app build: $passed passed, $failed failed"
[ $failed -eq 0 ]
