// The sample disc's venues: the level tables, the menu's levels and their locks, the venue
// unlockables and each level's node file, read from their sources as the program reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "Assets/AssetManager.h"
#include "Game/Code/AI/PokerNodeManager.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/Unlockables.h"
#include "Support/DiscTestEnvironment.h"
#include "Particles/ParticleManager.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"
#include "Math/Mtx4x4f.h"
#include "System/Memory/Memory.h"

VORN_TABLE_TEST_ENVIRONMENT();

namespace {

u32 ID(const char* name) { return CStringToID(name); }

// Disc paths and their sources under Data/.
const struct {
  const char* disc;
  const char* source;
} kDataFiles[] = {{"Shell/ShellGlobals.vqs", "DATA.PAK/Shell/ShellGlobals.vqs"},
                  {"Levels/Sample/Sample.ain", "Levels/Sample/Sample.ain"}};

class CLevelDataTest : public CDiscTest {
 protected:
  void SetUp() override {
    CDiscTest::SetUp();
    for (const auto& file : kDataFiles) {
      std::ifstream source(std::string(VORN_SOURCE_DIR) + "/Data/" + file.source);
      std::stringstream bytes;
      bytes << source.rdbuf();
      ASSERT_FALSE(bytes.str().empty()) << file.source;
      WriteDisc(file.disc, bytes.str());
    }
    for (const char* key : {"LevelInfo", "LevelSelectLevels", "LevelLockTable", "UnlockableInfo", "SavedUnlockables"}) {
      CTable::s_pGlobalTable->Delete(ID(key));
    }
    CTableTextLoader loader;
    ASSERT_TRUE(loader.LoadFromFile("Shell/ShellGlobals.vqs", *CTable::s_pGlobalTable, false));
    CLevelManager::Get()->Init("LevelInfo", "LevelSelectLevels", "LevelLockTable");
    CUnlockablesManager::Get().Init(true);
    // What the node file's world groups reach: the asset manager (the entities' geometry is
    // not on this disc) and the particle manager.
    for (const char* alias : {"HeapAssetManager", "HeapParticleManager"}) {
      if (!MemHeapExists(ID(alias))) {
        MemAliasHeap(ID(alias), STRATEGY_PERM, ID("HeapTest"));
      }
    }
    CAssetManager::Initialize(4, 4, 4, 4, 4, 4);
    m_Heaps.geometryAlloc.heapGeometry = ID("HeapTest");
    CAssetManager::s_pGlobalAssetManager->AddAllocDescSet(&m_Heaps, ID("LevelData"));
    CAssetManager::s_pGlobalAssetManager->SetAllocDescSet(ID("LevelData"));
    if (CParticleManager::Get() == nullptr) {
      CParticleManager::Initialize(64);
    }
  }
  void TearDown() override {
    CAssetManager::Shutdown();
    CDiscTest::TearDown();
  }

