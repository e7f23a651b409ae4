// A game left after 20 hands and resumed from storage plays on: the same seats, names,
// chips, button, hand count and statistics, the next hand is hand 21, and no chip appears
// or vanishes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/SavedGames.h"
#include "Table/Table.h"
#include "Table/TableImage.h"
#include "Tests/Poker/Session/SessionFixture.h"
#include "Tests/Poker/Support/AIData.h"
#include "Tests/Poker/Support/ScriptedPlayers.h"
#include "Tests/Poker/Support/TableChecks.h"

namespace {

// Plays a nine-handed game with scripted players until the slot holds hand 20, and copies the
// table's values into local variables. The first session then ends, and the slot goes through a
// binary table image with the in-memory slots cleared in between. A second session built with
// restoreSavedData set is compared with the copies and played on. The saved slot is the link
// between the two sessions, so the save kind must be chosen before the first table is created and
// stay the same throughout.
const int kStallUpdates = 20000;
const std::vector<const char*> kCharacters = {"ZQ_Rock",  "ZQ_Loose",   "ZQ_Regular", "ZQ_Counter", "ZQ_Rock",
                                              "ZQ_Loose", "ZQ_Regular", "ZQ_Counter", "ZQ_Loose"};

// Seat 0 is the user's own player, a human played by the script.
void SeatTheUser(CPokerGame& table) {
  CPokerPlayer* user = table.m_PlayerList[0];
  CScriptedPlayers::MakeScripted(*user);
  table.SetKeyPlayer(user);
  // Cleared after the key player is set, so a later non-zero value means the user's game ended
  // during play; the test asserts it is still 0 after hand 20.
  table.m_KeyPlayerGameOverFlag = 0;
}

// Both sessions start from these same values; the second changes nothing but restoreSavedData.
SGameInitParameters Parameters() {
  SGameInitParameters params = gSessionParameters(PG_TEXAS_HOLD_EM, 9, 20, 0, BETLIMIT_MIN_LIMIT, 20);
  params.startingCash = 10000;
  return params;
}

// Steps the table until the slot holds the end of hand `hands`; false when it stalls.
bool PlayUntilSaved(CPokerGame& table, CScriptedPlayers& presenter, int hands) {
  // The reference is bound once, so the current save kind must not change while the loop runs.
  const ssavedGameInfo& slot = gSavedGameData[gGetCurrentSaveDataType()];
  // The limit grows with the hands asked for: 20 hands allow 20 * 20000 = 400000 updates before
  // the game counts as stalled.
  for (int updates = 0; updates < kStallUpdates * hands; ++updates) {
    presenter.Step(table);
    // Both conditions are needed: the slot proves that the hand was saved, and the state proves
    // that the table stands between hands, so its chips and button can be compared with the slot.
    if (slot.m_NumHands == hands && table.m_GameState == GS_NEXTROUND) {
      return true;
    }
  }
  return false;
}

// The global sub-tables of the slots through the bytes storage keeps, and back.
void StoreAndReload(eSavedDataType kind) {
  CTable* stored = CTable::s_pGlobalTable->AddTable(gGameSavedData[kind]);
  ASSERT_EQ(gBuildGameDataForSaving(kind, gGameSavedData[kind]), 0);
  // A vector of u32 keeps the byte buffer aligned to four bytes; 65536 words give 262144 bytes.
  std::vector<u32> image(1u << 16);
  u32 written = 0;
  ASSERT_TRUE(WriteTableImage(*stored, reinterpret_cast<u8*>(image.data()), image.size() * 4, written));
  // The slots and the sub-table are both emptied, so whatever the restore brings back can come
  // from the image alone.
  gClearAllSaveData();
  CTable::s_pGlobalTable->Delete(gGameSavedData[kind]);
  stored = CTable::s_pGlobalTable->AddTable(gGameSavedData[kind]);
  u32 used = 0;
  ASSERT_TRUE(ReadTableImage(reinterpret_cast<const u8*>(image.data()), written, *stored, used));
  ASSERT_EQ(gRestoreGameDataAfterLoading(kind, gGameSavedData[kind]), 0);
  CTable::s_pGlobalTable->Delete(gGameSavedData[kind]);
}

class ResumeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ai_test::LoadAIData()); }
};

