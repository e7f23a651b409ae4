// The sample level as the game shows it: the engine started as the program starts it, the
// level's world started by InitWorld, its node file read by the table's node reader, and a
// flow object that places the table, chip stacks, cards and the character walking at the node
// file's table places; the render manager's passes draw the frames, against a reference.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Assets/Animation.h"
#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Flow/FlowManager.h"
#include "Flow/FlowObject.h"
#include "Game/Code/AI/PokerNodeManager.h"
#include "Game/Code/AssetLoading.h"
#include "Renderware/InitWorld.h"
#include "Scene/World.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/AnimController.h"
#include "System/KYVGfx/GObject.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/InstancedObject.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "Tests/Console/GX/GXTestSupport.h"
#include "Tests/Graphics/Support/PictureBox.h"
#include "Tests/Support/ProgramStartup.h"
#include "Tools/ModelTool/CharacterGen.h"

namespace {
const char kReference[] = VORN_TEST_DATA_DIR "/media/level.png";
const char kChipName[] = "Chip";
const u32 kNumStacks = 6;
const u32 kChipsPerStack = 8;
const u32 kNumCards = 7;
const f32 kChipHeight = 1.4f;
const u32 kCharacterSeat = 7;

CModel* Model(CGObject& object) { return static_cast<CModel*>(object.GetGeom()->m_pAsset); }

// The table scene of the picture, placed at the level's table places.
class CTableSceneFlowObject : public CFlowObject {
 public:
  CTableSceneFlowObject() { m_bIsRenderingEnabled = 1; }

  bool Load(const CPokerNodeManager& nodes) {
    CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
    const u32 heap = CStringToID("HeapRwGeometry");
    bool ok = assets->LoadGeometry("Models/Table.vqd", CStringToID("Table"), 0, false, heap) &&
              assets->LoadGeometry("Models/Character.vqd", CStringToID("Character"), 0, false, heap) &&
              assets->LoadGeometry("Models/Chip.vqd", CStringToID(kChipName), 0, false, heap) &&
              assets->LoadAnimation("Animations/walk.vqd", CStringToID("walk"), false, false);
    for (u32 i = 0; i < kNumCards; ++i) {
      ok = ok && assets->LoadGeometry("Models/Card.vqd", CardName(i), 0, false, heap);
    }
    if (!ok) {
      return false;
    }
    m_Table.Init(assets->GetGeometry(CStringToID("Table"), true));
    m_Table.SetPos(nodes.m_TableOffsets[0]);
    for (u32 i = 0; i < kNumCards; ++i) {
      m_Cards[i].Init(assets->GetGeometry(CardName(i), true));
      // Five on the board, two before the character's seat.
      const CVec3f at = i < 5 ? nodes.m_CommunityCardPositions[i]
                              : nodes.m_PlayerCardPositions[kCharacterSeat] + CVec3f(i == 5 ? -7.0f : 7.0f, 0.0f, 0.0f);
      m_Cards[i].SetPos(at);
    }
    PlaceCharacter(nodes.GetPlayerPosition(kCharacterSeat));
    PlaceChips(nodes);
    return true;
  }

  void Release() {
    CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
    m_Walk.ClearPointers();
    CInstancedObjectManager::Get()->Cleanup();
    m_Stack.Release();
    assets->ReleaseAnimation(CStringToID("walk"));
    for (u32 i = 0; i < kNumCards; ++i) {
      assets->ReleaseGeometry(CardName(i));
    }
    for (const char* name : {"Table", "Character"}) {
      assets->ReleaseGeometry(CStringToID(name));
    }
    assets->ReleaseGeometry(CStringToID(kChipName));
  }

  // One frame of the walk.
  void Step() {
    m_Walk.UpdateAnimation(1.0f / 30.0f);
    Model(m_Character)->FinishAnimation();
  }

  bool Render() override {
    if (CSystem::GetGfxDevice()->GetRenderMode() != RENDER_PRESHELL_GEOMETRY) {
      return true;
    }
    m_Table.Render();
    for (CGObject& card : m_Cards) {
      card.Render();
    }
    if (m_bShowCharacter) {
      m_Character.Render();
    }
    return true;
  }

  bool m_bShowCharacter = true;

 private:
  static u32 CardName(u32 i) { return CStringToID(("Card" + std::to_string(i)).c_str()); }

