// The stored form of a slot: written into its global sub-table, taken through the binary
// image that storage holds and read back; missing sub-tables; edited stored slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Code/AI/SavedGames.h"
#include "SavedGameChecks.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableImage.h"

namespace {

// Checks the path from a slot to its global sub-table, through the binary image, and back to the
// slot. The fixture empties the slots and adds one sub-table for the tournament kind. A test then
// fills the slot and builds the stored form, may edit single records in it, and restores it to see
// what the slot becomes. A restore returns 1 when the whole sub-table or kind is unusable; a bad
// value inside gives 0 but leaves the slot invalid.
const eSavedDataType kKind = SAVED_DATA_CUSTOM_TOURNAMENT;
// An ID under which no table is registered; a test also checks that a failed save does not create
// one.
const u32 kMissingTable = 0x0BADF00D;

class SavedGameStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gClearAllSaveData();
    m_pStored = CTable::s_pGlobalTable->AddTable(gGameSavedData[kKind]);
  }
  void TearDown() override { CTable::s_pGlobalTable->Delete(gGameSavedData[kKind]); }

  // The stored sub-table as storage gives it back: through its binary image.
  void ThroughStorage() {
    // 262144 bytes of room, aligned to four bytes. The image is read back into the same sub-table,
    // so m_pStored stays the pointer to use.
    std::vector<u32> image(1u << 16);
    u32 written = 0;
    ASSERT_TRUE(WriteTableImage(*m_pStored, reinterpret_cast<u8*>(image.data()), image.size() * 4, written));
    u32 used = 0;
    ASSERT_TRUE(ReadTableImage(reinterpret_cast<const u8*>(image.data()), written, *m_pStored, used));
  }

  // Writes the filled slot, then edits its stored form.
  CTable* StoreFilledSlot() {
    // Sets both sides at once: the in-memory slot and the stored form then hold the same sample.
    // Callers that want the slot to differ must change it after this call.
    gSavedGameData[kKind] = gFilledSlot();
    EXPECT_EQ(gBuildGameDataForSaving(kKind, gGameSavedData[kKind]), 0);
    return m_pStored;
  }

  // Points into the global table, which owns the sub-table; TearDown removes it there by its ID.
  CTable* m_pStored = nullptr;
};

TEST_F(SavedGameStorageTest, ASlotComesBackAsItWasSavedButForWhatIsNotStored) {
  const ssavedGameInfo saved = gFilledSlot();
  StoreFilledSlot();
  ThroughStorage();
  // What the slot held before loading keeps the fields that are not stored.
  ssavedGameInfo before = ssavedGameInfo();
  // Each of these differs from the sample: 1 against 15000, 3 against 2, 0 against 1, and no pros
  // against all pros.
  before.sGameInitParams.decisionTimer = 1;
  before.sGameInitParams.numBots = 3;
  before.sGameInitParams.aiGame = 0;
  before.sGameInitParams.playersType = PM_ASSIGN_NO_PROS;
  for (sSavedPlayerInfo& info : before.PlayerInfo) {
    // Seat 3 was saved with 3 + 2 = 5 folds in this round. It must still read 9 after the load, as
    // the value is not stored.
    info.myStats.m_HandsFoldedRound[2] = 9;
  }
  gSavedGameData[kKind] = before;
  EXPECT_EQ(gRestoreGameDataAfterLoading(kKind, gGameSavedData[kKind]), 0);
  const ssavedGameInfo& loaded = gSavedGameData[kKind];
  ExpectSlotsEqual(loaded, saved, kCompareStored);
  EXPECT_EQ(loaded.sGameInitParams.decisionTimer, 1u);
  EXPECT_EQ(loaded.sGameInitParams.numBots, 3);
  EXPECT_EQ(loaded.sGameInitParams.aiGame, 0);
  EXPECT_EQ(loaded.sGameInitParams.playersType, PM_ASSIGN_NO_PROS);
  for (const sSavedPlayerInfo& info : loaded.PlayerInfo) {
    EXPECT_EQ(info.myStats.m_HandsFoldedRound[2], 9);
    // Round 0 was left at zero before loading, while the sample had the seat number there.
    EXPECT_EQ(info.myStats.m_HandsFoldedRound[0], 0);
  }
}

