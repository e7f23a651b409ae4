// The table's camera components as the game flow drives them. Placeholder until the table
// cameras land: the game camera is created with the table props, so until then none exists.
#pragma once

#include "Game/Code/ComponentManager/AbstractComponent.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Math/Mtx4x4f.h"
#include "Math/Vec3f.h"

enum ePokerCamMode {
  PCAM_TOP_DOWN = 0,
  PCAM_COMMUNITY_CARD = 1,
  PCAM_BETTING_VIEW = 2,
  PCAM_DEAL_VIEW = 3,
  PCAM_CAMERA_ANIM = 4,
  PCAM_DIRECTOR = 5,
  PCAM_INTRO = 6,
  PCAM_PLAYER_VIEW = 7,
  PCAM_DEALERS_EYE = 8,
  PCAM_FIRST_PERSON = 9,
};

class CCameraComponent : public CAbstractComponent {
 public:
  CCameraComponent() { m_iType = COMPONENT_CAMERA; }
  void Finalize() override {}
  void Update() override {}
  void SetExtraTransform(const CMtx4x4f& transform) { m_ExtraTransform = transform; }

  CMtx4x4f m_ExtraTransform;
};

class CPokerCameraComponent : public CAbstractComponent {
 public:
  CPokerCameraComponent() { m_iType = COMPONENT_POKER_CAMERA; }
  void Finalize() override {}
  void Update() override {}
  void Init(const CVec3f& offset) { (void)offset; }
  void SetPokerCamMode(ePokerCamMode mode) { m_eMode = mode; }
  bool IsInIntro() const { return m_eMode == PCAM_INTRO; }
  // Keeps the animation the camera-animation mode plays: the override one or the regular one.
  void SetCurrentAnimID(u32 id, bool override) { (override ? m_iOverrideAnimID : m_iCurrentAnimID) = id; }

  ePokerCamMode m_eMode = PCAM_TOP_DOWN;
  u32 m_iCurrentAnimID = 0;
  u32 m_iOverrideAnimID = 0;
};
