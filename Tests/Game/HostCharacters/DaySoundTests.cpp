// The championship's last day opens with its own sound at the end of the opening, but not
// over a voice still talking on the second voice channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Audio/Music.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "HostDisc.h"
#include "Support/DefaultLevel.h"
#include "Support/ShellSounds.h"
#include "Support/WaitUntil.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"

namespace {

const u32 kChampionshipMainEvent = 0x90C84F54;
const u32 kLastDaySound = 0xD900095A;

// Sets up a logical game on the default level and counts the sounds that InitGameReady plays on
// the championship's last day. Each case first makes the second voice channel talk or fall silent.
class CDaySoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* alias : {"HeapPerm", "HeapLogicalGame"}) {
      if (!MemHeapExists(CStringToID(alias))) {
        MemAliasHeap(CStringToID(alias), STRATEGY_PERM, CStringToID("HeapTest"));
      }
    }
    ASSERT_TRUE(LoadAITables());
    m_pSavedSystem = CSystem::s_pCSystem;
    // The fixture's own system takes the global place only for the test; TearDown puts the saved
    // pointer back before m_System is destroyed.
    CSystem::s_pCSystem = &m_System;
    gTestUseDefaultLevel();
    ASSERT_TRUE(CGameFlow::Get().InitLogicalGame());
    ASSERT_NE(gs_Poker.GetGame(), nullptr);
  }
  void TearDown() override {
    SilenceVoiceChannel();
    gs_Poker.Close();
    CSystem::s_pCSystem = m_pSavedSystem;
  }

  CSystem m_System;
  CSystem* m_pSavedSystem = nullptr;
};

TEST_F(CDaySoundTest, TheLastDaysSoundWaitsForTheSecondVoiceChannelToBeSilent) {
  CPokerGame* game = gs_Poker.GetGame();
  game->m_iCurrentEvent = kChampionshipMainEvent;
  ASSERT_EQ(game->FigureVORNChampionshipDayNumber(), 7) << "one table left";
  const struct {
    bool talking;
    long sounds;
  } cases[] = {{true, 0}, {false, 1}};
  for (const auto& c : cases) {
    if (c.talking) {
      // A line that loops, so that it still plays when the frames stop.
      ASSERT_TRUE(CMusic::Get()->Play(E_VOICE2, "Welcome", true, false, false, CStringToID("Voice"), false));
      bool playing = false;
      // The result is carried out of the lambda, because an ASSERT inside it would leave only the
      // lambda and not the test.
      WithAudioFrames([&] { playing = WaitUntil([] { return CMusic::Get()->IsPlaying(E_VOICE2); }); });
      ASSERT_TRUE(playing);
    } else {
      SilenceVoiceChannel();
    }
    // Empties the record of sounds left by the set-up or the case before, so that the count below
    // holds only what InitGameReady plays.
    TakeShellSounds();
    CGameFlow::Get().InitGameReady();
    const std::vector<u32> played = TakeShellSounds();
    EXPECT_EQ(std::count(played.begin(), played.end(), kLastDaySound), c.sounds) << "talking " << c.talking;
  }
}

}  // namespace