TEST_F(SavedGameStorageTest, TheStoredFormHasItsRecordsUnderTheirNames) {
  CTable* stored = StoreFilledSlot();
  // Nine items, the parameters, nine seats and a hundred entrants.
  EXPECT_EQ(stored->m_iNumItems, 9 + 1 + 9 + 100);
  EXPECT_EQ(stored->GetItemByIndex(0)->m_iName, CStringToID("m_iCurrentEvent"));
  EXPECT_EQ(stored->GetTable(CStringToID("sGameInitParams"), true)->m_iNumItems, 14);
  // Record names count from 0, so this is the ninth seat, an empty one. Its place of -1 shows that
  // negative numbers survive.
  const CTable* seat = stored->GetTable(CStringToID("Player08"), true);
  EXPECT_EQ(seat->m_iNumItems, 6 + 10);
  int awardPlace = 0;
  EXPECT_TRUE(seat->TryToGetInteger(CStringToID("m_AwardPlace"), awardPlace));
  EXPECT_EQ(awardPlace, -1);
  const CTable* entry = stored->GetTable(CStringToID("TPlayer099"), true);
  EXPECT_EQ(entry->m_iNumItems, 7);
  // Starts as true, so the false below must come from the record: entrant 99 is odd and therefore
  // not in use.
  bool inUse = true;
  EXPECT_TRUE(entry->TryToGetBoolean(CStringToID("m_InUse"), inUse));
  EXPECT_FALSE(inUse);
}

TEST_F(SavedGameStorageTest, AMissingSubTableWritesAndReadsNothing) {
  gSavedGameData[kKind] = gFilledSlot();
  EXPECT_EQ(gBuildGameDataForSaving(kKind, kMissingTable), 1);
  EXPECT_FALSE(CTable::s_pGlobalTable->ContainsTable(kMissingTable));
  EXPECT_EQ(gRestoreGameDataAfterLoading(kKind, kMissingTable), 1);
  // The failed restore must leave the slot as it was, down to the fields that are never stored.
  ExpectSlotsEqual(gSavedGameData[kKind], gFilledSlot(), kCompareAll);
  // A missing record keeps what the slot held; a missing item reads as 0.
  StoreFilledSlot();
  // Three kinds of gap: a whole record, a number inside a record, and a name inside a record.
  m_pStored->Delete(CStringToID("Player03"));
  m_pStored->GetTable(CStringToID("Player04"), true)->Delete(CStringToID("m_Cash"));
  m_pStored->GetTable(CStringToID("Player05"), true)->Delete(CStringToID("displayName"));
  // Set after the store, so the slot's 4242 differs from the 4000 that was saved for this seat;
  // with the record gone, 4242 stays.
  gSavedGameData[kKind].PlayerInfo[3].m_Cash = 4242;
  EXPECT_EQ(gRestoreGameDataAfterLoading(kKind, gGameSavedData[kKind]), 0);
  EXPECT_EQ(gSavedGameData[kKind].PlayerInfo[3].m_Cash, 4242);
  // The record is there but its cash is not, so the seat gets 0 and neither keeps nor regains its
  // 5000.
  EXPECT_EQ(gSavedGameData[kKind].PlayerInfo[4].m_Cash, 0);
  EXPECT_STREQ(gSavedGameData[kKind].PlayerInfo[5].m_Name, "Name Error");
  EXPECT_EQ(gSavedGameData[kKind].m_ValidData, 1);
}

// One edit of a stored slot and what loading makes of it.
struct SEditCase {
  const char* m_pWhat;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*m_pEdit)(CTable& stored);
  // False means that the whole slot is marked invalid, not just the field that was edited.
  bool m_bStaysValid;
  const char* m_pLogged;  // the field the log line names, null when none
};

// The record must exist, since the result is dereferenced at once; the filled slot has all the
// names used here.
CTable& Record(CTable& stored, const char* name) { return *stored.GetTable(CStringToID(name), true); }

