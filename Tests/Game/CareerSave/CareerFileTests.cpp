/*
 * Builds career save files in memory, loads them back and checks which ones are refused and what a
 * load may change. The tests work on the fixture's career, stored-table list and version, all of
 * which live in the global table. The usual path is to snapshot a table with CopyTable, build the
 * bytes, alter the live table so that a load would show, load, and compare with Holds.
 */
#include <cstring>
#include <string>
#include <vector>

#include "CareerSaveFixture.h"
#include "Game/Code/CareerSaveData.h"
#include "Support/AudioContentTraces.h"
#include "System/File/ItemSwap.h"
#include "System/Memory/Memory.h"

namespace career_save_test {
namespace {

TEST_F(CareerSaveTest, TheFileHoldsItsWordsAndTheCareerComesBackWhole) {
  CTable before;
  before.CopyTable(*Career());
  const std::vector<u8> file = BuildFile();
  ASSERT_EQ(file.size(), 75776u);
  EXPECT_EQ(PreSaveCalls(), 1);
  EXPECT_EQ(BigEndian32(file.data() + 4), 7u);
  const std::vector<u8> magic(file.begin() + 16, file.begin() + 20);
  EXPECT_EQ(magic, (std::vector<u8>{0x91, 0x9F, 0xF1, 0x7E}));
  // The checksum in the first word covers what follows the first two words: 0x127F8 is 75768, the
  // file's 75776 bytes less 8. The version at byte 4 lies outside it.
  EXPECT_EQ(BigEndian32(file.data()), static_cast<u32>(CalculateCRC32(file.data() + 8, 0x127F8)));

  // The live career is emptied and given a wrong Cash, so the snapshot can match only if the load
  // brings the items back.
  Career()->DeleteAllItems();
  Career()->AddInteger(ID("Cash"), 1);
  ASSERT_TRUE(Load(file));
  EXPECT_TRUE(Holds("CareerData", before));
  EXPECT_EQ(PostLoadCalls(), 1);
}

TEST_F(CareerSaveTest, ADamagedShortOrOtherVersionFileIsRefusedAndChangesNothing) {
  const std::vector<u8> file = BuildFile();
  ASSERT_FALSE(file.empty());
  Career()->AddInteger(ID("Cash"), 99);
  CTable before;
  before.CopyTable(*Career());
  // One bit is flipped at the first byte the checksum covers, at two places inside, and at the
  // file's last byte, 0x127FF or 75775.
  for (size_t at : {size_t{8}, size_t{20}, size_t{0x1000}, size_t{0x127FF}}) {
    std::vector<u8> damaged = file;
    damaged[at] ^= 0x01;
    EXPECT_FALSE(Load(damaged)) << "byte " << at;
  }
  EXPECT_FALSE(Load(std::vector<u8>(file.begin(), file.begin() + 40000)));
  EXPECT_FALSE(Load(std::vector<u8>(file.begin(), file.begin() + 8)));
  // The file is undamaged and says 7, so here the version alone causes the refusal.
  SetVersion(8);
  EXPECT_FALSE(Load(file));
  // The snapshot has Cash 99 and the file 3625, so a refused load that had already written the
  // career would be caught here.
  EXPECT_TRUE(Holds("CareerData", before));
  EXPECT_EQ(PostLoadCalls(), 0);
}

TEST_F(CareerSaveTest, OnlyTheDiscsStoredTablesAreLoadedAndItsFunctionListsStay) {
  Global()->AddTable(ID("Stray"))->AddInteger(ID("x"), 1);
  SetStoredTables({"CareerData", "postLoadFunctions", "Stray"});
  const std::vector<u8> file = BuildFile();
  ASSERT_FALSE(file.empty());
  // The disc lists the career alone and runs another function after a load.
  SetStoredTables({"CareerData"});
  CTable* functions = Global()->GetTable(ID("postLoadFunctions"), true);
  functions->DeleteAllItems();
  // Listed twice here but once in the file, so two calls after the load show that the live list
  // ran; a list taken from the file would give one.
  functions->AddSysIDToTail(ID("TestPostLoad"));
  functions->AddSysIDToTail(ID("TestPostLoad"));
  CTable functionsBefore;
  functionsBefore.CopyTable(*functions);
  Global()->GetTable(ID("Stray"), true)->AddInteger(ID("x"), 2);
  CTable strayBefore;
  strayBefore.CopyTable(*Global()->GetTable(ID("Stray"), true));

  const std::string log = TestTraces([&] { EXPECT_TRUE(Load(file)); });
  EXPECT_TRUE(Holds("postLoadFunctions", functionsBefore));
  EXPECT_TRUE(Holds("Stray", strayBefore));
  EXPECT_EQ(PostLoadCalls(), 2);
  EXPECT_NE(log.find("postLoadFunctions is not a stored table: skipped"), std::string::npos) << log;
  EXPECT_NE(log.find("Stray is not a stored table: skipped"), std::string::npos) << log;
  // The fixture's tear-down does not delete this key, and the global table outlives the test.
  Global()->Delete(ID("Stray"));
}

TEST_F(CareerSaveTest, ACareerWithValuesNoCareerHasIsRefused) {
  struct SCase {
    const char* key;
    int value;
    bool loads;
  } const cases[] = {{"year", 2004, false}, {"year", 2005, true},      {"year", 2014, true},
                     {"year", 2015, false}, {"CareerPoints", -1, false}, {"WinStreak", 0, true}};
  for (const SCase& c : cases) {
    // The file is built while Cash is still 3625, then the live Cash becomes 1, so Cash afterwards
    // tells whether the load took effect. The accepted years run from 2005 to 2014.
    Career()->AddInteger(ID(c.key), c.value);
    const std::vector<u8> file = BuildFile();
    Career()->AddInteger(ID("Cash"), 1);
    EXPECT_EQ(Load(file), c.loads) << c.key << " " << c.value;
    EXPECT_EQ(Career()->GetInteger(ID("Cash"), true), c.loads ? 3625 : 1) << c.key << " " << c.value;
    Career()->AddInteger(ID("Cash"), 3625);
    // Each case must start from a valid career: the tried key goes, and the year is put back
    // because it may have been that key.
    Career()->Delete(ID(c.key));
    Career()->AddInteger(ID("year"), 2005);
  }
  // A bad value two tables down must be found too. SavedUnlockables has to be in the stored list,
  // or it would not be written at all.
  Global()->AddTable(ID("SavedUnlockables"))->AddTable(ID("ChipsOwned"))->AddInteger(ID("Chip1"), -2);
  SetStoredTables({"CareerData", "SavedUnlockables"});
  EXPECT_FALSE(Load(BuildFile()));
}

TEST_F(CareerSaveTest, ACareerTooLargeForTheFileIsRefusedWhenBuilt) {
  CTable* big = Career()->AddTable(ID("Big"));
  std::string text(200, 'x');
  // The strings alone take 372 x 200 = 74400 characters, which leaves 1376 of the 75776 bytes,
  // under four per string, for all the rest.
  for (int i = 0; i < 372; ++i) {
    big->AddStringToTail(text.c_str());
  }
  const std::string log = TestTraces([&] { EXPECT_EQ(gBuildCareerSaveBuffer(), nullptr); });
  EXPECT_NE(log.find("does not fit its file at table CareerData"), std::string::npos) << log;
  // The transfer buffer is larger and still takes it.
  char* transfer = nullptr;
  const int length = saveCareerDataToBuffer(&transfer);
  // Longer than the stored bytes, shorter than the working buffer.
  EXPECT_GT(length, static_cast<int>(kCareerFileBytes));
  EXPECT_LT(length, static_cast<int>(kCareerBufferBytes));
  MemFree(transfer);
}

TEST_F(CareerSaveTest, TheCompactAndBackupFormsLoadLikeTheFile) {
  CTable before;
  before.CopyTable(*Career());
  char* compact = nullptr;
  const int length = saveCareerDataToBuffer(&compact);
  ASSERT_NE(compact, nullptr);
  EXPECT_EQ(length % 4, 0);
  EXPECT_LT(length, 200);
  EXPECT_EQ(BigEndian32(reinterpret_cast<const u8*>(compact)),
            static_cast<u32>(CalculateCRC32(compact + 8, length - 8)));
  const std::vector<u8> compactBytes(compact, compact + length);
  // A negative length is refused before the same bytes are shown to load with their real one.
  EXPECT_FALSE(loadCareerDataFromBuffer(compact, -1));
  MemFree(compact);

  Career()->DeleteAllItems();
  EXPECT_TRUE(Load(compactBytes));
  EXPECT_TRUE(Holds("CareerData", before));

  std::vector<u8> file = BuildFile();
  Career()->DeleteAllItems();
  // The two loaders are crossed: the compact bytes went through the file loader above, and the
  // full-size file goes through the buffer loader here.
  EXPECT_TRUE(loadCareerDataFromBuffer(reinterpret_cast<char*>(file.data()), static_cast<int>(file.size())));
  EXPECT_TRUE(Holds("CareerData", before));

  u8* backup = gBuildCareerBackupBuffer();
  ASSERT_NE(backup, nullptr);
  Career()->DeleteAllItems();
  EXPECT_TRUE(gRestoreCareerBackupBuffer(backup));
  EXPECT_TRUE(Holds("CareerData", before));
  MemFree(backup);
}

TEST_F(CareerSaveTest, AnEmptyListWritesAnEmptyStreamThatLoadsAndChangesNothing) {
  SetStoredTables({});
  const std::vector<u8> file = BuildFile();
  // An empty list is not a failed build, which BuildFile would report as an empty vector.
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file[8], 16);
  CTable before;
  before.CopyTable(*Career());
  EXPECT_TRUE(Load(file));
  EXPECT_TRUE(Holds("CareerData", before));
}

}  // namespace
}  // namespace career_save_test
