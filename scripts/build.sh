#!/usr/bin/env bash
# Builds Orvik as `flutter build windows --release` builds a Flutter app, here with MinGW-w64 and
# the stand-ins, together with the test bed: the stand-in engine into the stand-in Flutter root,
# the app folder around this tree, then the stand-in tool's build of it (scripts/build-paths.sh
# says where). -j N (or -jN) sets the number of parallel jobs; the default is one per core.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build-paths.sh"
jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    *) echo "usage: build.sh [-j N]" >&2; exit 2 ;;
  esac
done
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs
toolchain=$root/cmake/mingw-w64-x86_64.cmake

# The engine, laid out in the Flutter root's artifact cache as Flutter's is.
cmake -S "$root/platform/flutter" -B "$build/flutter-engine" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$flutter_root/bin/cache/artifacts/engine/windows-x64" >/dev/null
cmake --build "$build/flutter-engine" >/dev/null
cmake --install "$build/flutter-engine" >/dev/null
mkdir -p "$flutter_root/bin"
ln -sfn "$root/platform/flutter_root/packages" "$flutter_root/packages"
ln -sfn "$root/platform/flutter_root/bin/flutter" "$flutter_root/bin/flutter"

# The app folder, as `flutter create` makes one, with this tree as its windows/ folder.
mkdir -p "$app"
ln -sfn "$root/platform/app/pubspec.yaml" "$app/pubspec.yaml"
ln -sfn "$root/platform/app/lib" "$app/lib"
ln -sfn "$root" "$app/windows"

cd "$app"
"$flutter_root/bin/flutter" build windows --release -- -G "Ninja Multi-Config" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DORVIK_BUILD_TESTS=ON >/dev/null
