# Sourced by run.sh and test.sh. `wine_env_up BUILD_DIR [user-display]` prepares a private Wine
# set-up and exports it: its own Xvfb (unless the user's display is asked for and DISPLAY is set),
# a prefix copied from a template made once under BUILD_DIR, and a persistent wineserver.
# `wine_env_down` tears down only what wine_env_up started.

_wine_env_xvfb_pid=""
_wine_env_prefix=""

wine_env_up() {
  local build mode=${2:-}
  build=$(mkdir -p "$1" && cd "$1" && pwd)
  export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  if [ "$mode" != user-display ] || [ -z "${DISPLAY:-}" ]; then
    _wine_env_start_xvfb || return 1
  fi
  local template=$build/wine-template
  if [ ! -f "$template/.orvik-ready" ]; then
    _wine_env_make_template "$template" || return 1
  fi
  _wine_env_prefix=$(mktemp -d "${TMPDIR:-/tmp}/orvik-wine.XXXXXX")
  cp -a "$template/." "$_wine_env_prefix/"
  export WINEPREFIX=$_wine_env_prefix
  wineserver -p
  # The first program in a prefix starts Wine's background services, which would otherwise
  # inherit (and hold open) the output pipes of whatever runs first, such as CTest's.
  wine cmd /c exit 0 </dev/null >/dev/null 2>&1
}

wine_env_down() {
  if [ -n "$_wine_env_prefix" ]; then
    WINEPREFIX=$_wine_env_prefix wineserver -k 2>/dev/null || true
    WINEPREFIX=$_wine_env_prefix wineserver -w 2>/dev/null || true
    rm -rf "$_wine_env_prefix"
    _wine_env_prefix=""
  fi
  if [ -n "$_wine_env_xvfb_pid" ]; then
    kill "$_wine_env_xvfb_pid" 2>/dev/null || true
    wait "$_wine_env_xvfb_pid" 2>/dev/null || true
    _wine_env_xvfb_pid=""
  fi
}

_wine_env_start_xvfb() {
  local fd_file
  fd_file=$(mktemp)
  # Xvfb picks a free display number and writes it to the descriptor: never a fixed number.
  Xvfb -displayfd 3 -screen 0 "${ORVIK_SCREEN:-1920x1080x24}" -nolisten tcp 3>"$fd_file" \
    >/dev/null 2>&1 &
  _wine_env_xvfb_pid=$!
  local deadline=$((SECONDS + 30))
  while [ ! -s "$fd_file" ]; do
    if [ $SECONDS -ge $deadline ] || ! kill -0 "$_wine_env_xvfb_pid" 2>/dev/null; then
      echo "wine-env: Xvfb did not start" >&2
      rm -f "$fd_file"
      return 1
    fi
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$fd_file")"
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
