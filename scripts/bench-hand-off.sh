#!/usr/bin/env bash
# Times a hand-off to a running copy under Wine with a persistent server: a second Orvik.exe
# against a minimal sender. Builds the benchmark first. Prints figures; nothing fails on them.
exec "$(dirname "$0")/run-bench.sh" hand_off_bench
