#!/usr/bin/env bash
# What scripts/run-test-program makes of a test program's end, checked on a program that ends in
# each way (ending_program.cc), run under Wine through the real launcher.
# Usage: test_runner_test.sh RUN_TEST_PROGRAM LAUNCHER ENDING_PROGRAM
set -u
runner=$1 launcher=$2 program=$3

checks=0 failures=0
# expect HOW STATUS PATTERN: the runner, given the program ending as HOW, exits with STATUS and
# prints a line matching PATTERN (or, when PATTERN is "no-died-line", no "[  DIED    ]" line).
expect() {
  local how=$1 status=$2 pattern=$3 output actual
  # The program's own lines end in CR LF.
  output=$(set -o pipefail; "$runner" "$launcher" "$program" "$how" 2>&1 | tr -d '\r')
  actual=$?
  checks=$((checks + 1))
  if [ "$actual" != "$status" ]; then
    echo "FAIL $how: the runner exited with $actual, not $status"
    failures=$((failures + 1))
  fi
  if [ "$pattern" = no-died-line ]; then
    if grep -q '^\[  DIED    \]' <<<"$output"; then
      echo "FAIL $how: a died line for a program that gave its verdict"
      failures=$((failures + 1))
    fi
  elif ! grep -Eq "$pattern" <<<"$output"; then
    echo "FAIL $how: no line matching $pattern in:"
    sed 's/^/    /' <<<"$output"
    failures=$((failures + 1))
  fi
}

desk="on the ${ORVIK_TEST_BED:-unknown} desktop"
expect pass 0 no-died-line
expect fail 1 no-died-line
expect access-violation 1 "^\[  DIED    \] ending_program ended without GoogleTest's verdict: exit code 0xC0000005 \(an access violation\), $desk, [0-9]+ s after its start; the last test it started: EndingProgram.Ends$"
expect abort 1 "^\[  DIED    \] ending_program ended without GoogleTest's verdict: exit code 0x00000003 \(abort\(\) called\)"
expect silent-exit 1 "^\[  DIED    \] ending_program ended without GoogleTest's verdict: exit code 0x00000000,"
expect crash-after-pass 1 "^\[  DIED    \] ending_program exited with code 0xC0000005 \(an access violation\) after its tests passed"
# What the program printed up to its end stays in the output, above the closing line.
expect access-violation 1 "^\[ RUN      \] EndingProgram.Ends$"

echo "$checks checks, $failures failed"
if [ $failures -eq 0 ]; then
  echo "[  PASSED  ] $checks checks."
else
  echo "[  FAILED  ] $failures checks."
  exit 1
fi
