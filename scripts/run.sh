#!/usr/bin/env bash
# Installs what is missing, builds Orvik and runs it under Wine with its data folder beside it.
# On the user's display when DISPLAY is set; otherwise on a private Xvfb.
# With a terminal on standard input, an interactive console (tools/console) drives Orvik in the
# foreground, playing its Flutter side; "quit" closes Orvik. Without one, Orvik runs on its own, a
# screenshot is saved once the window is shown on a private Xvfb, and Ctrl-C stops it cleanly.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build-paths.sh"
"$root/scripts/install-deps.sh"
interactive=0
[ -t 0 ] && interactive=1
"$root/scripts/build.sh"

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

if [ "$interactive" = 1 ]; then
  # Ctrl-C belongs to the console, which drops the line being typed; it starts and ends Orvik.
  trap - INT
  set +e
  "$console_dir/orvik-console" --bundle "$bundle" --show \
    --screenshot "$build/orvik-screenshot.png" -- "$@"
  exit $?
fi

cd "$bundle"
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
