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

# What the builds print goes to build.log; the end of it is shown when a step fails.
log=$build/build.log
: >"$log"
quietly() {
  if ! "$@" >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "build.sh: $1 failed; the whole output is in $log" >&2
    exit 1
  fi
}

# The engine, laid out in the Flutter root's artifact cache as Flutter's is.
quietly cmake -S "$root/platform/flutter" -B "$build/flutter-engine" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$flutter_root/bin/cache/artifacts/engine/windows-x64"
quietly cmake --build "$build/flutter-engine"
quietly cmake --install "$build/flutter-engine"
mkdir -p "$flutter_root/bin"
ln -sfn "$root/platform/flutter_root/packages" "$flutter_root/packages"
ln -sfn "$root/platform/flutter_root/bin/flutter" "$flutter_root/bin/flutter"

# The app folder, as `flutter create` makes one, with this tree as its windows/ folder.
mkdir -p "$app"
ln -sfn "$root/platform/app/pubspec.yaml" "$app/pubspec.yaml"
ln -sfn "$root/platform/app/lib" "$app/lib"
ln -sfn "$root" "$app/windows"

cd "$app"
quietly "$flutter_root/bin/flutter" build windows --release -- -G "Ninja Multi-Config" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DORVIK_BUILD_TESTS=ON
