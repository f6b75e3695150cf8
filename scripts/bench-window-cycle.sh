#!/usr/bin/env bash
# Runs window cycles in one process under Wine and prints the sizes of the window-control maps
# and the process's objects. Builds the benchmark first. Prints figures; nothing fails on them.
exec "$(dirname "$0")/run-bench.sh" window_cycle_bench
