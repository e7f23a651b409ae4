// The hosts' talk: a phrase table read line by line, each line a host's voice on the
// voice-over channel, the next only once the channel is silent and the line has lasted more
// than 15 updates; camera markers; the reasons a talk ends.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "Assets/AssetManager.h"
#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "Audio/Music.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/PokerCameraComponent.h"
#include "Game/Code/Components/HostCharactersComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/Components/VoiceAnimComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "HostDisc.h"
#include "Shell/Code/ShManager.h"
#include "Support/FakeAnimationAssets.h"
#include "Support/WaitUntil.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {
// SetUp registers a one-second clip under this id, and the phrase tables name it right after a
// camera marker.
const u32 kCameraAnim = 0x5EC0A11E;

// A phrase-table item: a name id or a string.
struct SItem {
  // The constructors are implicit so that one brace list can mix hosts, ids and text, as in
  // {LEFT_HOST, "Welcome"}. Text stays null for an id, and Phrases tells the two kinds apart by
  // that.
  SItem(u32 id) : id(id) {}
  // Without this overload a host would convert to u32, and its index would go into the table in
  // place of its name id.
  SItem(eHosts host) : id(gs_HostEnumIDs[host]) {}
  SItem(const char* text) : text(text) {}
  u32 id = 0;
  const char* text = nullptr;
};

// Builds a table camera and the hosts on fake clips, then plays phrase tables through
// CHostCharactersComponent. Phrases makes the table, StartHosts begins the talk, and Updates
// advances it one call at a time. Speak and SilenceVoiceChannel set whether the voice channel is
// busy, the state that, with the update count, decides when the next line may start.
// AreHostsFinished then tells whether the talk goes on or why it ended.
class CHostCharactersTest : public CFakeAnimationAssets {
 protected:
  void SetUp() override {
    CFakeAnimationAssets::SetUp();
    AddAnim(kCameraAnim, 1.0f);
    // The table camera as the table props build it: its mode plays on channel 0.
    CCompositeObject* camera = new CCompositeObject(CStringToID("TestCamera"));
    m_pCamera = new CPokerCameraComponent;
    camera->AddComponent(m_pCamera);
    m_pCameraChannels = new CAnimControlComponent(false);
    camera->AddComponent(m_pCameraChannels);
    camera->Finalize();
    m_pCameraChannels->UpdateObject(&m_Body);
    // The camera joins the base fixture's list of objects. The hosts' object stays out of it,
    // since some tests delete and rebuild it, and TearDown here deletes it.
    m_Objects.push_back(camera);
    CGameFlow::Get().m_pPokerCam = m_pCamera;
    MakeHosts();
  }
  // Overwrites both pointers without freeing anything, so a test that builds the hosts again must
  // delete the old object first.
  void MakeHosts() {
    m_pObject = new CCompositeObject(gGetHostsObjectID());
    m_pHosts = new CHostCharactersComponent;
    m_pObject->AddComponent(m_pHosts);
    m_pObject->Finalize();
  }
  void TearDown() override {
    SilenceVoiceChannel();
    // A test that has already deleted the object leaves null here, which delete accepts. The
    // tables go only after the hosts whose talks were started from them.
    delete m_pObject;
    for (CTable* table : m_Tables) {
      delete table;
    }
    // The game flow outlives the fixture and must not keep a pointer to its camera.
    CGameFlow::Get().m_pPokerCam = nullptr;
    CFakeAnimationAssets::TearDown();
  }

