#!/usr/bin/env bash
# The interactive console as a person meets it, in a terminal (tmux): Tab completes a method, the
# reply is printed, a link handed over while a line is being typed is printed above it and the
# line is drawn again, Ctrl-C drops the line, the history is kept, and quit closes Orvik.
# Needs the Wine set-up that scripts/ctest-wine.sh exports (WINEPREFIX, DISPLAY).
# Usage: console_terminal_test.sh CONSOLE BUNDLE_DIR
set -u
console=$1 bundle=$2
source "$(dirname "$0")/checks.sh"
require_wine_set_up
work=$(mktemp -d)
socket=$work/tmux
cleanup() {
  tmux -S "$socket" kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

screen() { tmux -S "$socket" capture-pane -p -t console; }
keys() { tmux -S "$socket" send-keys -t console "$@"; }
# Waits up to 60 s for a line of the screen that matches the extended regular expression.
shows() {
  local deadline=$((SECONDS + 60))
  until screen | grep -qE -- "$1"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}
last_line() { screen | grep -v '^$' | tail -n 1; }

tmux -S "$socket" new-session -d -s console -x 150 -y 50 \
  "ORVIK_CONSOLE_HISTORY=$work/history '$console' --bundle '$bundle' --show; \
   echo \$? >'$work/status'; sleep 600"

check "the console starts Orvik and prompts" shows '^orvik> ?$'
check "the main window is shown" shows '^the kit showed the main window$'

keys 'call lark_pane_chart getPl' Tab
check "Tab completes the method" shows '^orvik> call lark_pane_chart getPlatformVersion ?$'
keys Enter
check "the reply is printed" shows '^success: "Windows 10\+"$'

keys 'call lark_pane/sys' Tab
check "Tab completes the channel" shows '^orvik> call lark_pane/system_keep_alive ?$'
keys 'isKee' Tab
check "Tab completes a method of that channel" \
  shows '^orvik> call lark_pane/system_keep_alive isKeepAliveActive ?$'
keys C-c
check "Ctrl-C drops the line" shows '^orvik> ?$'

keys 'windows'
(cd "$bundle" && wine Orvik.exe 'orvik://typed?x=1' >/dev/null 2>&1)
check "a link handed over meanwhile is printed as it arrives" \
  shows '^<- orvik/deep_link openUrl "orvik://typed\?x=1"$'
check "the line being typed is drawn again below it" [ "$(last_line)" = 'orvik> windows' ]
keys Enter
check "the windows are listed" shows '^view 0  0x[0-9a-f]+ "Orvik" \(FLUTTER_RUNNER_WIN32_WINDOW\)'

keys 'quit' Enter
check "quit closes Orvik" shows '^Orvik exited with code 0$'
deadline=$((SECONDS + 30))
until [ -s "$work/status" ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
check "the console exits with 0" [ "$(cat "$work/status" 2>/dev/null)" = 0 ]
# Completion left a space after the method.
check "the history is kept" grep -qx 'call lark_pane_chart getPlatformVersion *' "$work/history"

if [ "$failed" != 0 ]; then
  echo "--- the terminal:"
  screen
fi
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
