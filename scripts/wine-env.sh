# Sourced by run.sh and ctest-wine.sh. `wine_env_up BUILD_DIR [MODE]` prepares a private Wine
# set-up and exports it: its own X display, a prefix copied from a template made once under
# BUILD_DIR, and a persistent wineserver. MODE is empty (a private Xvfb), `user-display` (the
# user's display when DISPLAY is set, else a private Xvfb), `two-monitors`, `taskbar-bottom`,
# `taskbar-top`, `taskbar-left` or `dpi-144` (below). The desktops made for tests say which they
# are in ORVIK_TEST_BED (tests/support/test_bed.cc holds what each one looks like).
# `wine_env_down` tears down only what wine_env_up started.
#
# A taskbar: Wine takes the work area from the root window's _NET_WORKAREA (x, y, width, height)
# when its desktop starts, so the property is set before the first Wine program; -noreset keeps
# it when its last client leaves. The private Xvfb has no panel of its own: the work area is all
# there is of a taskbar to Wine.
#
# 144 DPI: the prefix's LogPixels, read by each process Wine starts, on a 2880x1620 screen (a 3K
# display at 150 %), on which the main window's scaled size still fits.
#
# Two monitors: Wine sees a single monitor on Xvfb, Xinerama or not. Here Xephyr runs nested in a
# private Xvfb with two screens side by side joined by Xinerama. The nested server's RandR describes
# only its first screen, so the prefix (a template variant) has UseXRandR=N and Wine takes the
# monitors from Xinerama. What Wine 8 then reports:
# - \\.\DISPLAY1 0,0-1920,1080 (primary) and \\.\DISPLAY2 1920,0-3200,1024; with no taskbar rcWork
#   equals rcMonitor on both, and SPI_GETWORKAREA gives the primary's.
# - Each display lists one mode, the primary's 1920x1080x32 (DISPLAY2 reads its current mode as
#   0x0). ChangeDisplaySettingsExW to that mode, or with no mode, changes nothing but succeeds and
#   sends WM_DISPLAYCHANGE (32 bpp, 1920x1080) to every top-level window; any other size gives
#   DISP_CHANGE_BADMODE.

_wine_env_two_monitor_screens=(1920x1080x24 1280x1024x24)
# The work area each taskbar leaves on the 1920x1080 screen: 48 pixels high, 64 wide on the left.
declare -A _wine_env_work_areas=(
  [taskbar-bottom]=0,0,1920,1032
  [taskbar-top]=0,48,1920,1032
  [taskbar-left]=64,0,1856,1080
)
_wine_env_xvfb_pid=""
_wine_env_xephyr_pid=""
_wine_env_prefix=""
_wine_env_holder_pid=""
_wine_env_mode=""

wine_env_up() {
  local build mode=${2:-}
  build=$(mkdir -p "$1" && cd "$1" && pwd)
  # No debugger for a crashed program: with Wine's winedbg a crash leaves the program hanging,
  # its debugger gone; without one it ends at once with its exception code, as a program without
  # a debugger does on Windows. Wine still prints what the exception was.
  export WINEARCH=win64 WINEDEBUG=${ORVIK_WINEDEBUG:--all}
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
  local template=$build/wine-template
  case $mode in
    two-monitors)
      _wine_env_start_two_monitors || return 1
      template=$build/wine-template-two-monitors
      ;;
    user-display)
      [ -n "${DISPLAY:-}" ] || _wine_env_start_xvfb "${ORVIK_SCREEN:-1920x1080x24}" || return 1
      ;;
    "") _wine_env_start_xvfb "${ORVIK_SCREEN:-1920x1080x24}" || return 1 ;;
    taskbar-bottom | taskbar-top | taskbar-left)
      _wine_env_start_xvfb 1920x1080x24 -noreset || return 1
      xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "${_wine_env_work_areas[$mode]}" ||
        return 1
      ;;
    dpi-144) _wine_env_start_xvfb 2880x1620x24 || return 1 ;;
    *)
      echo "wine-env: unknown mode '$mode'" >&2
      return 1
      ;;
  esac
  if [ ! -f "$build/wine-template/.orvik-ready" ]; then
    _wine_env_make_template "$build/wine-template" || return 1
  fi
  if [ "$mode" = two-monitors ] && [ ! -f "$template/.orvik-ready" ]; then
    _wine_env_make_two_monitor_template "$build/wine-template" "$template" || return 1
  fi
  _wine_env_prefix=$(mktemp -d "${TMPDIR:-/tmp}/orvik-wine.XXXXXX")
  cp -a "$template/." "$_wine_env_prefix/"
  export WINEPREFIX=$_wine_env_prefix
  case $mode in
    two-monitors | taskbar-* | dpi-144) export ORVIK_TEST_BED=$mode ;;
    *) export ORVIK_TEST_BED=plain ;;
  esac
  _wine_env_mode=$mode
  _wine_env_start_server
}

