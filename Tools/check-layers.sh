#!/usr/bin/env bash
# Fails when a file of a lower layer includes a header of a higher one.
# Layers, lowest first: console (Console/), engine (Engine2/Code), networking (Network2/Code),
# shell (Shell/Code), poker engine (Game/Code/AI), game (the rest of Game/Code).
# Includes resolve as the compiler finds them: beside the file, then from the repository's
# root, Engine2/Code and Network2/Code.
# Tools/layer-exceptions.txt lists the upward includes still waiting to be removed ("FILE
# HEADER" a line); one that no longer occurs must leave the list too.
# usage: check-layers.sh [REPOSITORY]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

roots=(Console Engine2/Code Network2/Code Shell/Code Game/Code)
layers=(console engine networking shell "poker engine" game)

# Sets layer to the layer of a repository path, or to nothing outside the layers.
layer_of() {
  case "$1" in
    Console/*) layer=0 ;;
    Engine2/Code/*) layer=1 ;;
    Network2/Code/*) layer=2 ;;
    Shell/Code/*) layer=3 ;;
    Game/Code/AI/*) layer=4 ;;
    Game/Code/*) layer=5 ;;
    *) layer= ;;
  esac
}

declare -A exists
while IFS= read -r path; do
  exists[$path]=1
done < <(find "${roots[@]}" -type f \( -name '*.h' -o -name '*.cpp' \))

declare -A excepted
while read -r file header; do
  [[ -z $file || $file == \#* ]] || excepted["$file $header"]=1
done < Tools/layer-exceptions.txt

status=0
while IFS=: read -r file line text; do
  header=${text#*\"}
  header=${header%%\"*}
  target=
  for candidate in "${file%/*}/$header" "$header" "Engine2/Code/$header" "Network2/Code/$header"; do
    if [[ -n ${exists[$candidate]:-} ]]; then
      target=$candidate
      break
    fi
  done
  [[ -n $target ]] || continue
  layer_of "$file"
  from=$layer
  layer_of "$target"
  if [[ $layer -gt $from && -n ${excepted["$file $header"]:-} ]]; then
    unset 'excepted["$file $header"]'
  elif [[ $layer -gt $from ]]; then
    echo "$file:$line: the ${layers[$from]} layer includes \"$header\" of the ${layers[$layer]} layer" >&2
    status=1
  fi
done < <(grep -rHn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${roots[@]}")
for stale in "${!excepted[@]}"; do
  echo "Tools/layer-exceptions.txt: \"$stale\" no longer occurs: remove the line" >&2
  status=1
done
exit $status
