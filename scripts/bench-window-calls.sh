#!/usr/bin/env bash
# Times window calls on the real Orvik.exe under Wine with today's engine and with the 2024
# release's, and prints both with their ratio. Builds the benchmark first. Prints figures;
# nothing fails on them.
exec "$(dirname "$0")/run-bench.sh" window_call_policy_bench
