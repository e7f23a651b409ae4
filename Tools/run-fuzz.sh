#!/usr/bin/env bash
# Runs every fuzz target over its seed corpus, then fuzzes each for a short while.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-10}
shopt -s nullglob
for target in "$build"/bin/fuzz_*; do
  name=${target##*/fuzz_}
  corpus=Tests/Fuzz/corpus/$name
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "== $name: seed corpus"
  "$target" -runs=0 "$work"
  echo "== $name: ${seconds}s of fuzzing"
  "$target" -max_total_time="$seconds" -rss_limit_mb=4096 "$work"
  rm -rf "$work"
done
