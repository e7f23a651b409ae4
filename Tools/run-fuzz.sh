#!/usr/bin/env bash
# Runs every fuzz target over its seed corpus, then fuzzes each for a short while.
# A target's output is shown only when it fails.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-10}
shopt -s nullglob
status=0
for target in "$build"/bin/fuzz_*; do
  name=${target##*/fuzz_}
  corpus=Tests/Fuzz/corpus/$name
  work=$(mktemp -d)
  log=$(mktemp)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  if "$target" -runs=0 "$work" > "$log" 2>&1 &&
     "$target" -max_total_time="$seconds" -rss_limit_mb=4096 "$work" >> "$log" 2>&1; then
    echo "fuzz $name: $(grep -E '^Done' "$log" | tail -1)"
  else
    echo "fuzz $name: FAILED"
    tail -60 "$log"
    status=1
  fi
  rm -rf "$work" "$log"
done
exit $status