TEST_F(ResumeTest, AGameResumedFromStoragePlaysOnFromHand21) {
  // Fixed seeds for all three generators make the 20 hands repeatable.
  ShuffleRandom.SetSeed(11);
  GameRandom.SetSeed(12);
  CardRandom.SetSeed(13);
  gClearAllSaveData();
  gSetCurrentSaveDataType(SAVED_DATA_CUSTOM_GAME);
  globalGameInitParams = Parameters();
  ai_test::AssignProfiles(kCharacters);

  struct SSeat {
    // Held as a std::string, because the players' own name arrays belong to the first session.
    std::string m_Name;
    int m_Cash;
    int m_HandsPlayed;
  };
  std::vector<SSeat> seats(CPokerGame::kMaxSeats);
  int button = -1;
  int total = 0;
  {
    CSessionFixture first;
    CPokerGame& table = first.Create(Parameters());
    SeatTheUser(table);
    CScriptedPlayers presenter(5);
    ASSERT_TRUE(PlayUntilSaved(table, presenter, 20));
    total = gChipsAtTable(table);
    EXPECT_EQ(total, 9 * 10000);
    ASSERT_EQ(table.m_KeyPlayerGameOverFlag, 0);
    button = table.m_ButtonPlayerIndex;
    for (int seat = 0; seat < CPokerGame::kMaxSeats; ++seat) {
      const CPokerPlayer* p = table.m_PlayerList[seat];
      seats[seat] = {p->m_Name, p->GetCash(), p->m_GameStats.m_HandsPlayed};
    }
  }
  StoreAndReload(SAVED_DATA_CUSTOM_GAME);
  ASSERT_EQ(gIsSaveGameDataValid(SAVED_DATA_CUSTOM_GAME), 1);

  SGameInitParameters params = Parameters();
  params.restoreSavedData = 1;
  CSessionFixture second;
  CPokerGame& table = second.Create(params);
  SeatTheUser(table);
  ai_test::ClearAssignedProfiles();
  EXPECT_EQ(table.m_NumHands, 20);
  EXPECT_EQ(table.m_ButtonPlayerIndex, button);
  EXPECT_EQ(gChipsAtTable(table), total);
  for (int seat = 0; seat < CPokerGame::kMaxSeats; ++seat) {
    const CPokerPlayer* p = table.m_PlayerList[seat];
    ASSERT_NE(p, nullptr) << seat;
    EXPECT_EQ(p->m_Name, seats[seat].m_Name) << seat;
    EXPECT_EQ(p->GetCash(), seats[seat].m_Cash) << seat;
    EXPECT_EQ(p->m_GameStats.m_HandsPlayed, seats[seat].m_HandsPlayed) << seat;
    // A player who had lost all chips by hand 20 must come back out of the game, not seated with
    // nothing.
    EXPECT_EQ(p->IsInGame(), seats[seat].m_Cash > 0) << seat;
  }
  CScriptedPlayers presenter(6);
  int updates = 0;
  // Stops when hand 22 is counted, when the game reaches a final state, or after 40000 updates.
  while (table.m_NumHands < 22 && !gIsFinalState(table.m_GameState) && ++updates < kStallUpdates * 2) {
    presenter.Step(table);
    if (table.m_NumHands == 21 && table.m_GameState == GS_NEXTROUND) {
      EXPECT_EQ(gChipsAtTable(table), total);
    }
  }
  EXPECT_GE(table.m_NumHands, 21);
  // The slot still names hand 21 even if the table's own count has reached 22, so the resumed game
  // has saved again at the end of its first hand.
  EXPECT_EQ(gSavedGameData[SAVED_DATA_CUSTOM_GAME].m_NumHands, 21);
}

}  // namespace
