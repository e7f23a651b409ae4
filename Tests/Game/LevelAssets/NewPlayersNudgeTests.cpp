// New tournament players arriving at the table of the sample level's scene: their characters
// are built again and the box that names them closes by itself after 5 seconds at a table of
// computer players, and otherwise waits for its answer.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/Globals.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShMessageBox.h"
#include "Tests/Game/LevelAssets/LevelAssetsFixture.h"

namespace {
using namespace level_assets;

const u32 kNewPlayersBox = 0x8636D775;

// The handler's calls, one a frame, until it is done; limit when it is not done by then. The
// first call puts the box up; the shell's box then stands open for it.
int FramesUntilDone(CPokerGame& game, int limit) {
  CNudge& nudge = game.m_Nudge;
  nudge.Init();
  nudge.mActiveNudge = NS_INIT_NEWPLAYERS;
  nudge.mActiveParams = 0;
  nudge.mNudgeSubstate = 0;
  if (Flow().HandleAIEvent(NS_INIT_NEWPLAYERS, 0, 0) != NUDGE_NONE) {
    return 1;
  }
  CShMessageBox& box = CShManager::Get()->m_cScreenMessageBox;
  box.m_bIsActive = true;
  box.m_bHasResponse = false;
  int frames = 2;
  while (Flow().HandleAIEvent(NS_INIT_NEWPLAYERS, 0, 0) == NUDGE_NONE && frames < limit) {
    ++frames;
  }
  return frames;
}

TEST_F(LevelAssets, TheNewPlayersBoxClosesItselfAfterFiveSecondsOnlyAtAComputersTable) {
  Load();
  CPokerGame* game = gs_Poker.GetGame();
  ASSERT_NE(game, nullptr);
  CShMessageBox& box = CShManager::Get()->m_cScreenMessageBox;
  CTable* description = CTable::s_pGlobalTable->GetTable(kNewPlayersBox, false);
  ASSERT_NE(description, nullptr) << "the sample disc describes the box";
  CSystem::s_pCSystem->m_LastFrameTime = 1.0f / 60.0f;
  for (const bool allComputer : {true, false}) {
    game->m_pNewTournPlayers[0] = game->GetPlayer(4);
    game->m_NumNewTournPlayers = 1;
    game->m_bAIGame = allComputer ? 1 : 0;
    box.m_bIsActive = false;
    description->Delete(CStringToID("MessageText"));
    const int frames = FramesUntilDone(*game, 400);
    EXPECT_NE(description->GetString(CStringToID("MessageText"), false), nullptr) << "the box names the newcomers";
    if (allComputer) {
      EXPECT_GE(frames, 300) << "5.0 s of 1/60 s frames after the first";
      EXPECT_LE(frames, 302);
      EXPECT_FALSE(box.IsActive()) << "the box was closed";
    } else {
      EXPECT_EQ(frames, 400) << "a human answers the box";
    }
  }
  box.m_bIsActive = false;
  game->m_NumNewTournPlayers = 0;
  game->m_bAIGame = 0;
  Free();
}

}  // namespace