# wine_env_hold_desktop HOLDER_EXE: starts tests/support/desktop_holder.cc's program, a user of
# the desktop that keeps it from closing between the programs of a test pass, and waits until it
# has made a window on a desktop as large as the X screen. Wine gives a program that waits more
# than 10 s for a new desktop (a loaded machine) no display driver, and the server keeps that
# broken desktop for the programs after it (a 1024x768 screen); such a server is ended and started
# again, so that a pass never starts on a broken desktop.
wine_env_hold_desktop() {
  local holder=$1 output attempt screen
  screen=$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*x[0-9]*\) pixels.*/\1/p')
  output=$(mktemp)
  for attempt in 1 2 3; do
    wine "$holder" </dev/null >"$output" 2>&1 &
    _wine_env_holder_pid=$!
    local deadline=$((SECONDS + 120))
    while ! grep -q '^ready' "$output" && kill -0 "$_wine_env_holder_pid" 2>/dev/null &&
      [ $SECONDS -lt $deadline ]; do
      sleep 0.1
    done
    if grep -q "^ready: a $screen desktop" "$output"; then
      rm -f "$output"
      return 0
    fi
    echo "wine-env: no usable desktop for a $screen X screen (attempt $attempt):" \
      "$(tr -d '\r' <"$output")" >&2
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    wait "$_wine_env_holder_pid" 2>/dev/null || true
    _wine_env_holder_pid=""
    _wine_env_start_server
  done
  rm -f "$output"
  return 1
}

wine_env_down() {
  if [ -n "$_wine_env_prefix" ]; then
    WINEPREFIX=$_wine_env_prefix wineserver -k 2>/dev/null || true
    WINEPREFIX=$_wine_env_prefix wineserver -w 2>/dev/null || true
    rm -rf "$_wine_env_prefix"
    _wine_env_prefix=""
  fi
  if [ -n "$_wine_env_holder_pid" ]; then
    wait "$_wine_env_holder_pid" 2>/dev/null || true
    _wine_env_holder_pid=""
  fi
  # The nested server first: it is a client of the outer one.
  local pid
  for pid in "$_wine_env_xephyr_pid" "$_wine_env_xvfb_pid"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  _wine_env_xephyr_pid=""
  _wine_env_xvfb_pid=""
}

# A persistent server for the prefix, with the mode's settings.
_wine_env_start_server() {
  wineserver -p
  if [ "$_wine_env_mode" = dpi-144 ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f \
      </dev/null >/dev/null 2>&1 || return 1
  fi
  # The first program in a prefix starts Wine's background services, which would otherwise
  # inherit (and hold open) the output pipes of whatever runs first, such as CTest's.
  wine cmd /c exit 0 </dev/null >/dev/null 2>&1
}

# _wine_env_start_xvfb SCREEN [XVFB_ARGS...]
_wine_env_start_xvfb() {
  local screen=$1
  shift
  _wine_env_start_x _wine_env_xvfb_pid Xvfb -screen 0 "$screen" "$@" || return 1
  export DISPLAY=$_wine_env_x_display
}

_wine_env_start_two_monitors() {
  # The outer display only has to hold the nested server's windows.
  _wine_env_start_x _wine_env_xvfb_pid Xvfb -screen 0 3200x1080x24 || return 1
  local screens=() size
  for size in "${_wine_env_two_monitor_screens[@]}"; do
    screens+=(-screen "$size")
  done
  # -noreset: the heads are set up once, not again whenever the last client leaves.
  DISPLAY=$_wine_env_x_display _wine_env_start_x _wine_env_xephyr_pid \
    Xephyr "${screens[@]}" +xinerama -noreset || return 1
  export DISPLAY=$_wine_env_x_display
}

# _wine_env_start_x PID_VARIABLE SERVER ARGS...: starts an X server, stores its pid in
# PID_VARIABLE (so that wine_env_down ends it even if it never gets ready) and, once it accepts
# clients, its display in _wine_env_x_display.
_wine_env_start_x() {
  local pid_variable=$1 fd_file pid
  shift
  fd_file=$(mktemp)
  # The server picks a free display number and writes it to the descriptor: never a fixed number.
  "$@" -displayfd 3 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
  pid=$!
  printf -v "$pid_variable" %s "$pid"
  local deadline=$((SECONDS + 30))
  while [ ! -s "$fd_file" ]; do
    if [ $SECONDS -ge $deadline ] || ! kill -0 "$pid" 2>/dev/null; then
      echo "wine-env: $1 did not start" >&2
      rm -f "$fd_file"
      return 1
    fi
    sleep 0.05
  done
  _wine_env_x_display=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
}

_wine_env_make_template() {
  local template=$1
  echo "wine-env: creating the Wine prefix template (once, about 20 s)" >&2
  rm -rf "$template"
  mkdir -p "$template"
  (
    export WINEPREFIX=$template
    wineboot -i >/dev/null 2>&1
    # Without a window manager, "managed" windows lose their maximised geometry.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d win10 /f >/dev/null 2>&1
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
    wineserver -w
  ) || return 1
  touch "$template/.orvik-ready"
}

# The ordinary template with UseXRandR=N. Wine lays out its monitors when its server and desktop
# start (in a running prefix the setting needs a server restart); each copy starts its own.
_wine_env_make_two_monitor_template() {
  local base=$1 template=$2
  echo "wine-env: creating the two-monitor Wine prefix template (once)" >&2
  rm -rf "$template"
  mkdir -p "$template"
  cp -a "$base/." "$template/"
  rm -f "$template/.orvik-ready"
  (
    export WINEPREFIX=$template
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /t REG_SZ /d N /f >/dev/null 2>&1
    wineserver -w
  ) || return 1
  touch "$template/.orvik-ready"
}
