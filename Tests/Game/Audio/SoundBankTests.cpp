// Every sound effect the front end, the screens, the HUD and the table play is a member of the
// sample disc's sound bank, and every song the game names is in its stream archive: the engine
// is started on the sample disc as the program starts it, and the ids are gathered from the
// shell's frame sounds, the screens' menus and handlers, the clips the game and shell code name,
// the HUD's raise click, the ticker's sounds, the characters' clips and the table's sequences.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "Audio/Audio.h"
#include "Audio/Stream.h"
#include "Game/Code/GameFlowSequences.h"
#include "Game/Code/Shell/HUDScript.h"
#include "Game/Code/Ticker.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShSound.h"
#include "Support/ProgramStartup.h"
#include "System/Core/SysID.h"
#include "System/File/PakFile.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"

namespace {
// Where each id was named, for the failure message.
using SoundIds = std::map<u32, std::string>;

void AddClip(SoundIds& ids, const std::string& clip, const std::string& where) {
  ids.emplace(ShInterfaceSoundID(clip.c_str()), clip + " (" + where + ")");
}

// A menu's selection sound and a PlayShellSound handler's clip, at every depth of a screen.
void WalkScreen(const CTable& table, const std::string& file, SoundIds& ids) {
  const char* clip = nullptr;
  if (table.TryToGetString(CStringToID("SelectionSound"), clip)) {
    AddClip(ids, clip, file);
  }
  u32 handler = 0;
  CTable* params = nullptr;
  if (table.TryToGetSysID(CStringToID("HandlerFunc"), handler) && handler == CStringToID("PlayShellSound") &&
      table.TryToGetTable(CStringToID("HandlerParams"), params) &&
      params->TryToGetString(CStringToID("Clip"), clip)) {
    AddClip(ids, clip, file);
  }
  for (const CTableItem* item = table.m_pItemListHead; item != nullptr; item = item->GetNextItem()) {
    if (item->GetType() == CTable::ms_iTypeID) {
      WalkScreen(*static_cast<const CTable*>(item), file, ids);
    }
  }
}

void WalkScreenFile(const char* file, SoundIds& ids) {
  CTable screen;
  CTableTextLoader loader;
  ASSERT_TRUE(loader.LoadFromFile(file, screen, false)) << file;
  WalkScreen(screen, file, ids);
}

// The string argument of every call of function in the game's and the shell's code, with the
// file it is in.
template <class Add>
void WalkCode(const char* function, Add add) {
  const std::regex call(std::string(function) + "\\(\"([^\"]+)\"");
  for (const char* dir : {"/Game/Code", "/Shell/Code"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(VORN_SOURCE_DIR) + dir)) {
      if (entry.path().extension() != ".cpp") {
        continue;
      }
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string source = text.str();
      for (std::sregex_iterator it(source.begin(), source.end(), call); it != std::sregex_iterator(); ++it) {
        add((*it)[1], entry.path().filename().string());
      }
    }
  }
}

// A character clip's key frames that play a sound, at every depth of the clips' table.
void WalkClips(const CTable& table, SoundIds& ids) {
  u32 func = 0;
  CTable* params = nullptr;
  const char* sound = nullptr;
  if (table.TryToGetSysID(CStringToID("func"), func) && func == CStringToID("PlaySfx") &&
      table.TryToGetTable(CStringToID("FuncParams"), params) &&
      params->TryToGetString(CStringToID("SoundEffect"), sound)) {
    ids.emplace(CStringToID(sound), std::string(sound) + " (a character clip's key frame)");
  }
  for (const CTableItem* item = table.m_pItemListHead; item != nullptr; item = item->GetNextItem()) {
    if (item->GetType() == CTable::ms_iTypeID) {
      WalkClips(*static_cast<const CTable*>(item), ids);
    }
  }
}

void ExpectInTheBank(const SoundIds& ids) {
  CPakFile* bank = BankInfo[0].m_pPak;
  for (const auto& [id, name] : ids) {
    EXPECT_NE(bank->GetRootFileOffset(id), 0u) << std::hex << id << " " << name;
  }
}

class SoundBank : public testing::Test {
 protected:
  static void SetUpTestSuite() { gStartLikeTheProgram(); }
};
}  // namespace

