// The machine names and collector chips as the sample disc carries them in the global data.
#include <gtest/gtest.h>

#include <string>

#include "Game/Code/AI/VideoPoker.h"
#include "Support/DiscTestEnvironment.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Tests/Poker/Support/SampleDiscTables.h"

namespace {

// Checks the data that the video-poker machine reads from the global table after the sample disc's
// shell globals are loaded: a name for each of the ten game types, in enum order, and the
// collector chip list, which runs from the pair to the royal flush.
class VideoPokerDisc : public CDiscTest {};

TEST_F(VideoPokerDisc, TheBuiltDiscNamesTheTenMachinesAndTheirChips) {
  ASSERT_TRUE(sample_disc_tables::LoadDiscTable("Shell/ShellGlobals.vqb"));
  const char* const names[CVideoPoker::MAX_VP_GAME_TYPES] = {
      "Jacks or Better", "Bonus Poker", "Double Bonus",       "Tens or Better",   "Deuces Wild",
      "Bonus Deuces",    "Joker Poker", "Double Joker Poker", "Deuces and Joker", "Sevens Wild"};
  CVideoPoker machine;
  for (int type = 0; type < CVideoPoker::MAX_VP_GAME_TYPES; ++type) {
    machine.m_GameType = static_cast<CVideoPoker::eVPGameTypes>(type);
    EXPECT_STREQ(names[type], machine.GetGameTypeString());
  }
  const CTable* chips = CTable::s_pGlobalTable->GetTable(CStringToID(kCollectorChipsKey), false);
  ASSERT_NE(nullptr, chips);
  EXPECT_EQ(HT_ROYALFLUSH - HT_PAIR + 1, chips->m_iNumItems);
  // A chip's position is its hand type minus HT_PAIR, so index 0 is the pair's.
  EXPECT_EQ(CStringToID("ChipPair"), chips->GetSysIDByIndex(0, true));
  EXPECT_EQ(CStringToID("ChipRoyalFlush"), chips->GetSysIDByIndex(HT_ROYALFLUSH - HT_PAIR, true));
  // The global table outlives this test, so both tables are removed to keep them from later tests.
  CTable::s_pGlobalTable->Delete(CStringToID(kVideoPokerNamesKey));
  CTable::s_pGlobalTable->Delete(CStringToID(kCollectorChipsKey));
}

}  // namespace
