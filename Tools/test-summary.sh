#!/usr/bin/env bash
# Prints a ctest log's result line and, for each failed test (at most five; skipped and
# disabled ones are not failures), its name and the first lines of its output that say what failed.
# Usage: test-summary.sh TREE LOG
set -uo pipefail
tree=$1
log=$2
result=$(grep -E '^[0-9]+% tests passed' "$log" | tail -1)
echo "$tree: ${result:-no result line (the run stopped early)}"
awk '
  /Test +#[0-9]+: / {
    inFailed = ($0 ~ /\*\*\*|Failed|Not Run/) && $0 !~ /Passed|Skipped|Disabled/
    if (inFailed) {
      failed++
      shown = 0
      if (failed <= 5) { sub(/^ *[0-9]+\/[0-9]+ /, ""); gsub(/ \.\.\.+/, " "); print "  FAILED " $0 }
    }
    next
  }
  inFailed && failed <= 5 && shown < 4 &&
      /Failure|[Ee]rror|Expected|Which is|Value of|Actual|timed out|deadline|Sanitizer|runtime error/ {
    print "    " substr($0, 1, 200)
    shown++
  }
  END { if (failed > 5) print "  ... and " failed - 5 " more failed tests" }
' "$log"
