#!/usr/bin/env bash
# The console end to end against Orvik.exe under Wine: the sample script (every host channel, a
# secondary window, a hand-off, each checked with expect) passes; scripts whose expect does not
# hold, whose command is malformed or whose message never comes fail, naming the line, and still
# close Orvik. Needs the Wine set-up that scripts/ctest-wine.sh exports (WINEPREFIX, DISPLAY).
# Usage: console_script_test.sh CONSOLE BUNDLE_DIR SAMPLE_SCRIPT
set -u
console=$1 bundle=$2 sample=$3
source "$(dirname "$0")/checks.sh"
require_wine_set_up
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printed() { grep -qxF -- "$2" "$work/$1.out"; }
count() { grep -cxF -- "$2" "$work/$1.out"; }

# run NAME [OPTIONS...] < SCRIPT: the console's output goes to NAME.out, its status to NAME.status.
run() {
  local name=$1
  shift
  "$console" --bundle "$bundle" --script - "$@" >"$work/$name.out" 2>&1
  echo $? >"$work/$name.status"
  echo "--- $name:"
  cat "$work/$name.out"
}
status() { cat "$work/$1.status"; }

run sample <"$sample"
check "the sample script passes" [ "$(status sample)" = 0 ]
for line in \
  'success: "Windows 10+"' \
  '<- lark_pane/system_keep_alive systemWillSleep null' \
  '<- orvik/deep_link openUrl "orvik://open?id=7"' \
  'error: code "UNAVAILABLE", message "Target window is unavailable.", details null' \
  'not implemented' \
  'the second Orvik.exe exited with code 0' \
  'Orvik exited with code 0'; do
  check "the sample script printed '$line'" printed sample "$line"
done
expects=$(grep -c '^expect ' "$sample")
check "every expect of the sample script held ($expects)" [ "$(count sample ok)" = "$expects" ]
for channel in lark_pane/window_control lark_pane/system_keep_alive lark_pane_chart \
  bitsdojo/window; do
  check "the sample script calls $channel" grep -qE "^(call|send) $channel " "$sample"
done

run wrong <<'SCRIPT'
call lark_pane_chart getPlatformVersion
expect success "Windows 7"
call lark_pane_chart getPlatformVersion
SCRIPT
check "a wrong expect fails the script" [ "$(status wrong)" = 1 ]
check "a wrong expect says what came" printed wrong \
  'failed: expected success: "Windows 7"; got success: "Windows 10+"'
check "a wrong expect names its line" printed wrong '<stdin>:2: this command failed'
check "nothing runs after a failure" [ "$(count wrong '> call lark_pane_chart getPlatformVersion')" = 1 ]
check "a failed script still closes Orvik" printed wrong 'Orvik exited with code 0'

run malformed <<'SCRIPT'
show
call lark_pane_chart
SCRIPT
check "a malformed command fails the script" [ "$(status malformed)" = 1 ]
check "a malformed command names its line" printed malformed '<stdin>:2: the method is missing'

run exit <<'SCRIPT'
show
exit-requests ask
call lark_pane/window_control closeCurrentWindow
answer cancel
expect window 0 visible true
call lark_pane/window_control closeCurrentWindow
answer exit
SCRIPT
check "a script that answers exit requests passes" [ "$(status exit)" = 0 ]
check "each close asked the Dart side" \
  [ "$(count exit 'Orvik asks whether it may exit: answer exit|cancel')" = 2 ]
check "a refused close leaves Orvik running" printed exit 'answered the exit request cancel'
check "an agreed close ends Orvik" printed exit 'Orvik exited with code 0'

run together <<'SCRIPT'
show
send lark_pane/window_control maximizeCurrentWindow
send lark_pane/window_control unmaximizeCurrentWindow
call lark_pane/window_control isCurrentWindowMaximized
expect success false
SCRIPT
check "calls sent without waiting pass" [ "$(status together)" = 0 ]
check "a call sent without waiting says so" [ "$(count together sent)" = 2 ]
check "its reply is printed when it comes" printed together \
  'reply to send lark_pane/window_control maximizeCurrentWindow: success: null'

run silent --timeout 1 <<'SCRIPT'
expect message orvik/deep_link openUrl "orvik://never"
SCRIPT
check "a message that never comes fails the script" [ "$(status silent)" = 1 ]
check "a message that never comes is reported" printed silent \
  'failed: no message from the host came in time'

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
