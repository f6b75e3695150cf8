# Sourced by the scripts: where the test bed builds, from $root (this tree). The folder is
# build/ here, or $ORVIK_BUILD_DIR (relative to the current folder); in it:
#   flutter/         the stand-in Flutter root: the tool (bin/flutter), its backend
#                    (packages/flutter_tools/bin/tool_backend.sh) and the engine's artifacts
#                    (bin/cache/artifacts/engine/windows-x64), built in flutter-engine/
#   app/             the Flutter app, with this tree as its windows/ folder
#   app/build/windows/x64/                CMake's build folder, as `flutter build windows` uses it
#   app/build/windows/x64/runner/Release/ the bundle as installed
build=${ORVIK_BUILD_DIR:-$root/build}
mkdir -p "$build"
build=$(cd "$build" && pwd)
flutter_root=$build/flutter
app=$build/app
cmake_build=$app/build/windows/x64
bundle=$cmake_build/runner/Release
tests_bin=$cmake_build/tests-bin
console_dir=$cmake_build/console
