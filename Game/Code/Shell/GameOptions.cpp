/*
 * Stores the game options as integers in a sub-table of the global table and passes them on to the
 * audio, the voice chat and the card style flag. Reads and writes go through GetGameOptionsTable,
 * which creates the table and fills it with defaults the first time it is needed. Setting or
 * resetting an option does not touch the audio; the new values are heard once ApplyGameOptions
 * runs.
 */
#include "Game/Code/Shell/GameOptions.h"

#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "VideoChat/CVideoChat.h"

bool g_bUse4ColorCards = false;

namespace {

struct SBuiltInOption {
  const char* m_pName;
  u32 m_iID;  // used when m_pName is null
  int m_iValue;
};

const SBuiltInOption kBuiltIn[] = {
    {"SoundFXVolume", 0, 10}, {"MusicVolume", 0, 5},       {"CommentaryVolume", 0, 10},
    {"AmbientVolume", 0, 10}, {nullptr, 0x3E6DD6F3, 0},    {"DifficultyLevel", 0, 5},
    {"MusicOrder", 0, 0},     {"VoiceChatPlayback", 0, 0}, {"ShowCards", 0, 0},
    {"FourColorDeck", 0, 0},
};

u32 GameOptionsID() {
  static const u32 s_iID = SYSID("GameOptions");
  return s_iID;
}

// The table without creating it; null when the global table has none. It is looked up on
// every call, so a table replaced by loading save data is never read through a stale pointer.
CTable* FindGameOptionsTable() {
  CTable* options = nullptr;
  if (CTable::s_pGlobalTable != nullptr) {
    CTable::s_pGlobalTable->TryToGetTable(GameOptionsID(), options);
  }
  return options;
}

// 0 the remote voice only, 1 both, 2 the local echo only; the third flag stays off.
void ApplyVoiceChatPlayback(int mode) {
  // Any other mode, such as 3, turns both off.
  const bool headset = mode == 0 || mode == 1;
  const bool speakers = mode == 1 || mode == 2;
  CVideoChat::Get()->SetVoicePlayback(headset, speakers, false);
}

// Scales an option step by ten: the built-in MusicVolume of 5 becomes 50.0, and a missing option
// gives 0.
float Volume(const char* option) { return 10.0f * static_cast<float>(gGetGameOption(CStringToID(option))); }

}  // namespace

CTable* GetGameOptionsTable() {
  CTable* options = FindGameOptionsTable();
  if (options == nullptr && CTable::s_pGlobalTable != nullptr) {
    // The table must be added before the defaults are set, because SetDefaultGameOptions calls
    // back into this function; it then finds the table and the recursion ends there.
    options = CTable::s_pGlobalTable->AddTable(GameOptionsID());
    SetDefaultGameOptions();
  }
  return options;
}

int gGetGameOption(u32 id) {
  int value = 0;
  gGetGameOption(id, value);
  return value;
}

bool gGetGameOption(u32 id, int& value) {
  CTable* options = GetGameOptionsTable();
  return options != nullptr && options->TryToGetInteger(id, value);
}

int gGetDifficultyMode() { return gGetGameOption(SYSID("DifficultyLevel")); }

int gSetGameOption(u32 id, int value) {
  CTable* options = GetGameOptionsTable();
  if (options == nullptr) {
    return 1;
  }
  options->AddInteger(id, value);
  return 0;
}

void SetDefaultGameOptions() {
  CTable* options = GetGameOptionsTable();
  if (options == nullptr) {
    return;
  }
  CTable* defaults = nullptr;
  if (CTable::s_pGlobalTable->TryToGetTable(SYSID("DefaultGameOptions"), defaults)) {
    // Emptied first so that options absent from the defaults do not survive the reset.
    options->DeleteAllItems();
    options->CopyTable(*defaults);
  } else {
    for (const SBuiltInOption& option : kBuiltIn) {
      options->AddInteger(option.m_pName != nullptr ? CStringToID(option.m_pName) : option.m_iID, option.m_iValue);
    }
  }
  // Cleared whatever FourColorDeck was just set to; ApplyGameOptions brings the flag back in line
  // with the option.
  g_bUse4ColorCards = false;
}

void ApplyGameOptions() {
  CAudio::Get()->SetSfxMasterVolume(Volume("SoundFXVolume"), 0.0f);
  CMusic* music = CMusic::Get();
  music->SetVolume(E_MUSIC, Volume("MusicVolume"), 0.0f);
  music->SetVolume(E_VOICE1, Volume("CommentaryVolume"), 0.0f);
  music->SetVolume(E_VOICE2, Volume("CommentaryVolume"), 0.0f);
  music->SetVolume(E_AMBIENT, Volume("AmbientVolume"), 0.0f);
  ApplyVoiceChatPlayback(gGetGameOption(SYSID("VoiceChatPlayback")));
  // Only the value 1 plays the list in order; 0, the built-in value, and a missing option both
  // give random order.
  music->SetPlayListRandom(gGetGameOption(SYSID("MusicOrder")) != 1);
  g_bUse4ColorCards = gGetGameOption(SYSID("FourColorDeck")) != 0;
}
