// One frame of the personal room editor while a lamp is being placed among placed items (the
// pad function with the stick held, the room object's update and the room drawn in the shell
// into the recording back end) against drawing the same items, the lamp and the table
// directly through CGObject::IMRender. Both run in the started program on the sample disc,
// headless, on the editor's screen; the editor's frame reports its time as a multiple of the
// direct drawing ("ratio").
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Assets/AssetManager.h"
#include "Bench/BenchSupport.h"
#include "Console/GX/GXBackend.h"
#include "Console/GX/GXManage.h"
#include "Console/GX/GXRecorder.h"
#include "Flow/FlowManager.h"
#include "Flow/FlowObject.h"
#include "Game/Code/Components/PersonalRoomComponent.h"
#include "Game/Code/CustomizeManager.h"
#include "Game/Code/Shell/ShObjPersonalRoom.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjControl.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"
#include "System/KYVGfx/GObject.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/OS/System.h"
#include "Table/Table.h"

namespace {
const int kMaxFrames = 600;
// Placed before the lamp: two sofas along the back of the room, two lamps along the front.
const struct {
  u32 option, value;
  f32 x, z;
} kPlaced[] = {{SYSID("Furniture"), SYSID("SofaPivot"), -200.0f, -300.0f},
               {SYSID("Furniture"), SYSID("SofaPivot"), 200.0f, -300.0f},
               {SYSID("Lamps"), SYSID("LampPivot"), -200.0f, 300.0f},
               {SYSID("Lamps"), SYSID("LampPivot"), 200.0f, 300.0f}};

GXRecorder& Recorder() {
  static GXRecorder s_recorder;
  return s_recorder;
}

void Frames(int count) {
  for (int i = 0; i < count; ++i) {
    CFlowManager::Get().Update(0.0f);
    CRenderManager::s_pRenderManager->RenderAll();
  }
}

CShObjPersonalRoom* RoomObject() {
  CShObject* object = CShManager::GetShObject(SYSID("Basement"), false);
  return object != nullptr ? CShObjPersonalRoom::FromNamedClass(object) : nullptr;
}

// Starts placing the option's value as the item menu does.
bool Place(CPersonalRoomComponent& room, const CShObjPersonalRoom& object, u32 option, u32 value) {
  CCustomizeOption handle;
  CTable info;
  CTable* models = nullptr;
  u32 kind = 0;
  return CCustomizeManager::Get()->GetOption(option, handle) != 0 && handle.GetValueTableCopy(value, info) != 0 &&
         info.TryToGetSysID(SYSID("MainModel"), kind) && info.TryToGetTable(SYSID("ItemModels"), models) &&
         room.AddItemForPlacement(kind, models, object.m_vPosition, value, info);
}

// Why the editor could not be set up.
const char* s_pWhy = "the room editor was not reached: build the sample disc (Tools/build-disc.sh)";

// The started program on the room editor with four items put down and a lamp being placed,
// drawing on the recorder; null (s_pWhy says why) when that cannot be reached.
CShObjPersonalRoom* Editor() {
  static int s_iState = 0;
  static CShObjPersonalRoom* s_pRoom = nullptr;
  if (s_iState != 0) {
    return s_pRoom;
  }
  s_iState = 1;
  UseSoftwareGL();
  StartEngineHeadless();
  CShManager* shell = CShManager::Get();
  for (int i = 0; i < kMaxFrames && shell->m_eCurrentScreen != SYSID("ScrMainMenu"); ++i) {
    Frames(1);
  }
  shell->ForewardToShellScreen(SYSID("ScrEditPersonalRoomMenu"), 0);
  for (int i = 0; i < kMaxFrames && (shell->m_eCurrentScreen != SYSID("ScrEditPersonalRoomMenu") ||
                                     shell->m_eShellState != SHELL_PROC_SCREEN);
       ++i) {
    Frames(1);
  }
  CShObjPersonalRoom* object = RoomObject();
  CPersonalRoomComponent* room = object != nullptr ? object->m_pPersonalRoom : nullptr;
  if (room == nullptr || !CCustomizeManager::Get()->IsInitialized()) {
    return nullptr;
  }
  s_pWhy = "an item of the sample disc's room could not be placed";
  for (const auto& item : kPlaced) {
    if (!Place(*room, *object, item.option, item.value)) {
      return nullptr;
    }
    // Drawn once as the item menu draws it, which sizes its box, then moved and drawn there.
    room->RenderInShell();
    room->SetPlacementPos(CVec3f(item.x, 0.0f, item.z));
    room->RenderInShell();
    if (!room->ItemPositionIsValid(false)) {
      room->CancelItemPlacement();
      s_pWhy = "an item of the sample disc's room did not fit where it is put";
      return nullptr;
    }
    room->AcceptItemPlacement();
  }
  if (!Place(*room, *object, SYSID("Lamps"), SYSID("LampPivot"))) {
    return nullptr;
  }
  Frames(30);
  GXHostSetBackend(&Recorder());
  GXInit(nullptr, 0);
  s_pRoom = object;
  return s_pRoom;
}

// The placed items, the lamp being placed and the table, drawn through IMRender in the shell
// camera's geometry pass, each set up once where the room draws it.
class CDirectRoom : public CFlowObject {
 public:
  CDirectRoom() {
    m_bIsRenderingEnabled = 0;
    m_uRenderedShell3D = 1;
  }
  void SetUp(const CPersonalRoomComponent& room) {
    CAssetManager& assets = *CAssetManager::s_pGlobalAssetManager;
    const int items = room.m_pLayout->m_iNumItems;
    m_pObjects.reset(new CGObject[items + 2]);
    m_iCount = items + 2;
    for (int i = 0; i < items; ++i) {
      CTable* entry = room.m_pLayout->GetTableByIndex(i, false);
      CVec3f position;
      entry->TryToGetVec3f(PPR_KEY_POSITION, position);
      m_pObjects[i].Init(assets.GetGeometry(entry->GetSysID(PPR_KEY_GEOMETRY, true), false));
      m_pObjects[i].SetPos(position);
    }
    m_pObjects[items].Init(assets.GetGeometry(room.m_iItemForPlacementGeom, false));
    m_pObjects[items].SetPos(room.GetItemRenderPos());
    m_pObjects[items + 1].Init(assets.GetGeometry(PPR_POKER_TABLES, false));
    for (int i = 0; i < m_iCount; ++i) {
      m_pObjects[i].ShowAll();
      m_pObjects[i].SetIsPreShell(true);
    }
  }
  bool Render() override {
    if (CSystem::GetGfxDevice()->GetRenderMode() == RENDER_PRESHELL_GEOMETRY_SHELLCAM) {
      for (int i = 0; i < m_iCount; ++i) {
        m_pObjects[i].IMRender();
      }
    }
    return true;
  }
  int m_iCount = 0;

