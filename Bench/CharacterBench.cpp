// The table scene's characters and room. The room: one placement test of a sofa on free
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

#include "Assets/AssetManager.h"
#include "Assets/Mesh.h"
#include "Assets/StaticWorld.h"
#include "Bench/BenchSupport.h"
#include "Bench/BenchToolAssets.h"
#include "Collision/ObjectOrientedBB.h"
#include "Game/Code/Components/PersonalRoomComponent.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Tools/ModelTool/RoomGen.h"

namespace {
const char kItemsFile[] = "Models/PersonalRoom/RoomItems.vqd";
const char kWorldFile[] = "Levels/PersonalRoom/pprcollision.vqd";

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The tool engine with the room's generated models and collision world loaded from a mounted
// disc.
bool StartRoomOnce() {
  static const bool s_bStarted = [] {
    const u32 heap = StartToolAssets(2 * CPersonalRoomComponent::kMaxItems + 4);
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