TEST_F(SoundBank, MovingInTheMenusOfTheFrontEndSounds) {
  for (const char* file : {"Shell/ScrMainMenu.vqs", "Shell/ScrQuickPlayOptionsMenu.vqs", "Shell/ScrOptionsMenu.vqs",
                           "Shell/ScrPauseMenu.vqs"}) {
    SoundIds ids;
    WalkScreenFile(file, ids);
    EXPECT_EQ(ids.count(ShInterfaceSoundID("MenuMove")), 1u) << file << " has a menu without its selection sound";
  }
}

TEST_F(SoundBank, EverySoundThePathsOfTheSampleDiscPlayIsInTheBank) {
  ASSERT_GE(g_numBanks, 1u) << "the sample disc's sound bank is loaded at start-up";
  SoundIds ids;
  for (int sfx = ESFX_NONE; sfx <= ESFX_SET_AMB_VOL; ++sfx) {
    if (const char* clip = CShManager::GetFrameSoundClip(static_cast<EShellSFX>(sfx))) {
      ids.emplace(CStringToID(clip), std::string(clip) + " (the shell's frame sound)");
    }
  }
  CTable* screens = nullptr;
  ASSERT_TRUE(CTable::s_pGlobalTable->TryToGetTable(CStringToID("ShellScreens"), screens));
  int walked = 0;
  for (const CTableItem* item = screens->m_pItemListHead; item != nullptr; item = item->GetNextItem(), ++walked) {
    const char* file = nullptr;
    ASSERT_TRUE(static_cast<const CTable*>(item)->TryToGetString(CStringToID("File"), file));
    WalkScreenFile(file, ids);
  }
  EXPECT_GE(walked, 5) << "the sample disc's screens";
  WalkScreenFile("Shell/HUD_TexasHoldEm2.vqs", ids);
  WalkCode("PlayShellSound", [&ids](const std::string& clip, const std::string& where) { AddClip(ids, clip, where); });
  ids.emplace(kRaiseClickSound, "the HUD's raise click");
  for (u32 sound : {TICKER_UP_DOWN_SFX, TOGGLE_VITAL_SFX, TOGGLE_SCROLLING_SFX, TICKER_SHUFFLE_SFX, TICKER_AWARD_SFX}) {
    ids.emplace(sound, "a ticker sound");
  }
  ExpectInTheBank(ids);
}

TEST_F(SoundBank, EverySoundTheTablePlaysIsInTheBank) {
  ASSERT_GE(g_numBanks, 1u);
  SoundIds ids;
  CTable clips;
  ASSERT_TRUE(CTableTextLoader().LoadFromFile("Characters/CharacterAnims.vqs", clips, false));
  WalkClips(clips, ids);
  EXPECT_GE(ids.size(), 2u) << "the fold's and the bet's sounds";
  // The drawn sounds: every one of each list comes up within a few hundred draws.
  for (int i = 0; i < 300; ++i) {
    ids.emplace(gGetDealSound(), "a card dealt");
    ids.emplace(CStringToID(gGetSmallApplause()), std::string(gGetSmallApplause()) + " (small applause)");
    ids.emplace(CStringToID(gGetBigApplause()), std::string(gGetBigApplause()) + " (big applause)");
  }
  ids.emplace(0xADF91EE0, "the crowd's groan at the human's big loss");
  ids.emplace(0xE2BC803F, "the championship's first day");
  ids.emplace(0xD900095A, "the championship's last day");
  ExpectInTheBank(ids);
}

TEST_F(SoundBank, EverySongTheGameNamesIsInTheStreamArchive) {
  ASSERT_NE(CStream::s_pStreamPak, nullptr) << "the sample disc's stream archive opens at start-up";
  std::map<std::string, std::string> songs;
  WalkCode("gPlayMusic", [&songs](const std::string& song, const std::string& where) { songs.emplace(song, where); });
  EXPECT_GE(songs.size(), 4u) << "the end-of-game songs and the hosts' welcome";
  for (const auto& [song, where] : songs) {
    // As a song's stream is found: a stored member.
    bool compressed = false;
    EXPECT_NE(CStream::s_pStreamPak->GetFileOffset((song + ".dsp").c_str(), compressed), 0u) << song << " (" << where << ")";
    EXPECT_FALSE(compressed) << song;
  }
}
