/*
 * Runs one animation's clock and applies its pose to the attached object, with a second animation
 * held beside it during a fade. PlayAnimation either replaces the current animation or stores the
 * new one as the blend animation, then calls UpdateAnimation with zero time so a pose is applied
 * at once. UpdateAnimation weights the two until the blend time falls below zero, when FinishBlend
 * makes the incoming one current.
 */
#include "System/KYVGfx/AnimController.h"

#include "Assets/AnimatableObject.h"
#include "Assets/AssetManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

CAnimController::CAnimController()
    : m_LoopType(LOOPING_HOLD),
      m_pAnimatableObject(nullptr),
      m_AnimName(0),
      m_Time(0.0f),
      m_BlendPeriod(0.0f),
      m_BlendTime(0.0f),
      m_Duration(0.0f),
      m_Speed(1.0f),
      m_pCurrentAnimation(nullptr),
      m_pBlendAnimation(nullptr),
      m_BlendMode(ANIM_BLEND_REPLACE),
      m_BlendFactor(0.0f),
      m_bIsPaused(false) {}

void CAnimController::AttachToObject(CAnimatableObject* pObject) {
  m_pAnimatableObject = pObject;
  StopAnimation();
}

void CAnimController::PlayAnimation(const CAnimationAsset& asset, float blendPeriod, eAnimLoopingType loop) {
  m_bIsPaused = false;
  m_LoopType = loop;
  CAnimation* pAnim = static_cast<CAnimation*>(asset.m_pAsset);
  SysAssert(pAnim != nullptr, "pAnim %s not valid\n", GetStringFromSysID(asset.m_Id));
  // Completes a running fade first, so the new animation fades from the one that was coming in,
  // not from the older one.
  FinishBlend();
  if (blendPeriod > 0.0f && m_pCurrentAnimation != nullptr) {
    m_BlendPeriod = m_BlendTime = blendPeriod;
    m_pBlendAnimation = pAnim;
  } else {
    m_pCurrentAnimation = pAnim;
    m_Time = 0.0f;
  }
  m_AnimName = asset.m_Id;
  m_Duration = pAnim->GetDuration();
  UpdateAnimation(0.0f);
}

void CAnimController::PlayAnimation(unsigned long animationId, float blendPeriod, eAnimLoopingType loop) {
  const CAnimationAsset* pAsset = CAssetManager::s_pGlobalAssetManager->GetAnimation(static_cast<u32>(animationId));
  if (pAsset != nullptr) {
    PlayAnimation(*pAsset, blendPeriod, loop);
  }
}

void CAnimController::StopAnimation() {
  m_pCurrentAnimation = nullptr;
  m_pBlendAnimation = nullptr;
  m_Time = m_BlendPeriod = m_BlendTime = m_Duration = 0.0f;
  m_AnimName = 0;
}

void CAnimController::UpdateAnimation(float dt) {
  if (m_pCurrentAnimation == nullptr || m_pAnimatableObject == nullptr) {
    return;
  }
  // Both are static members shared by all controllers, so they are written again before each pose.
  CAnimation::m_BlendMode = m_BlendMode;
  CAnimation::m_BlendFactor = m_BlendFactor;
  const f32 step = dt * m_Speed;
  m_Time += step;
  // A fade whose time reaches exactly 0 is still in progress: it ends once the time falls
  // below 0, so the incoming animation always takes over.
  if (m_BlendTime <= 0.0f && m_pBlendAnimation == nullptr) {
    m_pAnimatableObject->ApplyPose(m_pCurrentAnimation, m_Time);
    if (m_Time > m_Duration) {
      m_Time = m_LoopType == LOOPING_CYCLE ? 0.0f : m_Duration;
    }
    return;
  }
  if (m_pBlendAnimation == nullptr) {
    SysMessage("Missing Anim: %s\n", GetStringFromSysID(m_AnimName));
    m_pAnimatableObject->ApplyPose(m_pCurrentAnimation, m_Duration);
    return;
  }
  // The period is positive here, since PlayAnimation sets a blend animation only with a positive
  // one. With period 0.5 and 0.4 left, the weight is 1 - 0.4 / 0.5 = 0.2.
  f32 weight = 1.0f - m_BlendTime / m_BlendPeriod;
  weight = weight < 0.0f ? 0.0f : weight;
  // Takes back the step added above: the outgoing animation stays frozen on its frame while the
  // fade moves on.
  m_Time -= step;
  m_BlendTime -= step;
  m_pAnimatableObject->ApplyBlendedPose(m_pCurrentAnimation, m_Time, m_pBlendAnimation, weight);
  if (m_BlendTime < 0.0f) {
    FinishBlend();
  }
}

void CAnimController::FinishBlend() {
  if (m_pBlendAnimation == nullptr) {
    return;
  }
  m_pCurrentAnimation = m_pBlendAnimation;
  m_pBlendAnimation = nullptr;
  m_Time = m_BlendTime = 0.0f;
  m_Duration = m_pCurrentAnimation->GetDuration();
}
