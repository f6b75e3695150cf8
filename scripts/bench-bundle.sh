#!/usr/bin/env bash
# What the bundle costs, in one run: the size of each shipped module and of the whole bundle;
# start-up of Orvik.exe (window shown, loop running) and its resident and private memory beside a
# bare Win32 window program started the same way; Orvik's start-up step by step; the hand-off
# beside a minimal sender. Builds first. Prints figures and the targets; nothing fails on them.
# Start-up figures are medians but still follow the machine's load, printed first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build-paths.sh"
"$root/scripts/build.sh" >/dev/null

echo "load average (1, 5, 15 min): $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
kb() { awk -v bytes="$1" 'BEGIN { printf "%.1f", bytes / 1000 }'; }
runtime=" libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll "
echo "the shipped bundle ($bundle):"
largest_ours=0
while read -r size name; do
  kind=ours
  if [[ $runtime == *" $name "* ]]; then
    kind=runtime
  elif [ "$size" -gt "$largest_ours" ]; then
    largest_ours=$size
  fi
  printf '  %-44s %8s kB  %s\n' "$name" "$(kb "$size")" "$kind"
done < <(cd "$bundle" && find . -maxdepth 1 -type f -printf '%s %f\n' | sort -k2)
total=$(du -sb "$bundle" --apparent-size | cut -f1)
data=$(du -sb "$bundle/data" --apparent-size | cut -f1)
printf '  %-44s %8s kB\n' "data/" "$(kb "$data")"
printf '  %-44s %8s kB  (target: at most 4000 kB)\n' "whole bundle" \
  "$(kb "$total")"
printf '  %-44s %8s kB  (target: a few hundred kB, taken as 400 kB)\n' \
  "largest module we build" "$(kb "$largest_ours")"

ORVIK_BUILD_DIR=$build "$root/scripts/run-bench.sh" startup_bench hand_off_bench
