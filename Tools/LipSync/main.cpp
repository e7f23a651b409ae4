// lipsync: the mouth tracks of the spoken lines. Each "<prefix>_<line>.say" (or "<line>.say")
// is synthesised as the sound build speaks it (espeak-ng, 150 words a minute, in the voice
// SAY_DIR/voices.txt gives the prefix, else "en");
// the synthesiser's phoneme times become the line's mouth script, and the scripts are
// compiled into the disc's lip-sync file.
//   lipsync SAY_DIR DISC_STAGE_DIR
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "System/Core/SysAssert.h"
#include "Tools/LipSync/LipSyncFile.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {
// Speak sets these two for the length of one synthesis and Collect fills them. The pointer is null
// in between, so the callback may run only inside Speak.
std::vector<SPhonemeTime>* s_pPhonemes = nullptr;
int s_iEndMilliseconds = 0;

int Collect(short*, int, espeak_EVENT* events) {
  for (espeak_EVENT* e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e) {
    if (e->type == espeakEVENT_PHONEME) {
      // The mnemonic can fill its fixed field without a closing zero, so its length is bounded by
      // the field's size.
      s_pPhonemes->push_back({std::string(e->id.string, strnlen(e->id.string, sizeof e->id.string)), e->audio_position});
    }
    // Events of other kinds count too: a phoneme event marks only where the phoneme starts, so the
    // last one alone would cut the line short.
    s_iEndMilliseconds = std::max(s_iEndMilliseconds, e->audio_position);
  }
  // Zero lets the synthesis go on; one would stop it.
  return 0;
}

// "PREFIX VOICE" lines; '#' starts a comment line.
std::map<std::string, std::string> ReadVoices(const std::filesystem::path& file) {
  std::map<std::string, std::string> voices;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string prefix;
    std::string voice;
    // A line with a single word is skipped, words after the second are ignored, and a repeated
    // prefix takes its last voice.
    if (words >> prefix >> voice && prefix[0] != '#') {
      voices[prefix] = voice;
    }
  }
  return voices;
}

bool Speak(const std::string& voice, const std::string& text, std::vector<SPhonemeTime>& phonemes, int& end) {
  if (espeak_SetVoiceByName(voice.c_str()) != EE_OK || espeak_SetParameter(espeakRATE, 150, 0) != EE_OK) {
    return false;
  }
  s_pPhonemes = &phonemes;
  s_iEndMilliseconds = 0;
  // The size includes the closing zero. The synchronise call waits for the speech to finish, so no
  // callback is left to run when the pointer is cleared below.
  const bool ok = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_AUTO, nullptr, nullptr) ==
                      EE_OK &&
                  espeak_Synchronize() == EE_OK;
  end = s_iEndMilliseconds;
  s_pPhonemes = nullptr;
  return ok;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lipsync SAY_DIR DISC_STAGE_DIR\n");
    return 2;
  }
  // This mode hands the sound to the callback instead of playing it, and phoneme events arrive
  // only when asked for by the flag. The result is the sample rate, or negative on failure.
  if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_PHONEME_EVENTS) < 0) {
    std::fprintf(stderr, "lipsync: the speech synthesiser cannot start\n");
    return 1;
  }
  espeak_SetSynthCallback(Collect);
  const std::map<std::string, std::string> voices = ReadVoices(std::filesystem::path(argv[1]) / "voices.txt");
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    if (entry.path().extension() == ".say") {
      files.push_back(entry.path());
    }
  }
  // Directory order is unspecified; sorting gives the same output from the same files.
  std::sort(files.begin(), files.end());
  std::vector<SVoiceLine> lines;
  for (const auto& file : files) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string name = file.stem().string();
    // The first underscore splits the name: "bo_all_in" is prefix "bo" and line "all_in", so a
    // prefix cannot hold an underscore itself.
    const size_t split = name.find('_');
    SVoiceLine line;
    if (split != std::string::npos) {
      line.prefix = name.substr(0, split);
      line.line = name.substr(split + 1);
    } else {
      line.line = name;
    }
    // ReadVoices stores no empty prefix, so a line without a character gets "en".
    const auto voice = voices.find(line.prefix);
    std::vector<SPhonemeTime> phonemes;
    int end = 0;
    if (!Speak(voice != voices.end() ? voice->second : "en", text.str(), phonemes, end)) {
      std::fprintf(stderr, "lipsync: %s cannot be spoken\n", file.string().c_str());
      return 1;
    }
    line.keys = gMouthKeysFromPhonemes(phonemes, end);
    lines.push_back(line);
  }
  // All lines are spoken before anything is written, so one that cannot be spoken leaves the stage
  // as it was.
  espeak_Terminate();
  StartToolEngine();
  SysSetTraceEnabled(true);
  std::string error;
  if (!gWriteLipSyncSources(argv[2], lines, error) || !gCompileLipSyncFile(argv[2], error)) {
    std::fprintf(stderr, "lipsync: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
