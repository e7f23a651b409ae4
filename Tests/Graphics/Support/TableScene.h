// The table scene the picture tests and the render benchmark draw in the sample level: the
// table, chips, cards and a character placed as the game places them, from a node file.
#pragma once

#include <cmath>
#include <string>

#include "Assets/Animation.h"
#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Flow/FlowObject.h"
#include "Game/Code/AI/PokerNodeManager.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/AnimController.h"
#include "System/KYVGfx/GObject.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/InstancedObject.h"
#include "System/OS/System.h"
#include "Tools/ModelTool/CharacterGen.h"

// The table, chip stacks, cards and a character walking at a seat, placed at a level's table
// places and drawn in the pre-shell geometry pass.
class CTableSceneFlowObject : public CFlowObject {
 public:
  static constexpr const char* kChipName = "Chip";
  static constexpr u32 kNumStacks = 6;
  static constexpr u32 kChipsPerStack = 8;
  static constexpr u32 kNumCards = 7;
  static constexpr f32 kChipHeight = 1.4f;
  static constexpr u32 kCharacterSeat = 7;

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
  static CModel* Model(CGObject& object) { return static_cast<CModel*>(object.GetGeom()->m_pAsset); }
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
