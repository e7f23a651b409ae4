// Records of geometry, animations, light sets and static worlds: the empty and "Default"
// fallbacks, the names a model file is read under, registration and removal.
#include <gtest/gtest.h>

#include <string>

#include "AssetTestFixture.h"
#include "Assets/SceneLights.h"
#include "Tests/Graphics/Lights/LightSetFiles.h"

namespace {
// Objects the manager only stores: any address will do.
template <typename T>
T* Fake(int& storage) {
  // The pointer may be stored and compared but not dereferenced; separate ints stand for separate
  // objects.
  return reinterpret_cast<T*>(&storage);
}

class AssetRecordTest : public CAssetTest {};

TEST_F(AssetRecordTest, UnknownNamesGiveTheEmptyRecordsAndTheDefaults) {
  for (bool bAssert : {false, true}) {
    // A miss returns the address of a shared record whose m_pAsset is null, whatever the flag, so
    // a caller has to test m_pAsset and not the record.
    EXPECT_EQ(m_pManager->GetGeometry(CStringToID("nothing"), bAssert), &gs_GeomNoAssert);
    EXPECT_EQ(m_pManager->GetStaticWorld(CStringToID("nothing"), bAssert), &gs_WorldNoAssert);
  }
  EXPECT_EQ(gs_GeomNoAssert.m_pAsset, nullptr);
  EXPECT_EQ(gs_WorldNoAssert.m_pAsset, nullptr);
  // Animations and light sets give null on a miss until a Default is registered; from then on a
  // miss returns that record.
  EXPECT_EQ(m_pManager->GetAnimation(CStringToID("walk")), nullptr);
  EXPECT_EQ(m_pManager->GetLightset(CStringToID("bar")), nullptr);

  int storage = 0;
  ASSERT_TRUE(m_pManager->AddLoadedAnimation(Fake<CAnimation>(storage), CStringToID("Default")));
  CAnimationAsset* pDefault = m_pManager->GetAnimation(CStringToID("Default"));
  ASSERT_NE(pDefault, nullptr);
  EXPECT_EQ(m_pManager->GetAnimation(CStringToID("walk")), pDefault);
  ASSERT_TRUE(m_pManager->AddLoadedAnimation(Fake<CAnimation>(storage), CStringToID("walk")));
  EXPECT_NE(m_pManager->GetAnimation(CStringToID("walk")), pDefault);
  EXPECT_DEATH(m_pManager->AddLoadedAnimation(Fake<CAnimation>(storage), ConstCStringToID("walk")),
               "Animation walk already exists in the asset manager!");
  // Removal hands the stored pointer back, and the name falls back to the default again.
  EXPECT_EQ(m_pManager->RemoveAnimation(CStringToID("walk")), Fake<CAnimation>(storage));
  EXPECT_EQ(m_pManager->GetAnimation(CStringToID("walk")), pDefault);
}

// The last four characters are cut off without looking at them. A name shorter than that, such as
// ab, leaves an empty stem. For 130 letters the model name keeps 126, while the index stem is
// clipped to 118, so that with the ten characters of _index.txt it comes to 128 plus the
// terminator.
TEST_F(AssetRecordTest, ModelFileNames) {
  const std::string longName(130, 'a');
  struct {
    std::string file, vqd, index;
  } cases[] = {
      {"Foo.xyz", "Foo.vqd", "Foo_index.txt"},
      {"Players/Dealer.vqd", "Players/Dealer.vqd", "Players/Dealer_index.txt"},
      {"ab", ".vqd", "_index.txt"},
      {longName, std::string(126, 'a') + ".vqd", std::string(118, 'a') + "_index.txt"},
  };
  for (const auto& c : cases) {
    char vqd[CAssetManager::kAssetFileNameSize];
    char index[CGeometryAsset::kIndexFileNameSize];
    CAssetManager::BuildAssetFileNames(c.file.c_str(), vqd, index);
    EXPECT_EQ(vqd, c.vqd);
    EXPECT_EQ(index, c.index);
  }
}

TEST_F(AssetRecordTest, GeometryAndWorldsRegisterOnceAndComeBackOnRemoval) {
  int model = 0, world = 0;
  // A null model is refused and leaves the name free for the next call.
  EXPECT_FALSE(m_pManager->AddGeometry(nullptr, CStringToID("clone"), 0));
  ASSERT_TRUE(m_pManager->AddGeometry(Fake<CModel>(model), CStringToID("clone"), 3));
  CGeometryAsset* pClone = m_pManager->GetGeometry(CStringToID("clone"), true);
  EXPECT_EQ(pClone->m_iGeomIndex, 3u);
  // AddGeometry takes the name as the index table checksum and leaves the file name empty.
  // AddLoadedGeometry below does the reverse, with checksum 0 and a file name built from the model
  // path.
  EXPECT_EQ(pClone->m_IndexTableChecksum, CStringToID("clone"));
  EXPECT_STREQ(pClone->m_IndexFileName, "");

  // Taken after clone was added, so it measures the table record alone: removing that must give
  // back what adding it took.
  const u32 heapBefore = FreeIn("HeapAssetTest");
  ASSERT_TRUE(m_pManager->AddLoadedGeometry(Fake<CModel>(model), CStringToID("table"), 1, "Levels/Table.xyz"));
  CGeometryAsset* pTable = m_pManager->GetGeometry(CStringToID("table"), false);
  EXPECT_STREQ(pTable->m_IndexFileName, "Levels/Table_index.txt");
  EXPECT_EQ(pTable->m_IndexTableChecksum, 0u);
  EXPECT_EQ(m_pManager->RemoveGeometry(CStringToID("table")), Fake<CModel>(model));
  EXPECT_EQ(m_pManager->GetGeometry(CStringToID("table"), false), &gs_GeomNoAssert);
  EXPECT_EQ(m_pManager->RemoveGeometry(CStringToID("table")), nullptr);
  EXPECT_EQ(FreeIn("HeapAssetTest"), heapBefore);
  // Removing an aliased record returns null, yet the record itself goes: the name can be
  // registered again right after.
  pClone->m_bAliased = true;
  EXPECT_EQ(m_pManager->RemoveGeometry(CStringToID("clone")), nullptr) << "an aliased record owns nothing";
  ASSERT_TRUE(m_pManager->AddGeometry(Fake<CModel>(model), ConstCStringToID("clone"), 0));
  EXPECT_DEATH(m_pManager->AddGeometry(Fake<CModel>(model), ConstCStringToID("clone"), 0),
               "You cannot have 2 Geometry with identical names! \\(clone\\)");

  ASSERT_TRUE(m_pManager->AddLoadedStaticWorld(Fake<CStaticWorld>(world), ConstCStringToID("casino"), 2));
  EXPECT_EQ(m_pManager->GetStaticWorld(CStringToID("casino"), true)->m_iWorldIndex, 2u);
  EXPECT_DEATH(m_pManager->AddLoadedStaticWorld(Fake<CStaticWorld>(world), ConstCStringToID("casino"), 0),
               "You cannot have 2 static worlds with identical names! \\(casino\\)");
  EXPECT_EQ(m_pManager->RemoveStaticWorld(CStringToID("casino")), Fake<CStaticWorld>(world));
}

TEST_F(AssetRecordTest, LightSetsAreNamedAndNotRegisteredTwice) {
  using namespace lights_test;
  WriteDisc("Levels/lights.vqd", LightFile(LightSet({Omni(CVec3f(1, 2, 3), 4.0f)})));
  const u32 name = CStringToID("bar");
  ASSERT_TRUE(m_pManager->LoadLightset("Levels/lights.vqd", name, 0));
  CLightsetAsset* pRecord = m_pManager->GetLightset(name);
  ASSERT_NE(pRecord, nullptr);
  EXPECT_EQ(pRecord->m_Id, name);
  EXPECT_EQ(static_cast<CSceneLights*>(pRecord->m_pAsset)->m_NumLights, 1u);

  const u32 heapBefore = FreeIn("HeapAssetTest");
  // A second load under the name is refused with false and does not stop the program as it does
  // for geometry. Like the load of a missing file, it must return any memory taken on the way,
  // hence the heap check.
  EXPECT_FALSE(m_pManager->LoadLightset("Levels/lights.vqd", name, 0));
  EXPECT_EQ(m_pManager->GetLightset(name), pRecord);
  EXPECT_FALSE(m_pManager->LoadLightset("Levels/missing.vqd", CStringToID("other"), 0));
  EXPECT_EQ(m_pManager->GetLightset(CStringToID("other")), nullptr);
  EXPECT_EQ(FreeIn("HeapAssetTest"), heapBefore);

  ASSERT_TRUE(m_pManager->LoadLightset("Levels/lights.vqd", CStringToID("Default"), 0));
  // The record's own m_Id tells a caller that it got the fallback and not the set it asked for.
  EXPECT_EQ(m_pManager->GetLightset(CStringToID("other"))->m_Id, CStringToID("Default"));
  m_pManager->ReleaseLightset(name);
  EXPECT_EQ(m_pManager->GetLightset(name)->m_Id, CStringToID("Default"));
  // The false argument does not spare Default, so a miss gives null again.
  m_pManager->ReleaseLightsets(false);
  EXPECT_EQ(m_pManager->GetLightset(name), nullptr);
}
}  // namespace
