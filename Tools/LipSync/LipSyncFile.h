// The disc's lip-sync files from the voice lines' mouth keys: the developer form (one mouth
// script per line and "Shell/AnimSyncedVoices.vqs" listing them), and "lipsync.vqb" compiled
// from it by the engine's own compiler. Needs the tool engine (ToolEngine.h).
#pragma once

#include <string>
#include <vector>

#include "Tools/LipSync/MouthShapes.h"

struct SVoiceLine {
  std::string prefix;  // the speaker's prefix; empty for a line without a character
  std::string line;
  std::vector<SMouthKey> keys;
};

const char kLipSyncFile[] = "Animations/Mouth/lipsync.vqb";

// Under the stage directory: "Animations/Mouth/<line>.txt" or
// "Animations/Mouth/<prefix>/<prefix>_<line>.txt" per line, and "Shell/AnimSyncedVoices.vqs"
// with the lines without a character, the lines every prefix speaks and the prefixes.
bool gWriteLipSyncSources(const std::string& stage, const std::vector<SVoiceLine>& lines, std::string& error);
// The stage mounted as the disc, the developer form compiled and written as the stage's
// "Animations/Mouth/lipsync.vqb".
bool gCompileLipSyncFile(const std::string& stage, std::string& error);
