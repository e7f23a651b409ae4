// The "PIPCamera" component: the picture-in-picture camera, flying a fly-through by id through
// its object's "CameraAnimation" component, and the player it follows.
#pragma once

#include "Camera/CameraAnimation.h"
#include "Console/Types.h"
#include "Game/Code/ComponentManager/AbstractComponent.h"
#include "Math/Vec3f.h"

class CPokerPlayerComponent;

class CPIPCameraComponent : public CAbstractComponent {
 public:
  CPIPCameraComponent();
  void Finalize() override {}
  void Update() override;

  // A fly-through not found changes nothing; the object must have a "CameraAnimation".
  void SetCurrentAnimID(u32 id);
  void FollowPlayer(CPokerPlayerComponent* player) { m_pCurrentFollow = player; }

  CPokerPlayerComponent* m_pCurrentFollow;
  u32 m_iCurrentTarget;
  u32 m_iAnimID;
  CCameraAnimation m_CameraAnimation;
  f32 m_fTime;
  f32 m_fTargetTime;
  CVec3f m_vPosition;
  CVec3f m_vTargetPosition;
  CVec3f m_vLookAt;
  CVec3f m_vTargetLookAt;
  f32 m_fFOV;
  f32 m_fTargetFOV;
  bool m_bCamModeLocked;
  u32 m_iCurrentPlayerCam;
  u32 m_iCurrentPlayerInView;
};
