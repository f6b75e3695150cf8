#!/usr/bin/env bash
# Stand-in for the Flutter tool's build backend, as an app's flutter/CMakeLists.txt runs it
# (flutter_assemble): tool_backend.sh TARGET_PLATFORM BUILD_MODE, with the environment the tool
# wrote into generated_config.cmake (FLUTTER_ROOT, PROJECT_DIR, FLUTTER_EPHEMERAL_DIR,
# FLUTTER_TARGET, ...). Like the real backend it unpacks the engine's artifacts from the Flutter
# root's cache into the ephemeral folder (the C headers, flutter_windows.dll with its import
# library, icudtl.dat, the C++ client wrapper's sources) and compiles the Dart code: the assets
# into PROJECT_DIR/build/flutter_assets and, outside Debug, the ahead-of-time library
# PROJECT_DIR/build/windows/app.so. Files that did not change keep their time, so that nothing
# built from them is rebuilt.
set -euo pipefail
platform=${1:-}
mode=${2:-}
fail() {
  echo "tool_backend.sh: $*" >&2
  exit 1
}
[ "$platform" = windows-x64 ] || fail "target platform '$platform' is not supported (windows-x64)"
case "$mode" in
  Debug | Profile | Release) ;;
  *) fail "build mode '$mode' is not one of Debug, Profile, Release" ;;
esac
for variable in FLUTTER_ROOT PROJECT_DIR FLUTTER_EPHEMERAL_DIR; do
  [ -n "${!variable:-}" ] || fail "$variable is not set (see generated_config.cmake)"
done
artifacts=$FLUTTER_ROOT/bin/cache/artifacts/engine/$platform
[ -f "$artifacts/flutter_windows.dll" ] || fail "no engine in $artifacts"
target=${FLUTTER_TARGET:-lib/main.dart}
case "$target" in
  /*) ;;
  *) target=$PROJECT_DIR/$target ;;
esac
[ -f "$target" ] || fail "target file \"$target\" not found"

# copy SOURCE DESTINATION: only when the content differs.
copy() {
  if ! cmp -s "$1" "$2"; then
    mkdir -p "$(dirname "$2")"
    cp "$1" "$2"
  fi
}

ephemeral=$FLUTTER_EPHEMERAL_DIR
for file in "$artifacts"/*.h flutter_windows.dll flutter_windows.dll.lib icudtl.dat; do
  case "$file" in
    /*) copy "$file" "$ephemeral/$(basename "$file")" ;;
    *) copy "$artifacts/$file" "$ephemeral/$file" ;;
  esac
done
(cd "$artifacts/cpp_client_wrapper" && find . -type f) | while read -r file; do
  copy "$artifacts/cpp_client_wrapper/$file" "$ephemeral/cpp_client_wrapper/${file#./}"
done

# The Dart side: the stand-in engine plays it, so what is compiled only names the entry point.
build=$PROJECT_DIR/build
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
printf '{}\n' >"$staging/AssetManifest.json"
printf 'stand-in kernel of %s\n' "$target" >"$staging/kernel_blob.bin"
mkdir -p "$build/flutter_assets"
copy "$staging/AssetManifest.json" "$build/flutter_assets/AssetManifest.json"
if [ "$mode" = Debug ]; then
  copy "$staging/kernel_blob.bin" "$build/flutter_assets/kernel_blob.bin"
else
  rm -f "$build/flutter_assets/kernel_blob.bin"
  printf 'stand-in ahead-of-time library of %s (%s)\n' "$target" "$mode" >"$staging/app.so"
  copy "$staging/app.so" "$build/windows/app.so"
fi
