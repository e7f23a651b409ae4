#!/usr/bin/env bash
# Renders the sound sources (sox recipes, espeak-ng lines, note lists) and encodes them into
# the disc's sound bank and stream archive. Reproducible: sox runs with -R (fixed random
# seed) and -D (no dither), and nothing carries a time stamp.
#   Tools/build-audio.sh BIN_DIR SOURCES_DIR DISC_STAGE_DIR
set -euo pipefail
bin=$1
src=$2
out=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fmt=(-r 32000 -c 1 -b 16)
# Encoded sounds are kept by the hash of their source and of the encoder, beside the tools.
cache="$bin/../audio-cache"
mkdir -p "$cache"
encoder=$(sha256sum "$bin/dspadpcm" | cut -c1-64)
# cached KEY_FILE OUT: copies a kept result to OUT; false when there is none.
cached() {
  key=$( (echo "$encoder"; cat "$1") | sha256sum | cut -c1-64)
  [ -f "$cache/$key" ] && cp "$cache/$key" "$2"
}
# Builds of several discs at once share the cache: a result goes in whole, by a rename.
keep() {
  local part
  part=$(mktemp "$cache/.part.XXXXXX")
  cp "$1" "$part"
  mv -f "$part" "$cache/$key"
}
mkdir -p "$work/sfx" "$work/streams/voice/dsp" "$out/Audio/sfx" "$out/Audio/Streams"

# sox_recipe RECIPE OUT [loop]: renders a sox recipe and encodes it, looped over the whole
# recording when asked.
sox_recipe() {
  local name effects
  name=$(basename "$1" .sox)
  # With no effects sox's null input never ends: a recipe that is missing (a glob that matched
  # nothing) or empty stops the build instead of filling the disk.
  effects=$(cat "$1")
  if [ -z "$effects" ]; then
    echo "build-audio: the recipe $1 is empty" >&2
    exit 1
  fi
  cached "$1" "$2" && return 0
  # shellcheck disable=SC2086
  sox -R -D -n "${fmt[@]}" "$work/$name.wav" $effects
  local loop=()
  if [ "${3:-}" = loop ]; then
    loop=(--loop 0 $(($(soxi -s "$work/$name.wav") - 1)))
  fi
  "$bin/dspadpcm" "$work/$name.wav" "$2" "${loop[@]}"
  keep "$2"
}
for recipe in "$src"/sfx/*.sox; do
  sox_recipe "$recipe" "$work/sfx/$(basename "$recipe" .sox).vag"
done
# Crowds loop over the whole recording.
for recipe in "$src"/crowd/*.sox; do
  sox_recipe "$recipe" "$work/sfx/$(basename "$recipe" .sox).vag" loop
done
# The characters' lines (voice/, which also get mouth tracks) and the commentators' lines
# (commentary/, heard only): both stream from voice/dsp, each in its prefix's voice
# (voice/voices.txt).
for line in "$src"/voice/*.say "$src"/commentary/*.say; do
  name=$(basename "$line" .say)
  prefix=
  case $name in *_*) prefix=${name%%_*} ;; esac
  voice=$(awk -v prefix="$prefix" '$1 == prefix && $1 !~ /^#/ { print $2 }' "$src/voice/voices.txt")
  voice=${voice:-en}
  # The voice is part of what is kept.
  printf '%s\n' "$voice" | cat - "$line" > "$work/$name.key"
  cached "$work/$name.key" "$work/streams/voice/dsp/$name.dsp" && continue
  espeak-ng -v "$voice" -s 150 -w "$work/$name-raw.wav" "$(cat "$line")"
  sox -R -D "$work/$name-raw.wav" "${fmt[@]}" "$work/$name.wav"
  "$bin/dspadpcm" "$work/$name.wav" "$work/streams/voice/dsp/$name.dsp"
  keep "$work/streams/voice/dsp/$name.dsp"
done
# A note list: a bar a line, its length in seconds and the notes sounding together.
for notes in "$src"/music/*.notes; do
  name=$(basename "$notes" .notes)
  cached "$notes" "$work/streams/$name.dsp" && continue
  bars=()
  i=0
  while read -r length rest; do
    case "$length" in ''|'#'*) continue ;; esac
    tones=()
    for note in $rest; do tones+=(pluck "$note"); done
    # shellcheck disable=SC2206
    noteList=($rest)
    bar="$work/$name-$(printf %03d $i).wav"
    sox -R -D -n -r 32000 -c ${#noteList[@]} -b 16 "$bar" synth "$length" "${tones[@]}" remix - gain -8 \
      fade q 0.01 "$length" 0.3
    bars+=("$bar")
    i=$((i + 1))
  done < "$notes"
  sox -R -D "${bars[@]}" "$work/$name.wav"
  "$bin/dspadpcm" "$work/$name.wav" "$work/streams/$name.dsp"
  keep "$work/streams/$name.dsp"
done
for recipe in "$src"/streams/*.sox; do
  sox_recipe "$recipe" "$work/streams/$(basename "$recipe" .sox).dsp"
done
"$bin/pakpacker" --store .vag "$out/Audio/sfx/SFX_WII.PAK" "$work/sfx"
"$bin/pakpacker" --store .dsp "$out/Audio/Streams/STREAM_WII.PAK" "$work/streams"
