// The disc's cut-scene script as the cut-scene nudge reads it: a list of phrases, each a
// speaker and the scripted event that makes him speak, both name ids.
#include <gtest/gtest.h>

#include "Game/Code/Globals.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"
#include "Tests/Support/ProgramStartup.h"

namespace {
const u32 kHomeGameIntro = 0x7A575CBC;
const u32 kHomeGameOpponents[] = {0x0EFBF46D, 0x97F2A5D7, 0xE0F59541};

bool IsOpponent(u32 id) {
  for (u32 opponent : kHomeGameOpponents) {
    if (opponent == id) {
      return true;
    }
  }
  return false;
}

TEST(CutSceneScript, TheHomeGamesIntroductionIsThreePhrasesOfItsPlayersAndTheDealer) {
  gStartLikeTheProgram();
  const CTable* script = CTable::s_pGlobalTable->GetTable(kHomeGameIntro, false);
  ASSERT_NE(script, nullptr);
  ASSERT_TRUE(script->IsArray());
  ASSERT_EQ(script->m_iNumItems, 3);
  for (int i = 0; i < script->m_iNumItems; ++i) {
    const CTable* phrase = script->GetTableByIndex(i, false);
    ASSERT_NE(phrase, nullptr) << i;
    u32 actor = 0, event = 0;
    ASSERT_TRUE(phrase->TryToGetSysIDByIndex(0, actor)) << i;
    ASSERT_TRUE(phrase->TryToGetSysIDByIndex(1, event)) << i;
    EXPECT_TRUE(IsOpponent(actor) || actor == gGetDealerID(0)) << i << ": " << GetStringFromSysID(actor);
    EXPECT_NE(event, 0u) << i;
  }
}
}  // namespace
