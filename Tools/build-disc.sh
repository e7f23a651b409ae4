#!/usr/bin/env bash
# Builds the sample disc from its sources: every file is copied to the same place on the disc,
# the fonts that fontwriter.txt files name are made beside them, every image recipe
# (*.imagerecipe) makes its pictures (imagetool) and is dropped, every parameter file of
# Models/Sources makes its procedural model (meshgen) or its character, player body, clips, light
# set or imported model (modeltool), every level recipe of Levels/ its level file (modeltool),
# every model file (.vqd) under Models/ or Players/ gets its asset index (.idx) beside it, every table text file (.vqs) is also compiled beside it
# into a binary table file (.vqb), every particle definition of Particles/Sources into its
# particle file (Particles/NAME.prt), the sample movies are written (moviewriter), and every directory named *.PAK becomes the pak archive of
# that name holding what it held.
#   Tools/build-disc.sh [BIN_DIR [DATA_DIR [DISC_DIR]]]   (build/bin, Data, build/disc)
set -euo pipefail
bin=${1:-build/bin}
data=${2:-Data}
disc=${3:-build/disc}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp -R "$data"/. "$stage"/
rm -rf "$stage/Audio/Sources"
rm -rf "$stage/Screens/Sources"
"$bin/screenpictures" "$data/Screens/Sources/ScreenPictures.vqs" "$stage"
"$bin/screenpictures" "$data/Screens/Sources/TablePictures.vqs" "$stage"
"$(dirname "$0")/build-audio.sh" "$bin" "$data/Audio/Sources" "$stage"
# The spoken lines' mouth tracks: their scripts, "Shell/AnimSyncedVoices.vqs" and the lip-sync
# file compiled from them (lipsync, from the synthesiser's phoneme times).
"$bin/lipsync" "$data/Audio/Sources/voice" "$stage"
# Fonts: each line of a fontwriter.txt names a font, its DejaVu face and size; the font's pages
# and description are made beside it.
find "$stage" -type f -name 'fontwriter.txt' -print0 | while IFS= read -r -d '' recipe; do
  grep -v -e '^#' -e '^ *$' "$recipe" | while read -r name face size; do
    "$bin/fontwriter" "/usr/share/fonts/truetype/dejavu/$face" "$size" "$name" "$(dirname "$recipe")"
  done
  rm "$recipe"
done
rm -rf "$stage/Sheets"
# Procedural models: each parameter file of Models/Sources makes its model (meshgen).
rm -rf "$stage/Models/Sources"
for recipe in "$data"/Models/Sources/*.meshgen; do
  "$bin/meshgen" "$recipe" "$stage"
done
# The character, the players' bodies and clips, the light sets and imported models: each recipe
# of Models/Sources (modeltool).
for recipe in "$data"/Models/Sources/*.model; do
  "$bin/modeltool" "$recipe" "$stage"
done
# The levels: each recipe of Levels/*/ makes its level file (modeltool); the recipes and the
# model sources they name stay off the disc.
for recipe in "$data"/Levels/*/*.model; do
  "$bin/modeltool" "$recipe" "$stage"
done
find "$stage/Levels" -type f \( -name '*.model' -o -name '*.obj' \) -delete
for sheet in "$data"/Sheets/*.sheet; do
  "$bin/shellsheet" "$sheet" "$stage/DATA.PAK"
done
find "$stage" -type f -name '*.imagerecipe' -print0 | sort -z | while IFS= read -r -d '' recipe; do
  "$bin/imagetool" --recipe "$recipe" "$stage"
  rm "$recipe"
done
find "$stage" -type f \( -ipath '*/Models/*.vqd' -o -ipath '*/Players/*.vqd' \) -print0 | sort -z | while IFS= read -r -d '' model; do
  "$bin/assetindex" "$model"
done
# Movies (moviewriter), their pictures counting the frames: the intro, 640 x 448 at 30 frames a
# second for 4 s with the stereo 32 kHz sound of a sox recipe, and the menu's loop, 256 x 256 at
# 15 frames a second for 2 s without sound.
mkdir -p "$stage/Movies" "$stage/Shell/Movies"
sox -q -R -D -n -r 32000 -c 2 -b 16 "$stage/intro.wav" synth 4 sine 440 sine 660 tremolo 2 40 vol 0.5
"$bin/moviewriter" "$stage/Movies/Intro.thp" 640 448 30 120 "$stage/intro.wav"
rm "$stage/intro.wav"
"$bin/moviewriter" "$stage/Shell/Movies/MenuLoop.thp" 256 256 15 30
# The intro movies of start-up (after the legal screen): the publisher's and the maker's logos
# and the chip, 640 x 448 at 30 frames a second for 2 s each, with stereo 32 kHz chords.
for movie in "qellogo 392 494" "kyvlogo 330 415" "chip 523 659"; do
  read -r name low high <<< "$movie"
  sox -q -R -D -n -r 32000 -c 2 -b 16 "$stage/$name.wav" synth 2 sine "$low" sine "$high" fade 0 2 0.5 vol 0.5
  "$bin/moviewriter" "$stage/Movies/$name.thp" 640 448 30 60 "$stage/$name.wav"
  rm "$stage/$name.wav"
done
# Particle definitions: each table text of Particles/Sources is compiled into its particle
# file, Particles/NAME.prt; the sources stay off the disc.
for text in "$data"/Particles/Sources/*.vqs; do
  "$bin/tablecompiler" compile "$text" "$stage/Particles/$(basename "${text%.vqs}").prt"
done
rm -rf "$stage/Particles/Sources"
find "$stage" -type f -name '*.vqs' -print0 | while IFS= read -r -d '' text; do
  "$bin/tablecompiler" compile "$text" "${text%.vqs}.vqb"
done
# Innermost archives first, so that an archive inside another is packed as one of its files.
find "$stage" -depth -type d -iname '*.pak' -print0 | while IFS= read -r -d '' dir; do
  "$bin/pakpacker" "$dir.packed" "$dir"
  rm -rf "$dir"
  mv "$dir.packed" "$dir"
done
# The program's symbol map, for call stacks on a development console.
if [ -x "$bin/vorn2" ]; then
  "$bin/symmap" "$bin/vorn2" "$stage/VORN2_wii_f.sym"
fi
rm -rf "$disc"
mkdir -p "$disc"
cp -R "$stage"/. "$disc"/
echo "sample disc: $disc"