  // The items keep their order, as a talk is read from head to tail. The fixture owns the table
  // until TearDown, so callers pass the result straight to StartHosts and never delete it.
  CTable* Phrases(std::initializer_list<SItem> items) {
    CTable* table = new CTable;
    for (const SItem& item : items) {
      if (item.text != nullptr) {
        table->AddStringToTail(item.text);
      } else {
        table->AddSysIDToTail(item.id);
      }
    }
    m_Tables.push_back(table);
    return table;
  }
  // Only the hosts' component is updated, with no audio frames, so a test keeps the channel as it
  // set it while it counts updates.
  void Updates(int count) {
    for (int i = 0; i < count; ++i) {
      m_pHosts->Update();
    }
  }
  CCompositeObject* Host(eHosts host) const { return m_pHosts->m_pHosts[host]->GetParentObject(); }
  bool HostShown(eHosts host) const { return Host(host)->m_bIsHidden == 0; }
  CVoiceAnimComponent* Voice(eHosts host) const {
    return static_cast<CVoiceAnimComponent*>(Host(host)->GetComponent(COMPONENT_VOICE_ANIM));
  }
  // The speaking host's line, preloaded on the audio thread, starts as the host takes its
  // first mouth shape.
  void Speak() {
    ASSERT_NE(m_pHosts->m_CurrentHost, HOST_NONE);
    bool preloaded = false;
    // The wait must come before the host's update below, because that update can start the line
    // only when it is already preloaded.
    WithAudioFrames([&] { preloaded = WaitUntil([] { return CMusic::Get()->IsPreLoaded(E_VOICE2); }); });
    ASSERT_TRUE(preloaded);
    Host(m_pHosts->m_CurrentHost)->Update();
    ASSERT_TRUE(Speaking());
  }
  static bool Speaking() { return CMusic::Get()->IsPlaying(E_VOICE2); }
  // The names of the meshes of a host's body.
  std::set<u32> Meshes(eHosts host) const {
    // A set leaves out the order of the meshes and any repeats. It stays empty when the body has
    // no geometry or its model is not loaded.
    std::set<u32> names;
    const auto* body = static_cast<CModelComponent*>(Host(host)->GetComponent(COMPONENT_MODEL));
    if (const CGeometryAsset* geometry = body->m_GeomObj.GetGeom()) {
      const CModel* model = static_cast<const CModel*>(geometry->m_pAsset);
      for (u32 i = 0; model != nullptr && i < model->m_NumSubGeoms; ++i) {
        names.insert(model->m_pSubGeomList[i].m_Name);
      }
    }
    return names;
  }

  CPokerCameraComponent* m_pCamera = nullptr;
  CAnimControlComponent* m_pCameraChannels = nullptr;
  CCompositeObject* m_pObject = nullptr;
  CHostCharactersComponent* m_pHosts = nullptr;
  std::vector<CTable*> m_Tables;
};

TEST_F(CHostCharactersTest, ACameraMarkerPutsTheTableCameraOnItsAnimationBeforeTheProSpeaks) {
  ASSERT_EQ(m_pHosts->StartHosts(Phrases({LEFT_HOST, "Welcome", CHostCharactersComponent::kCameraMarker, kCameraAnim,
                                          HOST_PRO, "Hello"})),
            1);
  EXPECT_EQ(m_pHosts->m_CurrentHost, LEFT_HOST);
  EXPECT_EQ(m_pCamera->m_eCamMode, PCAM_PLAYER_VIEW) << "a line without a marker leaves the camera";
  // With the channel silent, only the count of updates still holds the first line back. The cap of
  // 100 ends the loop if the talk never moves on.
  SilenceVoiceChannel();
  int updates = 0;
  while (m_pHosts->m_CurrentHost == LEFT_HOST && updates < 100) {
    m_pHosts->Update();
    ++updates;
  }
  ASSERT_EQ(m_pHosts->m_CurrentHost, HOST_PRO);
  EXPECT_EQ(m_pCamera->m_eCamMode, PCAM_CAMERA_ANIM);
  EXPECT_EQ(m_pCamera->m_iAnimID, kCameraAnim) << "the regular animation";
  EXPECT_EQ(m_pCameraChannels->m_AnimChannels[0].m_AnimName, kCameraAnim) << "plays on the camera";
  EXPECT_TRUE(Voice(HOST_PRO)->IsAnimRunning()) << "the prefixed line: \"Hello\" alone is not on the disc";
  EXPECT_EQ(Voice(HOST_PRO)->m_currentVoiceAnimID, CStringToID("Hello"));
  EXPECT_EQ(m_pHosts->AreHostsFinished(), 0);
}

