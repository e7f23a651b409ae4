/*
 * Sorts phoneme mnemonics into mouth shapes and lays them out as a track of frame and shape pairs,
 * which can then be printed as text. A phoneme goes through ShapeOf to an enum value that indexes
 * the name table, while its time goes through Frame. Frame numbers in a track never decrease.
 */
#include "Tools/LipSync/MouthShapes.h"

#include <cmath>
#include <cstdio>

const char* const g_aMouthShapeNames[kMouthShapeNames] = {
    "SYSID_C5951611",  // rest, closed
    "Mouth_Open",  "Mouth_Round",  "Mouth_TeethOnLip", "Mouth_Wide",
    "Mouth_Teeth", "Mouth_Tongue", "Mouth_Mid",        "Mouth_Pucker",
};

namespace {
// The values index g_aMouthShapeNames, so both must keep the same order.
enum EShape { REST, OPEN, ROUND, TEETH_ON_LIP, WIDE, TEETH, TONGUE, MID, PUCKER };

bool StartsWith(const std::string& s, const char* prefix) { return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0; }

EShape ShapeOf(const std::string& p) {
  if (p.empty() || p[0] == '_' || p[0] == ' ') {
    return REST;
  }
  // Pairs are tested before single letters: "tS" would otherwise fall to 't' and become TEETH.
  // Whatever follows the matched letters is ignored, so "i:" is WIDE like "i".
  if (StartsWith(p, "tS") || StartsWith(p, "dZ")) {
    return PUCKER;
  }
  if (StartsWith(p, "aI") || StartsWith(p, "aU")) {
    return OPEN;
  }
  if (StartsWith(p, "eI") || StartsWith(p, "e@")) {
    return WIDE;
  }
  if (StartsWith(p, "oU") || StartsWith(p, "OI")) {
    return ROUND;
  }
  switch (p[0]) {
    case 'm': case 'b': case 'p':
      return REST;  // the lips closed
    case 'f': case 'v':
      return TEETH_ON_LIP;
    case 'T': case 'D': case 'l':
      return TONGUE;
    case 'S': case 'Z': case 'r': case 'w':
      return PUCKER;
    case 's': case 'z': case 't': case 'd': case 'n': case 'k': case 'g': case 'N': case 'h': case 'j': case 'x':
      return TEETH;
    case 'u': case 'U': case 'o': case 'O':
      return ROUND;
    case 'i': case 'I': case 'e': case 'E':
      return WIDE;
    case 'a': case 'A': case 'V': case '0':
      return OPEN;
    default:
      return MID;
  }
}

// Rounds to the nearest frame: 500 ms is 14.985 and becomes 15.
int Frame(int milliseconds) { return static_cast<int>(std::lround(milliseconds * 29.97 / 1000.0)); }
}  // namespace

const char* gMouthShapeForPhoneme(const std::string& phoneme) { return g_aMouthShapeNames[ShapeOf(phoneme)]; }

std::vector<SMouthKey> gMouthKeysFromPhonemes(const std::vector<SPhonemeTime>& phonemes, int endMilliseconds) {
  std::vector<SMouthKey> keys = {{0, g_aMouthShapeNames[REST]}};
  for (const SPhonemeTime& p : phonemes) {
    const int frame = Frame(p.milliseconds);
    // Equal frames pass, so phonemes at 100 and 110 ms both get a key at frame 3.
    if (frame < keys.back().frame) {
      continue;  // out of order: never a decreasing frame
    }
    keys.push_back({frame, gMouthShapeForPhoneme(p.phoneme)});
  }
  const int end = Frame(endMilliseconds);
  // An end earlier than the last key is moved up to that key's frame.
  keys.push_back({end > keys.back().frame ? end : keys.back().frame, g_aMouthShapeNames[REST]});
  return keys;
}

std::string gMouthScriptText(const std::vector<SMouthKey>& keys) {
  std::string text;
  char line[96];
  for (const SMouthKey& key : keys) {
    std::snprintf(line, sizeof line, "%d, %s\n", key.frame, key.shape.c_str());
    text += line;
  }
  return text;
}
