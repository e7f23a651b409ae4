// Animated characters without a disc: an asset manager holding named animations of known
// durations (one bone, keys at 0 and the duration), a recording object that stands in for
// a body model so the channels advance, and a scene object with "Model", "AnimControl" and a
// character component on it. Needs the table test environment (Support/TableTestEnvironment.h)
// and links the tools library (the animation builder).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Assets/AnimatableObject.h"
#include "Assets/Animation.h"
#include "Assets/AssetManager.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "Tools/ModelTool/CharacterGen.h"

// Counts the poses it is given; the last one applied.
class CPoseCountingObject : public CAnimatableObject {
 public:
  void ApplyPose(CAnimation* anim, float time) override {
    ++m_iPoses;
    m_pLastAnim = anim;
    m_fLastTime = time;
  }
  void ApplyBlendedPose(CAnimation* a, float timeA, CAnimation* b, float weight) override {
    (void)b;
    (void)weight;
    ApplyPose(a, timeA);
  }
  void FinishAnimation() override { ++m_iFinishes; }

  int m_iPoses = 0;
  int m_iFinishes = 0;
  CAnimation* m_pLastAnim = nullptr;
  float m_fLastTime = 0.0f;
};

class CFakeAnimationAssets : public ::testing::Test {
 protected:
  static constexpr float kFrameStep = 1.0f / 30.0f;

  void SetUp() override {
    for (const char* alias : {"HeapAssetManager", "HeapPerm"}) {
      if (!MemHeapExists(CStringToID(alias))) {
        MemAliasHeap(CStringToID(alias), STRATEGY_PERM, CStringToID("HeapTest"));
      }
    }
    ASSERT_EQ(CAssetManager::s_pGlobalAssetManager, nullptr) << "another fixture left an asset manager";
    CAssetManager::Initialize(16, 16, 128, 4, 4, 4);
    m_pSavedSystem = CSystem::s_pCSystem;
    CSystem::s_pCSystem = &m_System;
    m_System.m_DeltaTime = kFrameStep;
    m_System.m_LastFrameTime = kFrameStep;
  }
  void TearDown() override {
    DeleteObjects();
    for (u32 id : m_AnimIds) {
      delete CAssetManager::s_pGlobalAssetManager->RemoveAnimation(id);
    }
    m_AnimIds.clear();
    CAssetManager::Shutdown();
    CSystem::s_pCSystem = m_pSavedSystem;
  }

  // Registers an animation of that many seconds under id.
  u32 AddAnim(u32 id, float duration) {
    SAnimationSource source;
    source.boneNames = {CStringToID("bone")};
    source.keys = {{0.0f, {SBoneTransformUnpacked()}}, {duration, {SBoneTransformUnpacked()}}};
    CAnimation* anim = new CAnimation;
    gBuildAnimation(source, id, *anim);
    EXPECT_TRUE(CAssetManager::s_pGlobalAssetManager->AddLoadedAnimation(anim, id));
    m_AnimIds.push_back(id);
    return id;
  }
  u32 AddAnim(const char* name, float duration) { return AddAnim(RememberCStringToID(name), duration); }

  // A finalised scene object with a model bound to no geometry, four channels driving the
  // pose counter, and the character; the fixture deletes it.
  template <typename TCharacter>
  TCharacter* Place(TCharacter* character, u32 objectId = 0x7E57C0DE) {
    CCompositeObject* object = new CCompositeObject(objectId);
    object->AddComponent(new CModelComponent);
    CAnimControlComponent* control = new CAnimControlComponent(false);
    object->AddComponent(control);
    object->AddComponent(character);
    object->Finalize();
    control->UpdateObject(&m_Body);
    m_Objects.push_back(object);
    return character;
  }
  void DeleteObjects() {
    for (CCompositeObject* object : m_Objects) {
      delete object;
    }
    m_Objects.clear();
  }
  // Frames of the whole object (its components in order), each one step long.
  void Frames(CCompositeObject* object, int count) {
    for (int i = 0; i < count; ++i) {
      object->Update();
    }
  }

  CSystem m_System;
  CSystem* m_pSavedSystem = nullptr;
  CPoseCountingObject m_Body;
  std::vector<u32> m_AnimIds;
  std::vector<CCompositeObject*> m_Objects;
};
