// The table scene's characters and room. The characters: one frame's Update of nine seated
// players, the dealer and 20 crowd members (sequences, script choice, four channels each) on
// the generated character's body and clips, against the bare animation-controller updates of
// as many channels playing the same clips. The room: one placement test of a sofa on free
// floor (CPersonalRoomComponent::TestPosition: the disc's collision world and 20 placed
// lamps, each box built from its layout entry) against a bare loop of the same oriented-box
// tests on boxes built beforehand. Each reports the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Assets/Animation.h"
#include "Assets/AssetManager.h"
#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "Assets/StaticWorld.h"
#include "Bench/BenchAIData.h"
#include "Bench/BenchSupport.h"
#include "Bench/BenchToolAssets.h"
#include "Collision/ObjectOrientedBB.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "Game/Code/Components/NonPlayerComponent.h"
#include "Game/Code/Components/PersonalRoomComponent.h"
#include "Game/Code/Components/PokerDealerComponent.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/Components/VoiceAnimComponent.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/AnimController.h"
#include "System/OS/System.h"
#include "Table/Table.h"
#include "Tools/ModelTool/CharacterGen.h"
#include "Tools/ModelTool/RoomGen.h"

namespace {
const char kBodyFile[] = "Models/Character.vqd";
const u32 kPlayers = 9;
const u32 kCrowd = 20;
const u32 kCharacters = kPlayers + 1 + kCrowd;
const f32 kFrameStep = 1.0f / 30.0f;
const u32 kDealerIdle = 0xCD430D18;
// The idle types the players, the dealer and the crowd play; each chooses between the clips.
const u32 kIdleTypes[] = {kAnimTypeIdle, kDealerIdle, CNonPlayerComponent::kCrowdIdle,
                          CNonPlayerComponent::kCrowdBreathe};
const char* const kClips[] = {"idle", "walk"};
const char* const kProfiles[kPlayers] = {"ZQ_Rock", "ZQ_Loose", "ZQ_Regular", "ZQ_Counter", "ZQ_Rock",
                                         "ZQ_Loose", "ZQ_Regular", "ZQ_Counter", "ZQ_Loose"};
const char kItemsFile[] = "Models/PersonalRoom/RoomItems.vqd";
const char kWorldFile[] = "Levels/PersonalRoom/pprcollision.vqd";

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The tool engine with records enough for both benchmarks.
u32 ToolAssetsOnce() {
  static const u32 s_iHeap = StartToolAssets(2 * CPersonalRoomComponent::kMaxItems + 4 + kCharacters, 4);
  return s_iHeap;
}

u32 BodyName(u32 i) { return CStringToID(("BenchBody" + std::to_string(i)).c_str()); }

// The AI tables, a copy of the generated body per character, its clips and the idle types
// that choose between them.
bool StartCharactersOnce() {
  static const bool s_bStarted = [] {
    const u32 heap = ToolAssetsOnce();
    if (!LoadAITables()) {
      return false;
    }
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "vorn-character-bench-people";
    WriteFile(root / kBodyFile, gEncodeModel(gGenerateCharacter()));
    if (!MountHostDirectory(root.string())) {
      return false;
    }
    CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
    for (u32 i = 0; i < kCharacters; ++i) {
      assets->LoadGeometry(kBodyFile, BodyName(i), 0, false, heap);
    }
    for (const char* clip : kClips) {
      CAnimation* animation = new CAnimation;
      gBuildAnimation(gCharacterAnimation(clip), CStringToID(clip), *animation);
      assets->AddLoadedAnimation(animation, CStringToID(clip));
    }
    for (u32 type : kIdleTypes) {
      CTable* scripts = CTable::s_pGlobalTable->AddTable(type)->AddTable(kGenderMale);
      for (const char* clip : kClips) {
        scripts->AddTableToTail()->AddTable(CStringToID("Body"))->AddSysID(CStringToID("Anim"), CStringToID(clip));
      }
    }
    return assets->GetGeometry(BodyName(kCharacters - 1), false)->m_pAsset != nullptr;
  }();
  return s_bStarted;
}

CModel* Body(u32 i) {
  return static_cast<CModel*>(CAssetManager::s_pGlobalAssetManager->GetGeometry(BodyName(i), true)->m_pAsset);
}

// A character object as the table assembly builds it, idling.
CCompositeObject* Character(u32 i, CAnimatedCharacterComponent* character) {
  CCompositeObject* object = new CCompositeObject(BodyName(i));
  object->AddComponent(character);
  object->AddComponent(new CVoiceAnimComponent);
  object->AddComponent(new CModelComponent(BodyName(i), false));
  object->AddComponent(new CAnimControlComponent(false));
  object->Finalize();
  character->PlayAnimSequence(kAnimSeqIdle);
  return object;
}

void BM_TableCharactersFrame(benchmark::State& state) {
  if (!StartCharactersOnce()) {
    state.SkipWithError("the AI tables or the bodies did not load");
    return;
  }
  static CSystem s_System;
  CSystem::s_pCSystem = &s_System;
  s_System.m_DeltaTime = s_System.m_LastFrameTime = kFrameStep;
  CPokerSession* session = nullptr;
  CPokerGame& game = StartNineCharacterHoldem(session, kProfiles);
  std::vector<CCompositeObject*> objects;
  for (u32 i = 0; i < kPlayers; ++i) {
    CPokerPlayer* player = game.GetPlayer(static_cast<int>(i));
    objects.push_back(Character(i, new CPokerPlayerComponent(nullptr, nullptr, true, player)));
  }
  objects.push_back(Character(kPlayers, new CPokerDealerComponent(nullptr, nullptr, true, &game)));
  for (u32 i = kPlayers + 1; i < kCharacters; ++i) {
    objects.push_back(Character(i, new CNonPlayerComponent(nullptr, nullptr, true)));
  }
  std::vector<CAnimController> bare(kCharacters);
  for (u32 i = 0; i < kCharacters; ++i) {
    bare[i].AttachToObject(Body(i));
    bare[i].PlayAnimation(CStringToID(kClips[i % 2]), 0.0f, LOOPING_CYCLE);
  }
  CCompositeObjectManager* scene = CCompositeObjectManager::Instance();
  for (int frame = 0; frame < 90; ++frame) {
    scene->Update();  // everyone into a steady idle
  }
  for (CCompositeObject* object : objects) {
    const auto* channels = static_cast<CAnimControlComponent*>(object->GetComponent(COMPONENT_ANIM_CONTROL));
    if (channels->m_AnimChannels[1].m_AnimName == 0) {
      state.SkipWithError("a character plays no idle");
      return;
    }
  }
  double engine = 0.0, peer = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scene->Update();
    const auto middle = std::chrono::steady_clock::now();
    for (CAnimController& controller : bare) {
      controller.UpdateAnimation(kFrameStep);
    }
    const auto end = std::chrono::steady_clock::now();
    engine += Seconds(middle - start);
    peer += Seconds(end - middle);
  }
  for (CCompositeObject* object : objects) {
    delete object;
  }
  session->Close();
  delete session;
  ReportRatio(state, engine, peer,
              "9 players, the dealer and 20 crowd members idling; peer: 30 controllers playing the clips");
}
BENCHMARK(BM_TableCharactersFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The tool engine with the room's generated models and collision world loaded from a mounted
// disc.
bool StartRoomOnce() {
  static const bool s_bStarted = [] {
    const u32 heap = ToolAssetsOnce();
    CAssetManager& assets = *CAssetManager::s_pGlobalAssetManager;
    std::ifstream in(std::string(VORN_SOURCE_DIR) + "/Data/Levels/PersonalRoom/pprcollision.model");
    std::stringstream text;
    text << in.rdbuf();
    SMeshGenParams recipe;
    std::string error;
    if (!gParseMeshGenParams(text.str(), recipe, error)) {
      return false;
    }
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "vorn-character-bench";
    WriteFile(root / kItemsFile, gEncodeModel(gRoomModel("roomitems")));
    WriteFile(root / kWorldFile, gEncodeWorldFile({gRoomCollisionWorld(recipe)}));
    return MountHostDirectory(root.string()) &&
           assets.LoadGeometry(kItemsFile, CStringToID("RoomItems"), 0, false, heap) &&
           assets.LoadStaticWorld(kWorldFile, PPR_COLLISION, 0);
  }();
  return s_bStarted;
}

// Sets the item's box, centre and angle as the placement frame leaves them.
void Pose(CPersonalRoomComponent& room, const CVec3f& low, const CVec3f& high, const CVec3f& centre, f32 angle) {
  room.m_vCurrentBoundingBoxLow = low;
  room.m_vCurrentBoundingBoxHigh = high;
  room.m_vActualRenderPos = centre;
  room.m_fCurItemPlacementAngle = angle;
  room.m_CurrentBoundingBoxMat = CMtx4x4f();
  room.m_CurrentBoundingBoxMat.PostRotateY(angle * 3.1415927f / 180.0f);
  room.m_CurrentBoundingBoxMat.mTrans = CVec4f(centre.mAxis[0], centre.mAxis[1], centre.mAxis[2], 1.0f);
}

void BM_TestPositionWithTwentyItems(benchmark::State& state) {
  if (!StartRoomOnce()) {
    state.SkipWithError("the room's models did not load");
    return;
  }
  // A run starts from an empty room.
  CTable::s_pGlobalTable->Delete(PPR_LAYOUT);
  CTable blueprint;
  blueprint.AddBoolean(CStringToID("defaultLights"), true);
  CPersonalRoomComponent room(0, &blueprint, nullptr, PPR_LAYOUT);
  room.CreateGeometryFromLayout();
  // Twenty lamps in two rows along the back wall, each turned a little.
  const CVec3f lampLow(-20, 0, -20), lampHigh(20, 160, 20);
  for (int i = 0; i < CPersonalRoomComponent::kMaxItems; ++i) {
    CTable meshes;
    meshes.AddSysIDToTail(CStringToID("Lamp"));
    CTable info;
    info.AddString(CStringToID("displayName"), "Lamp");
    const CVec3f at(-270.0f + 60.0f * static_cast<f32>(i % 10), 0.0f, i < 10 ? -300.0f : -220.0f);
    if (!room.AddItemForPlacement(CStringToID("RoomItems"), &meshes, at, CStringToID("LampPivot"), info)) {
      state.SkipWithError("a lamp was refused");
      return;
    }
    Pose(room, lampLow, lampHigh, at + CVec3f(0, 80, 0), static_cast<f32>(7 * i));
    room.AcceptItemPlacement();
  }
  // The sofa on free floor before the table: every piece and every lamp is tested.
  const CVec3f sofaLow(-90, 0, -40), sofaHigh(90, 80, 40), sofaAt(0, 40, 150);
  Pose(room, sofaLow, sofaHigh, sofaAt, 30.0f);
  if (!room.TestPosition(false)) {
    state.SkipWithError("the sofa does not fit");
    return;
  }
  // The peer's boxes: the same tests with every box ready.
  CMtx4x4f turn;
  turn.PostRotateY(30.0f * 3.1415927f / 180.0f);
  const CObjectOrientedBB sofa(sofaHigh, sofaLow, sofaAt, &turn);
  std::vector<CObjectOrientedBB> boxes;
  const CStaticWorld& world = *static_cast<CStaticWorld*>(
      CAssetManager::s_pGlobalAssetManager->GetStaticWorld(PPR_COLLISION, false)->m_pAsset);
  for (u32 i = 0; i < world.m_NumSubObjects; ++i) {
    const CVec3f& low = world.m_pSubObjectList[i].m_VertexBuffer.m_vecBoundingBoxLow;
    const CVec3f& high = world.m_pSubObjectList[i].m_VertexBuffer.m_vecBoundingBoxHigh;
    boxes.emplace_back(low, high, low + (high - low) * 0.5f, nullptr);
  }
  for (int i = 0; i < CPersonalRoomComponent::kMaxItems; ++i) {
    const CTable& entry = *room.m_pLayout->GetTableByIndex(i, true);
    CMtx4x4f rotation;
    rotation.PostRotateY(entry.GetFloat(PPR_KEY_ANGLE, true) * 3.1415927f / 180.0f);
    const CVec4f& row3 = entry.GetVec4f(PPR_KEY_BOX_ROW3, true);
    boxes.emplace_back(entry.GetVec3f(PPR_KEY_BOX_LOW, true), entry.GetVec3f(PPR_KEY_BOX_HIGH, true),
                       CVec3f(row3.mAxis[0], row3.mAxis[1], row3.mAxis[2]), &rotation);
  }
  double engine = 0.0, peer = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(room.TestPosition(false));
    const auto middle = std::chrono::steady_clock::now();
    bool any = false;
    for (const CObjectOrientedBB& box : boxes) {
      any = sofa.CollidesWith(box) || any;
    }
    benchmark::DoNotOptimize(any);
    const auto end = std::chrono::steady_clock::now();
    engine += Seconds(middle - start);
    peer += Seconds(end - middle);
  }
  ReportRatio(state, engine, peer,
              "a sofa tested against the room and 20 placed lamps; peer: the same box tests on ready boxes");
}
BENCHMARK(BM_TestPositionWithTwentyItems)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
}  // namespace
