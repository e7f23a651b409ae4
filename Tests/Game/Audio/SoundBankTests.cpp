// Every sound effect the front end, the screens and the HUD play is a member of the sample
// disc's sound bank: the engine is started on the sample disc as the program starts it, and
// the ids are gathered from the shell's frame sounds, the screens' menus and handlers, the
// clips the game and shell code name, the HUD's raise click and the ticker's sounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "Audio/Audio.h"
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

// The clips named in PlayShellSound("...") calls of the game's and the shell's code.
void WalkCode(SoundIds& ids) {
  const std::regex call("PlayShellSound\\(\"([^\"]+)\"\\)");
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
        AddClip(ids, (*it)[1], entry.path().filename().string());
      }
    }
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
  WalkCode(ids);
  ids.emplace(kRaiseClickSound, "the HUD's raise click");
  for (u32 sound : {TICKER_UP_DOWN_SFX, TOGGLE_VITAL_SFX, TOGGLE_SCROLLING_SFX, TICKER_SHUFFLE_SFX, TICKER_AWARD_SFX}) {
    ids.emplace(sound, "a ticker sound");
  }
  CPakFile* bank = BankInfo[0].m_pPak;
  for (const auto& [id, name] : ids) {
    EXPECT_NE(bank->GetRootFileOffset(id), 0u) << std::hex << id << " " << name;
  }
}