TEST_F(SavedGameStorageTest, EditedSlotsAreCutToSizeOrRefused) {
  // Static, so the lambdas can use it without a capture.
  static const std::string kLong(200, 'x');
  // The first four cases damage a name, which loading repairs, so the slot stays valid. The others
  // put a number out of its range, such as button 12 at a table of nine seats, and the slot is
  // refused.
  const SEditCase cases[] = {
      {"a 200-character seat name",
       [](CTable& s) { Record(s, "Player02").AddString(CStringToID("displayName"), kLong.c_str()); }, true, nullptr},
      {"a 200-character entrant name",
       [](CTable& s) { Record(s, "TPlayer042").AddString(CStringToID("displayName"), kLong.c_str()); }, true,
       nullptr},
      {"a 200-character title",
       [](CTable& s) { Record(s, "sGameInitParams").AddString(CStringToID("name"), kLong.c_str()); }, true, nullptr},
      {"a name of another kind",
       [](CTable& s) { Record(s, "Player01").AddInteger(CStringToID("displayName"), 5); }, true, nullptr},
      {"button 12", [](CTable& s) { s.AddInteger(CStringToID("m_ButtonPlayerIndex"), 12); }, false,
       "m_ButtonPlayerIndex"},
      {"button -1", [](CTable& s) { s.AddInteger(CStringToID("m_ButtonPlayerIndex"), -1); }, false,
       "m_ButtonPlayerIndex"},
      {"30 players", [](CTable& s) { s.AddInteger(CStringToID("m_NumPlayers"), 30); }, false, "m_NumPlayers"},
      {"sex 7", [](CTable& s) { Record(s, "TPlayer007").AddInteger(CStringToID("m_Sex"), 7); }, false, "m_Sex"},
      {"voice 58", [](CTable& s) { Record(s, "TPlayer000").AddInteger(CStringToID("m_VoiceIndex"), 58); }, false,
       "m_VoiceIndex"},
      {"game type 99", [](CTable& s) { Record(s, "sGameInitParams").AddInteger(CStringToID("gameType"), 99); },
       false, "gameType"},
      {"tournament mode -3",
       [](CTable& s) { Record(s, "sGameInitParams").AddInteger(CStringToID("tournMode"), -3); }, false,
       "tournMode"},
      {"no starting cash",
       [](CTable& s) { Record(s, "sGameInitParams").AddInteger(CStringToID("startingCash"), 0); }, false,
       "startingCash"},
  };
  for (const SEditCase& c : cases) {
    // Storing the full sample again first undoes the edit of the previous case.
    c.m_pEdit(*StoreFilledSlot());
    ThroughStorage();
    // Tracing is on just around the restore, so the captured text holds the log lines of this load
    // and no others.
    SysSetTraceEnabled(true);
    testing::internal::CaptureStderr();
    // The call reports success even for refused slots; validity has to be asked for separately.
    EXPECT_EQ(gRestoreGameDataAfterLoading(kKind, gGameSavedData[kKind]), 0) << c.m_pWhat;
    const std::string log = testing::internal::GetCapturedStderr();
    SysSetTraceEnabled(false);
    const ssavedGameInfo& slot = gSavedGameData[kKind];
    EXPECT_EQ(gIsSaveGameDataValid(kKind), c.m_bStaysValid ? 1 : 0) << c.m_pWhat;
    if (c.m_pLogged != nullptr) {
      EXPECT_NE(log.find(c.m_pLogged), std::string::npos) << c.m_pWhat << ": " << log;
    }
    // Names always fit and end.
    EXPECT_EQ(std::string(slot.PlayerInfo[2].m_Name).size() <= 23, true) << c.m_pWhat;
    EXPECT_EQ(std::string(slot.m_TournPlayerList[42].m_Name).size() <= 23, true) << c.m_pWhat;
    EXPECT_EQ(std::string(slot.sGameInitParams.name).size() <= 63, true) << c.m_pWhat;
    // In the "sex 7" case this entrant was given the bad value, and even then the slot must hold
    // one inside the enum.
    EXPECT_GE(slot.m_TournPlayerList[7].m_Sex, SEX_NONE) << c.m_pWhat;
    EXPECT_LT(slot.m_TournPlayerList[7].m_Sex, MAX_SEX_TYPES) << c.m_pWhat;
  }
}

TEST_F(SavedGameStorageTest, LongNamesAreCutToTheirArrays) {
  const std::string name(200, 'n');
  CTable* stored = StoreFilledSlot();
  Record(*stored, "Player06").AddString(CStringToID("displayName"), name.c_str());
  Record(*stored, "TPlayer001").AddString(CStringToID("displayName"), name.c_str());
  Record(*stored, "sGameInitParams").AddString(CStringToID("name"), name.c_str());
  ThroughStorage();
  EXPECT_EQ(gRestoreGameDataAfterLoading(kKind, gGameSavedData[kKind]), 0);
  const ssavedGameInfo& slot = gSavedGameData[kKind];
  // The cut keeps the start of the name: 23 characters for seats and entrants, 63 for the title.
  EXPECT_EQ(std::string(slot.PlayerInfo[6].m_Name), name.substr(0, 23));
  EXPECT_EQ(std::string(slot.m_TournPlayerList[1].m_Name), name.substr(0, 23));
  EXPECT_EQ(std::string(slot.sGameInitParams.name), name.substr(0, 63));
  // The seat before the one with the long name must be untouched.
  EXPECT_STREQ(slot.PlayerInfo[5].m_Name, "Seat 5 Player Name");
}

}  // namespace
