#!/usr/bin/env bash
# Runs CTest under a private Wine set-up on the build scripts/build.sh made (its CMake folder, the
# Release configuration; scripts/build-paths.sh), in parallel unless a
# -j among the arguments says otherwise. Passes, each given all the arguments and each on a
# desktop of its own (scripts/wine-env.sh): the ordinary tests on a plain one-monitor desktop;
# the tests labelled two_monitors on a desktop with two monitors; the tests labelled taskbar again
# with a taskbar at the bottom, at the top and on the left; the tests labelled high_dpi again at
# 144 DPI; those labelled separate_ui_thread again against the 2024 release's engine; those
# labelled main_channel (what only Flutter's main channel has) alone. A pass whose selection is
# empty sets up nothing, unless all are.
# Each pass keeps its CTest log (every test's whole output) in test-logs/PASS.log under the build
# folder (build/ or $ORVIK_BUILD_DIR); the run ends with the list of failing tests, each with its
# pass.
# Exits non-zero if any pass fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build-paths.sh"
source "$root/scripts/wine-env.sh"
trap wine_env_down EXIT
trap 'exit 130' INT TERM
cd "$cmake_build"

# Whether CTest, given these arguments, selects any test.
selects_tests() {
  ctest -C Release -N "$@" | grep '^Total Tests: [1-9]' >/dev/null
}

# Parallel by default: much of a GUI test's time is spent waiting on the Wine server and on
# other processes. Tests that share a desktop resource say so to CTest (tests/CMakeLists.txt).
# A -j given by the caller comes later and wins. CTest ANDs repeated -L options, so a caller's -L
# narrows each pass; it ANDs repeated -LE options too, so a caller's -LE of another label would
# let tests that need two monitors into the first pass (where they fail, not pass unseen).
# run_pass NAME CTEST_ARGS...
run_pass() {
  local name=$1 log
  shift
  log=$(mktemp)
  local status=0
  rm -f Testing/Temporary/LastTest.log
  ctest -C Release --output-on-failure --timeout 600 -j "${ORVIK_TEST_JOBS:-$(($(nproc) * 2))}" "$@" |
    tee "$log" || status=1
  [ -f Testing/Temporary/LastTest.log ] && cp Testing/Temporary/LastTest.log "$logs/$name.log"
  # "N% tests passed, F tests failed out of T", added up over all passes for the last line.
  local counts
  counts=$(sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\1 \2/p' "$log")
  if [ -n "$counts" ]; then
    read -r failed total <<<"$counts"
    total_failed=$((total_failed + failed))
    total_passed=$((total_passed + total - failed))
  fi
  # CTest lists them as "  12 - name (Failed)"; a program that died said how.
  local line
  while read -r line; do
    failures+=("$line, on the $name desktop")
  done < <(sed -n '/^The following tests FAILED:/,$s/^[[:space:]]*[0-9]* - //p' "$log")
  while read -r line; do
    deaths+=("$line")
  done < <(grep -a '^\[  DIED    \]' "$log" || true)
  [ -n "$counts" ] || [ $status = 0 ] || failures+=("the $name pass did not run to its end")
  rm -f "$log"
  return $status
}
logs=$build/test-logs
rm -rf "$logs"
mkdir -p "$logs"
failures=()
deaths=()
total_passed=0
total_failed=0

# The passes after the first: the pass's name, the desktop (a wine_env_up mode, or "plain"), the
# label that selects its tests, and what the pass sets in their environment, if anything. The
# 2024 release's engine gives the Dart side a thread of its own.
extra_passes=(
  "two-monitors two-monitors two_monitors"
  "taskbar-bottom taskbar-bottom taskbar"
  "taskbar-top taskbar-top taskbar"
  "taskbar-left taskbar-left taskbar"
  "dpi-144 dpi-144 high_dpi"
  "release-2024 plain separate_ui_thread FLUTTER_STANDIN_RELEASE=2024"
  "main-channel plain main_channel"
)
declare -A label_selected=()
any_extra=0
for label in two_monitors taskbar high_dpi separate_ui_thread main_channel; do
  label_selected[$label]=0
  if selects_tests -L "$label" "$@"; then
    label_selected[$label]=1
    any_extra=1
  fi
done
# Each pass's desktop lives as long as the pass, as a session's does (scripts/wine-env.sh).
holder=$tests_bin/desktop_holder.exe
status=0
# The plain pass leaves out what needs two monitors and what only Flutter's main channel has.
plain_excludes='two_monitors|main_channel'
if [ $any_extra = 0 ] || selects_tests -LE "$plain_excludes" "$@"; then
  wine_env_up "$build"
  wine_env_hold_desktop "$holder"
  run_pass plain -LE "$plain_excludes" "$@" || status=1
  wine_env_down
fi
for pass in "${extra_passes[@]}"; do
  read -r name mode label setting <<<"$pass"
  [ "${label_selected[$label]}" = 1 ] || continue
  echo "ctest-wine: the tests labelled $label on the $mode desktop${setting:+ with $setting}" >&2
  if [ "$mode" = plain ]; then wine_env_up "$build"; else wine_env_up "$build" "$mode"; fi
  wine_env_hold_desktop "$holder"
  [ -z "$setting" ] || export "${setting?}"
  run_pass "$name" -L "$label" "$@" || status=1
  [ -z "$setting" ] || unset "${setting%%=*}"
  wine_env_down
done
if [ ${#failures[@]} -gt 0 ]; then
  echo "Failing tests, by pass (each pass's whole log is in $logs):"
  printf '  %s\n' "${failures[@]}"
  [ ${#deaths[@]} -eq 0 ] || printf '  %s\n' "${deaths[@]}"
fi
echo "tests: $total_passed passed, $total_failed failed"
exit $status
