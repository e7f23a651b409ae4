// From a voice line's phonemes and their start times to its mouth script: each phoneme class
// takes one of nine mouth shapes, timed in frames of 29.97 a second.
#pragma once

#include <string>
#include <vector>

struct SPhonemeTime {
  std::string phoneme;  // the synthesiser's mnemonic; "_" and "_:" are pauses
  int milliseconds;     // its start from the beginning of the line
};

struct SMouthKey {
  int frame;
  std::string shape;  // the mouth-shape animation's name (the rest in its raw id form)
};

// The shape animation names; [0] is the rest. The lip-sync file's shape table keeps its entry 0
// for no shape, so nine names fill it.
const int kMouthShapeNames = 9;
extern const char* const g_aMouthShapeNames[kMouthShapeNames];

const char* gMouthShapeForPhoneme(const std::string& phoneme);
// The rest at frame 0, a key at each phoneme's start, the rest at the end (ms).
std::vector<SMouthKey> gMouthKeysFromPhonemes(const std::vector<SPhonemeTime>& phonemes, int endMilliseconds);
// "frame, shape" lines.
std::string gMouthScriptText(const std::vector<SMouthKey>& keys);