  SAllocDescSet m_Heaps = {};
};

TEST_F(CLevelDataTest, ThreeVenuesWithTheFinalTableOpenAndOwned) {
  CLevelManager* levels = CLevelManager::Get();
  ASSERT_EQ(levels->GetNumberOfLevels(), 3);
  EXPECT_EQ(levels->GetLevelLockTable()->m_iNumItems, 3);
  EXPECT_EQ(levels->LevelIsLocked(static_cast<unsigned long>(kDefaultGameLevel)), 0);
  EXPECT_STREQ(levels->GetLevelDisplayName(kDefaultGameLevel), "The Final Table");
  EXPECT_NE(levels->GetLevelChipPrize(kDefaultGameLevel), 0u);
  EXPECT_EQ(ID("level_final_table"), kDefaultGameLevel);
  CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  // The three of the menu and the career's first venue.
  EXPECT_EQ(unlockables.GetNumUnlockables(eUNLOCKABLE_LEVELS), 4);
  EXPECT_EQ(unlockables.DoesUserHaveUnlockable(kDefaultGameLevel, eUNLOCKABLE_LEVELS), 1);
  EXPECT_EQ(unlockables.DoesUserHaveUnlockable(ID("level_10"), eUNLOCKABLE_LEVELS), 0);
  EXPECT_EQ(unlockables.DoesUserHaveUnlockable(kDefaultGameLevel, eUNLOCKABLE_MULTITABLE_LEVELS), 1);
  // Every venue unlockable is a level of the table, and its name shows.
  for (int i = 0; i < unlockables.GetNumUnlockables(eUNLOCKABLE_LEVELS); ++i) {
    CUnlockable item;
    ASSERT_TRUE(unlockables.GetUnlockableByIndex(i, item, eUNLOCKABLE_LEVELS));
    EXPECT_EQ(levels->SetCurrentLevel(item.GetName()), 1) << GetStringFromSysID(item.GetName());
    EXPECT_NE(levels->GetCurrentLevelAmbience(), nullptr);
  }
}

// Centimetres, as the level's models.
TEST_F(CLevelDataTest, EachLevelsNodeFileSeatsNinePlayersRoundTheTable) {
  CLevelManager* levels = CLevelManager::Get();
  for (int i = 0; i < levels->GetNumberOfLevels(); ++i) {
    CLevel level;
    ASSERT_TRUE(levels->GetLevelByIndex(i, level));
    const std::string file = std::string(level.m_pLevelTable->GetString(ID("File"), true)) + ".ain";
    CPokerNodeManager nodes;
    ASSERT_EQ(nodes.Initialize(file.c_str(), 9), 1) << file;
    for (int seat = 0; seat < CPokerNodeManager::kMaxSeats; ++seat) {
      const CVec3f& at = nodes.GetPlayerPosition(seat);
      const CVec3f& cards = nodes.m_PlayerCardPositions[seat];
      const float away = at.mAxis[0] * at.mAxis[0] + at.mAxis[2] * at.mAxis[2];
      const float cardsAway = cards.mAxis[0] * cards.mAxis[0] + cards.mAxis[2] * cards.mAxis[2];
      EXPECT_GT(away, 100.0f * 100.0f) << file << " seat " << seat;
      EXPECT_LT(cardsAway, away) << file << " seat " << seat << ": the cards lie on the table";
      EXPECT_GT(cards.mAxis[1], 50.0f) << file << " seat " << seat;
    }
    EXPECT_GT(nodes.GetPotPosition().mAxis[1], 50.0f) << file;
    EXPECT_LT(nodes.m_DealerPosition.mAxis[2], -100.0f) << file;
  }
}

// Every card face the table's card stacks and the peek's hand-held cards put on (the large
// pictures) is a texture the disc's card list loads, and so is the back.
TEST_F(CLevelDataTest, EveryLargeCardPictureIsATextureOfTheCardList) {
  const CTable* list = CTable::s_pGlobalTable->GetTable(ID("CardTextureList"), false);
  ASSERT_NE(list, nullptr);
  for (int i = CCard::CI_2C; i <= CCard::CI_AS; ++i) {
    const u32 picture = gCardToImageID(static_cast<CCard::eCardIndex>(i), LARGE_CARD);
    EXPECT_NE(list->GetItemByName(picture), nullptr) << "card " << i << " " << GetStringFromSysID(picture);
  }
  EXPECT_NE(list->GetItemByName(gCardBackImageID(LARGE_CARD)), nullptr) << "the back";
}

// A seat's peek camera (Data/Models/Sources/CameraPeekN.model, its first key) looks from its
// player's eyes: over his seat, behind the cards he holds up 24 in front of his node and 88
// high, its line of sight through them.
TEST_F(CLevelDataTest, EachSeatsPeekLooksFromItsPlayersEyesAtTheCardsHeHolds) {
  CPokerNodeManager nodes;
  ASSERT_EQ(nodes.Initialize("Levels/Sample/Sample.ain", 9), 1);
  for (int seat = 0; seat < CPokerNodeManager::kMaxSeats; ++seat) {
    const std::string file =
        std::string(VORN_SOURCE_DIR) + "/Data/Models/Sources/CameraPeek" + std::to_string(seat) + ".model";
    std::ifstream clip(file);
    std::string line;
    while (std::getline(clip, line) && line.rfind("frame0 ", 0) != 0) {
    }
    std::istringstream key(line.substr(7));
    float time = 0, fov = 0;
    CVec3f eye, target;
    key >> time >> eye.mAxis[0] >> eye.mAxis[1] >> eye.mAxis[2] >> target.mAxis[0] >> target.mAxis[1] >>
        target.mAxis[2] >> fov;
    ASSERT_FALSE(key.fail()) << file;
    const CVec3f& angles = nodes.GetPlayerOrientationBySeatNum(static_cast<unsigned long>(seat));
    CMtx4x4f turn;
    turn.SetFromAngles(angles.mAxis[0], angles.mAxis[1], angles.mAxis[2]);
    const CVec3f ahead(turn.mAt.mAxis[0], 0.0f, turn.mAt.mAxis[2]);
    const CVec3f node = nodes.GetPlayerPositionBySeatNum(static_cast<unsigned long>(seat));
    const CVec3f cards = node + ahead * 24.0f + CVec3f(0.0f, 88.0f, 0.0f);
    const CVec3f fromNode = eye - node;
    const float forward = fromNode.mAxis[0] * ahead.mAxis[0] + fromNode.mAxis[2] * ahead.mAxis[2];
    const float aside = fromNode.mAxis[0] * ahead.mAxis[2] - fromNode.mAxis[2] * ahead.mAxis[0];
    EXPECT_GE(forward, 0.0f) << file << ": the eyes are over the seat";
    EXPECT_LT(forward, 20.0f) << file << ": the eyes are behind the cards";
    EXPECT_LT(std::fabs(aside), 2.0f) << file;
    EXPECT_GT(eye.mAxis[1], 130.0f) << file << ": the eyes are over the cards";
    // The cards' distance from the line of sight.
    const CVec3f sight = gNormalizeIfLong(target - eye);
    const CVec3f toCards = cards - eye;
    const float along = toCards.mAxis[0] * sight.mAxis[0] + toCards.mAxis[1] * sight.mAxis[1] +
                        toCards.mAxis[2] * sight.mAxis[2];
    EXPECT_GT(along, 0.0f) << file << ": the camera faces the cards";
    EXPECT_LT(gLength(toCards - sight * along), 8.0f) << file << ": the cards are in the middle of the view";
  }
}

}  // namespace