TEST_F(CHostCharactersTest, TheNextPhraseStartsOnTheSixteenthUpdateAndOnlyOnceTheChannelIsSilent) {
  ASSERT_EQ(m_pHosts->StartHosts(Phrases({LEFT_HOST, "Welcome", RIGHT_HOST, "Welcome", HOST_ROOKIE, "Hello"})), 1);
  SilenceVoiceChannel();
  Updates(15);
  EXPECT_EQ(m_pHosts->m_CurrentHost, LEFT_HOST) << "15 updates are not enough";
  Updates(1);
  EXPECT_EQ(m_pHosts->m_CurrentHost, RIGHT_HOST);
  // Counted from 0, item 3 of the table is the right host's "Welcome": items 0 and 1 were the left
  // host and his line, item 2 the right host.
  EXPECT_EQ(m_pHosts->m_CurrentPhraseCount, 3);

  Speak();
  // Forty updates are well past the sixteen a silent line needs, so only the busy channel can be
  // holding the talk back.
  Updates(40);
  EXPECT_EQ(m_pHosts->m_CurrentHost, RIGHT_HOST) << "the right host's line still plays";
  SilenceVoiceChannel();
  // One update is enough here, because the count went on past its limit while the line was
  // playing.
  Updates(1);
  EXPECT_EQ(m_pHosts->m_CurrentHost, HOST_ROOKIE);
  EXPECT_TRUE(Voice(HOST_ROOKIE)->IsAnimRunning()) << "with his prefix";

  SilenceVoiceChannel();
  Updates(16);
  EXPECT_EQ(m_pHosts->AreHostsFinished(), 100);
  EXPECT_EQ(m_pHosts->m_CurrentHost, HOST_NONE);
  Updates(20);
  EXPECT_FALSE(Speaking()) << "and nobody speaks again";
}

TEST_F(CHostCharactersTest, ATalkThatCannotGoOnEndsWithItsReason) {
  struct SCase {
    const char* what;
    // The items live as long as the array of cases, since brace initialization extends the life of
    // the array behind the list. A copy of an SCase would share those items and not own them.
    std::initializer_list<SItem> items;
    // A talk under way reports 0. Here 100 means that the table was read to its end, and the
    // smaller numbers tell why a talk broke off.
    int status;
  };
  const SCase cases[] = {
      {"a host without a phrase", {LEFT_HOST}, 3},
      {"a host id of no host", {CStringToID("DEALER"), "Welcome"}, 2},
      {"a marker at the end", {CHostCharactersComponent::kCameraMarker, kCameraAnim}, 2},
      {"a line that is not on the disc", {RIGHT_HOST, "Hello"}, 4},
      {"an empty table", {}, 100},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(m_pHosts->StartHosts(Phrases(c.items)), 0);
    EXPECT_EQ(m_pHosts->AreHostsFinished(), c.status);
    EXPECT_EQ(m_pHosts->m_CurrentHost, HOST_NONE);
    EXPECT_FALSE(CMusic::Get()->IsPreLoaded(E_VOICE2)) << "nothing waits on the channel";
  }
  EXPECT_EQ(m_pHosts->StartHosts(nullptr), 0);
  // The 100 is left over from the empty table, so that case must stay the last one in the list.
  EXPECT_EQ(m_pHosts->AreHostsFinished(), 100) << "a null table changes nothing";
}

