#!/usr/bin/env bash
# Runs CTest under a private Wine set-up in build/ (or $ORVIK_BUILD_DIR), in parallel unless a
# -j among the arguments says otherwise. Two passes, each given all the arguments: the ordinary
# tests on a one-monitor desktop, then the tests labelled two_monitors on a desktop with two
# monitors (scripts/wine-env.sh). A pass whose selection is empty sets up nothing, unless both are.
# Exits non-zero if either pass fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVIK_BUILD_DIR:-$root/build}
source "$root/scripts/wine-env.sh"
trap wine_env_down EXIT
trap 'exit 130' INT TERM
cd "$build"

# Whether CTest, given these arguments, selects any test.
selects_tests() {
  ctest -N "$@" | grep '^Total Tests: [1-9]' >/dev/null
}

# Parallel by default: much of a GUI test's time is spent waiting on the Wine server and on
# other processes. Tests that share a desktop resource say so to CTest (tests/CMakeLists.txt).
# A -j given by the caller comes later and wins. CTest ANDs repeated -L options, so a caller's -L
# narrows each pass; it ANDs repeated -LE options too, so a caller's -LE of another label would
# let tests that need two monitors into the first pass (where they fail, not pass unseen).
run_pass() {
  local log
  log=$(mktemp)
  local status=0
  ctest --output-on-failure --timeout 600 -j "${ORVIK_TEST_JOBS:-$(($(nproc) * 2))}" "$@" |
    tee "$log" || status=1
  # "N% tests passed, F tests failed out of T", added up over both passes for the last line.
  local counts
  counts=$(sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\1 \2/p' "$log")
  rm -f "$log"
  if [ -n "$counts" ]; then
    read -r failed total <<<"$counts"
    total_failed=$((total_failed + failed))
    total_passed=$((total_passed + total - failed))
  fi
  return $status
}
total_passed=0
total_failed=0

two_monitor_tests=0
selects_tests -L two_monitors "$@" && two_monitor_tests=1
status=0
if [ $two_monitor_tests = 0 ] || selects_tests -LE two_monitors "$@"; then
  wine_env_up "$build"
  run_pass -LE two_monitors "$@" || status=1
  wine_env_down
fi
if [ $two_monitor_tests = 1 ]; then
  echo "ctest-wine: the tests that need two monitors" >&2
  wine_env_up "$build" two-monitors
  run_pass -L two_monitors "$@" || status=1
fi
echo "tests: $total_passed passed, $total_failed failed"
exit $status
