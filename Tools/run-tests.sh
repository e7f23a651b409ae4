#!/usr/bin/env bash
# Runs the tests of the sanitizer and the optimised tree side by side: the sanitizer tree's
# long program runs set the pace, and the optimised tree's tests fill the cores meanwhile.
# Each tree's report is shown whole when both are done, then a short summary of each (its
# result line, and each failed test with its first lines of failure) so the end of the output
# tells what failed; the status fails if either tree does.
# Usage: run-tests.sh JOBS TREE...
set -uo pipefail
jobs=$1
shift
# Every program run rasterises on its own threads: a few each keep the many runs at once from
# waiting on one another's descheduled threads.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=()
for tree in "$@"; do
  (cd "$tree" && ctest --output-on-failure -j "$jobs") > "$logs/${tree//\//_}.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  tree=${*:i+1:1}
  if ! wait "${pids[$i]}"; then
    status=1
  fi
  echo "=== tests of $tree"
  cat "$logs/${tree//\//_}.log"
done
echo "=== summary"
for tree in "$@"; do
  bash "$(dirname "$0")/test-summary.sh" "$tree" "$logs/${tree//\//_}.log"
done
exit $status