TEST_F(CHostCharactersTest, HostsAreShownOnlyWhileTheyTalk) {
  for (int host = 0; host < NUM_HOSTS; ++host) {
    EXPECT_FALSE(HostShown(static_cast<eHosts>(host))) << host;
  }
  ASSERT_EQ(m_pHosts->StartHosts(Phrases({HOST_PRO, "Hello", LEFT_HOST, "Welcome"})), 1);
  // All the hosts appear together, even those without a line in this table.
  for (int host = 0; host < NUM_HOSTS; ++host) {
    EXPECT_TRUE(HostShown(static_cast<eHosts>(host))) << host;
  }
  EXPECT_EQ(m_pObject->m_bIsHidden, 0);
  Speak();

  WithAudioFrames([this] { m_pHosts->EndHosts(); });
  EXPECT_EQ(m_pHosts->AreHostsFinished(), 101);
  EXPECT_FALSE(Speaking());
  EXPECT_FALSE(Voice(HOST_PRO)->IsAnimRunning());
  EXPECT_EQ(m_pObject->m_bIsHidden, 1);
  for (int host = 0; host < NUM_HOSTS; ++host) {
    EXPECT_FALSE(HostShown(static_cast<eHosts>(host))) << host;
  }
  // Twenty updates on a silent channel would have brought the left host's line if the talk were
  // still running.
  Updates(20);
  EXPECT_EQ(m_pHosts->m_CurrentHost, HOST_NONE) << "an ended talk does not go on";
}
TEST_F(CHostCharactersTest, EachHostStandsAtItsNodeTurnedByItsAngleInDegrees) {
  CPokerNodeManager& nodes = CGameFlow::Get().m_NodeManager;
  nodes.m_HostPositions[HOST_ROOKIE] = CVec3f(120.0f, 0.0f, -300.0f);
  nodes.m_HostOrientations[HOST_ROOKIE] = CVec3f(0.0f, 90.0f, 0.0f);
  // The node was filled in after SetUp had built the hosts, so they have to be placed from it now.
  m_pHosts->InitPositions();
  const CCompositeObject* rookie = Host(HOST_ROOKIE);
  EXPECT_FLOAT_EQ(rookie->m_Pos.mAxis[0], 120.0f);
  EXPECT_FLOAT_EQ(rookie->m_Pos.mAxis[1], kCharacterRootHeight) << "standing on the node";
  EXPECT_FLOAT_EQ(rookie->m_Pos.mAxis[2], -300.0f);
  // A quarter turn about y: the object's "at" row lies along x.
  EXPECT_NEAR(std::fabs(rookie->m_Matrix.mAt.mAxis[0]), 1.0f, 1e-5f);
  // This entry is the cosine of the angle. Had the 90 been taken as radians, it would be about
  // -0.448 instead of 0.
  EXPECT_NEAR(rookie->m_Matrix.mAt.mAxis[2], 0.0f, 1e-5f);
  // The nodes belong to the game flow, which later tests share, so the changed position and angle
  // must not stay behind.
  nodes.ClearNodes();
}
TEST_F(CHostCharactersTest, EachHostsBodyKeepsTheMeshesOfItsOwnBlueprintOnly) {
  delete m_pObject;  // built before the base bodies were loaded
  // Static because the global asset manager is given its address below and lives on after this
  // test.
  static SAllocDescSet s_Heaps = {};
  const u32 heap = CStringToID("HeapPerm");
  if (!MemHeapExists(CStringToID("HeapRwPngImage"))) {
    MemAliasHeap(CStringToID("HeapRwPngImage"), STRATEGY_PERM, heap);  // the bodies' textures
  }
  SGeometryAssetAllocDesc& g = s_Heaps.geometryAlloc;
  // The loop goes over the addresses of the fields, so that the assignment writes into the
  // descriptor and not into copies.
  for (u32* h : {&g.heapAnimation, &g.heapMaterialList, &g.heapSkeleton, &g.heapTexDict, &g.heapVertexBuffer,
                 &g.heapGeometry, &g.heapIndexBuffer}) {
    *h = heap;
  }
  CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
  assets->AddAllocDescSet(&s_Heaps, CStringToID("HostBodies"));
  // Adding the set only registers it. It has to be selected before the two loads below, which are
  // meant to use its heaps.
  assets->SetAllocDescSet(CStringToID("HostBodies"));
  const u32 maleBody = 0x534B519E, femaleBody = 0x6A5C104B;
  assets->LoadGeometry(kMaleBodyFile, maleBody, 0, false, heap);
  assets->LoadGeometry(kFemaleBodyFile, femaleBody, 0, false, heap);
  ASSERT_NE(assets->GetGeometry(femaleBody, false)->m_pAsset, nullptr);
  // The hosts are built only now, when both base bodies are loaded for them to take their meshes
  // from.
  MakeHosts();

  const std::set<u32> man = {CStringToID("Body_Legs"), CStringToID("Body_Hands"), CStringToID("Hair_Short"),
                             CStringToID("Glasses_01")};
  const std::set<u32> woman = {CStringToID("Body_Legs"), CStringToID("Body_Hands"), CStringToID("Hair_Long")};
  EXPECT_EQ(Meshes(LEFT_HOST), man);
  EXPECT_EQ(Meshes(RIGHT_HOST), woman) << "no glasses left over from the host built before";
  EXPECT_EQ(Meshes(HOST_PRO), man);
  EXPECT_EQ(Meshes(HOST_ROOKIE), man);

  // The hosts go before the bodies they show are released, and the null keeps TearDown from
  // deleting the object a second time.
  delete m_pObject;
  m_pObject = nullptr;
  assets->ReleaseGeometry(maleBody);
  assets->ReleaseGeometry(femaleBody);
}
// The game flow's start of the talk: a phrase table of the global table starts the hosts, who
// are created when the scene has none, and the HUD gives way to them.
TEST_F(CHostCharactersTest, TheGameFlowStartsTheHostsFromItsPhraseTableCreatingThemWhenMissing) {
  // The shell may already exist from another test. A new one is only marked as initialized, which
  // is enough for the HUD flag used here.
  if (CShManager::Get() == nullptr) {
    CShManager::Instantiate()->m_bInitialized = true;
  }
  CShManager* shell = CShManager::Get();
  CGameFlow& flow = CGameFlow::Get();
  const u32 phrases = CStringToID("TestHostPhrases");
  // The global table owns this one, so it is not put in m_Tables and is deleted by its id at the
  // end.
  CTable* table = CTable::s_pGlobalTable->AddTable(phrases);
  table->AddSysIDToTail(gs_HostEnumIDs[HOST_PRO]);
  table->AddStringToTail("Hello");
  shell->m_bDisplayHUDOverlay = false;
  // Both the object and the flow's pointer to its component must go, so that InitAnnouncers finds
  // no hosts and has to create them.
  delete m_pObject;
  m_pObject = nullptr;
  flow.m_pHostComponent = nullptr;

  // No table has this id, so the call must fail before it creates hosts or touches the HUD.
  EXPECT_EQ(flow.InitAnnouncers(CStringToID("TestNoPhrases")), 0);
  EXPECT_EQ(flow.m_pHostComponent, nullptr) << "no hosts without their phrases";
  EXPECT_FALSE(shell->m_bDisplayHUDOverlay);

  EXPECT_EQ(flow.InitAnnouncers(phrases), 1);
  // The fixture takes over the object that the flow created, so that TearDown deletes it like one
  // from MakeHosts.
  m_pObject = CCompositeObjectManager::Instance()->GetCompositeObjectByID(gGetHostsObjectID());
  ASSERT_NE(m_pObject, nullptr);
  m_pHosts = flow.m_pHostComponent;
  ASSERT_NE(m_pHosts, nullptr);
  EXPECT_EQ(m_pObject->GetComponent(COMPONENT_HOST_CHARACTERS), m_pHosts);
  EXPECT_EQ(m_pHosts->m_CurrentHost, HOST_PRO);
  EXPECT_TRUE(shell->m_bDisplayHUDOverlay);
  EXPECT_EQ(flow.InitAnnouncers(phrases), 0) << "a talk under way is not started again";
  // The refused second start must not have put another object in place of the first under the same
  // id.
  EXPECT_EQ(CCompositeObjectManager::Instance()->GetCompositeObjectByID(gGetHostsObjectID()), m_pObject);

  WithAudioFrames([this] { m_pHosts->EndHosts(); });
  // Cleared before TearDown deletes the component, or the flow would carry a dangling pointer into
  // the next test.
  flow.m_pHostComponent = nullptr;
  shell->m_bDisplayHUDOverlay = false;
  CTable::s_pGlobalTable->Delete(phrases);
}

}  // namespace
