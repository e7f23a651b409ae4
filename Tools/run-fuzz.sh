#!/usr/bin/env bash
# Runs every fuzz target over its seed corpus, then fuzzes each for a short while; FUZZ_JOBS
# targets (one per core unless told) run at once. A target's output is shown only when it fails.
set -euo pipefail
build=${1:-build-fuzz}
export FUZZ_SECONDS=${FUZZ_SECONDS:-10}
jobs=${FUZZ_JOBS:-$(nproc)}
export results
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

# Fuzzes one target; its report goes to a file of its own, so reports do not interleave.
fuzz_one() {
  local target=$1 name=${1##*/fuzz_}
  local corpus=Tests/Fuzz/corpus/$name work log
  work=$(mktemp -d)
  log=$(mktemp)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  local status=0
  if "$target" -runs=0 "$work" > "$log" 2>&1 &&
     "$target" -max_total_time="$FUZZ_SECONDS" -rss_limit_mb=4096 "$work" >> "$log" 2>&1; then
    echo "fuzz $name: $(grep -E '^Done' "$log" | tail -1)" > "$results/$name"
  else
    { echo "fuzz $name: FAILED"; tail -60 "$log"; } > "$results/$name"
    status=1
  fi
  rm -rf "$work" "$log"
  return $status
}
export -f fuzz_one

shopt -s nullglob
targets=("$build"/bin/fuzz_*)
status=0
if [ ${#targets[@]} -gt 0 ]; then
  printf '%s\0' "${targets[@]}" | xargs -0 -n 1 -P "$jobs" bash -c 'fuzz_one "$1"' fuzz_one || status=1
fi
for target in "${targets[@]}"; do
  cat "$results/${target##*/fuzz_}" 2>/dev/null || { echo "fuzz ${target##*/fuzz_}: did not run"; status=1; }
done
exit $status
