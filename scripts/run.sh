#!/usr/bin/env bash
# Installs what is missing, builds Orvik and runs it under Wine with its data folder beside it.
# On the user's display when DISPLAY is set; otherwise on a private Xvfb, where a screenshot is
# saved once the window is shown. Ctrl-C stops it cleanly.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVIK_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --target Orvik

private_display=1
[ -n "${DISPLAY:-}" ] && private_display=0

source "$root/scripts/wine-env.sh"
orvik_pid=""
stop() {
  [ -n "$orvik_pid" ] && kill "$orvik_pid" 2>/dev/null || true
  wine_env_down
}
trap stop EXIT
trap 'exit 130' INT TERM
wine_env_up "$build" user-display

cd "$build/bundle"
wine Orvik.exe "$@" &
orvik_pid=$!
echo "Orvik is running (pid $orvik_pid) on display $DISPLAY; Ctrl-C stops it." >&2

if [ "$private_display" = 1 ]; then
  deadline=$((SECONDS + 60))
  until xwininfo -name Orvik 2>/dev/null | grep -q IsViewable; do
    if [ $SECONDS -ge $deadline ] || ! kill -0 "$orvik_pid" 2>/dev/null; then
      echo "Orvik did not show its window." >&2
      exit 1
    fi
    sleep 0.2
  done
  shot="$build/orvik-screenshot.png"
  import -window root "$shot"
  echo "Screenshot of the shown window: $shot"
fi

set +e
wait "$orvik_pid"
status=$?
orvik_pid=""
exit $status