  // Standing at the seat, facing the table's centre.
  void PlaceCharacter(const CVec3f& seat) {
    CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
    m_Character.Init(assets->GetGeometry(CStringToID("Character"), true));
    m_Character.Transform(CMtx4x4f().SetFromAngles(0.0f, std::atan2(-seat.mAxis[0], -seat.mAxis[2]), 0.0f));
    m_Character.SetPos(seat + CVec3f(0.0f, kCharacterHipHeight, 0.0f));
    m_Walk.AttachToObject(Model(m_Character));
    m_Walk.PlayAnimation(CStringToID("walk"), 0.0f, LOOPING_CYCLE);
    // A quarter into the stride, so frames 30 and 45 show its two ends.
    m_Walk.UpdateAnimation(0.25f);
  }

  // A stack of chips at the chip places of the first seats: one instanced object each, its
  // copies raised one chip apiece by a still pose.
  void PlaceChips(const CPokerNodeManager& nodes) {
    SAnimationSource stack;
    stack.keys.resize(1);
    for (u32 c = 0; c < kChipsPerStack; ++c) {
      stack.boneNames.push_back(c);
      stack.keys[0].bones.push_back({CVec3f(0.0f, kChipHeight * static_cast<f32>(c), 0.0f), CQuat()});
    }
    gBuildAnimation(stack, CStringToID("ChipStack"), m_Stack);
    CInstancedObjectManager* instances = CInstancedObjectManager::Get();
    instances->Initialize(1, kNumStacks);
    CModel* chip = static_cast<CModel*>(CAssetManager::s_pGlobalAssetManager->GetGeometry(CStringToID(kChipName), true)->m_pAsset);
    chip->SetParentCullResult(CCameraFrustum::m_kPartial);
    instances->AddModel(CStringToID(kChipName), chip, kNumStacks * kChipsPerStack);
    for (u32 s = 0; s < kNumStacks; ++s) {
      CInstancedObject* object = instances->GetNextInstancedObject();
      object->Initialize(kChipsPerStack - s);
      for (u32 c = 0; c + s < kChipsPerStack; ++c) {
        object->UpdateBoneInfo(c, CStringToID(kChipName));
      }
      object->ApplyPose(&m_Stack, 0.0f);
      const CVec3f at = s == 0 ? nodes.GetPotPosition() : nodes.m_PlayerChipPositions[s + 3];
      object->m_WorldMatrix.mTrans = CVec4f(at.mAxis[0], at.mAxis[1], at.mAxis[2], 1.0f);
      object->FinishAnimation();
    }
  }

  CGObject m_Table;
  CGObject m_Cards[kNumCards];
  CGObject m_Character;
  CAnimController m_Walk;
  CAnimation m_Stack;
};

gxtest::Picture Frame() {
  return gxtest::CaptureScreenshot([] { CRenderManager::s_pRenderManager->RenderAll(); });
}

TEST(LevelPicture, TheSampleLevelSurroundsTheTableSceneAtItsNodes) {
  gStartLikeTheProgram();
  CShManager::Get()->DisableLoadingScreen();

  // As a game's level loads: the level's heap, then its world.
  gLoadGameAssets();
  ASSERT_TRUE(InitWorld("Levels/Sample/Sample.rws"));
  CWorld* world = CWorld::Instance();
  ASSERT_GT(world->m_NumLoadedWorlds, 0u) << "the sample disc is built beside the tests";
  CPokerNodeManager nodes;
  ASSERT_EQ(nodes.Initialize("Levels/Sample/Sample.ain", 9), 1);
  gSetupPermanentAssetLoading();
  static CTableSceneFlowObject s_Scene;
  ASSERT_TRUE(s_Scene.Load(nodes));
  CFlowManager::Get().Add(&s_Scene);

  CGfxSys* gfx = CSystem::GetGfxDevice();
  gfx->GetCamera(0)->LookAt(CVec3f(0.0f, 190.0f, 280.0f), CVec3f(0.0f, 100.0f, -20.0f), CVec3f(0.0f, -1.0f, 0.0f));
  gxtest::Picture frame30;
  gxtest::Picture frame45;
  for (int frame = 1; frame <= 45; ++frame) {
    s_Scene.Step();
    if (frame == 30) {
      frame30 = Frame();
    } else if (frame == 45) {
      frame45 = Frame();
    } else {
      CRenderManager::s_pRenderManager->RenderAll();
    }
  }
  s_Scene.m_bShowCharacter = false;
  const gxtest::Picture without = Frame();
  s_Scene.m_bIsRenderingEnabled = 0;

  ASSERT_EQ(frame30.width, 640u);
  gxtest::ExpectMatchesReference(frame30, kReference);
  gxtest::ExpectPosesDifferInTheFigureOnly(frame30, frame45, without);

  s_Scene.Release();
  world->Destroy();
}
}  // namespace