 private:
  std::unique_ptr<CGObject[]> m_pObjects;
};

CDirectRoom& Direct() {
  static CDirectRoom s_Direct;
  return s_Direct;
}

void DrawFrame() {
  CRenderManager::s_pRenderManager->RenderAll();
  Recorder().Clear();
}

f64 s_dDirectSeconds = 0.0;

void BM_RoomDrawnDirectly(benchmark::State& state) {
  CShObjPersonalRoom* object = Editor();
  if (object == nullptr) {
    state.SkipWithError(s_pWhy);
    return;
  }
  static bool s_bAdded = false;
  if (!s_bAdded) {
    Direct().SetUp(*object->m_pPersonalRoom);
    CFlowManager::Get().Add(&Direct());
    s_bAdded = true;
  }
  CShManager* shell = CShManager::Get();
  shell->m_bDrawScreen = false;
  Direct().m_bIsRenderingEnabled = 1;
  const f64 start = ThreadSeconds();
  for (auto _ : state) {
    DrawFrame();
  }
  s_dDirectSeconds = (ThreadSeconds() - start) / static_cast<f64>(state.iterations());
  Direct().m_bIsRenderingEnabled = 0;
  shell->m_bDrawScreen = true;
  state.counters["objects"] = Direct().m_iCount;
}
BENCHMARK(BM_RoomDrawnDirectly)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_RoomEditorFramePlacingALamp(benchmark::State& state) {
  CShObjPersonalRoom* object = Editor();
  CShObject* control = CShManager::GetShObject(SYSID("PPRControlObject"), false);
  if (object == nullptr || control == nullptr || s_dDirectSeconds <= 0.0) {
    state.SkipWithError(s_pWhy);
    return;
  }
  CTable params;
  params.AddSysID(SYSID("RoomObjectName"), SYSID("Basement"));
  CPad& pad = CInputSys::Get()->m_aPads[0];
  const u32 pads = SYSID("ScrPadsPersonalRoom");
  f32 stick = 60.0f;
  const f64 start = ThreadSeconds();
  for (auto _ : state) {
    // Left and right in turn, so that the lamp stays where it is.
    stick = -stick;
    pad.m_fStickX = stick;
    CScriptFunctions::g_pScriptFunctions->CallFunction(pads, control, &params, false, false);
    object->Update();
    DrawFrame();
  }
  const f64 seconds = ThreadSeconds() - start;
  pad.m_fStickX = 0.0f;
  state.counters["placing"] = object->m_pPersonalRoom->m_iItemForPlacementGeom != 0 ? 1.0 : 0.0;
  ReportRatio(state, seconds, s_dDirectSeconds * static_cast<f64>(state.iterations()),
              "editor frame placing a lamp among four items against their direct draws");
}
BENCHMARK(BM_RoomEditorFramePlacingALamp)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
