// The "PokerCamera" component: what the table camera shows. A camera mode picks a baked camera
// animation for the situation (top-down, the community cards, the betting player's seat, the
// deal, a director's shot, the intro) and plays it on channel 0 of the sibling "AnimControl",
// which drives the camera.
#pragma once

#include "Camera/CameraAnimation.h"
#include "Console/Types.h"
#include "Game/Code/ComponentManager/AbstractComponent.h"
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

class CPokerCameraComponent : public CAbstractComponent {
 public:
  static const u32 kTopDownAnim = 0x7F26A7C0;  // also what an unloaded animation plays
  static const u32 kShotData = 0xAC78A8B5;
  static const u32 kCommunityShots = 0xDE68D6DD;
  static const u32 kDirectorShots = 0xF8FB85C9;
  static const u32 ms_TopDownCameraAnimations[1];
  static const u32 ms_IntroCameraAnimations[1];
  static const u32 ms_DealViewCameraAnimations[1];
  static const u32 ms_BettingCameraAnimations[9];

  CPokerCameraComponent();
  void Finalize() override {}
  void Update() override {}

  // The top-down view, then the object updated once; the vector is not used.
  void Init(const CVec3f&);
  void SetPokerCamMode(ePokerCamMode mode);
  void SetCurrentAnimID(u32 id, bool override);
  void PlayCurrentAnimation();
  void SetCamModeOverridden(bool overridden);
  bool IsCamAnimFinished();
  // A shot id into m_iAnimID; missing tables leave it. The float is not used.
  void SwitchDirectorCam(f32);
  void SwitchCommunityCam();
  bool IsInIntro() const { return m_eCamMode == PCAM_INTRO; }

  u32 m_iCurrentTarget;  // the player id the betting view looks at
  u32 m_iAnimID;
  u32 m_iOverrideAnimID;
  CCameraAnimation m_CameraAnimation;
  CCameraAnimation m_OverrideCameraAnimation;
  f32 m_fTime;
  CVec3f m_vPosition;
  CVec3f m_vLookAt;
  f32 m_fFOV;
  ePokerCamMode m_eCamMode;
  bool m_bCamModeOverridden;
  u32 m_iCurrentPlayerCam;
  u32 m_iCurrentPlayerInView;

 private:
  // The seat of the target when it is a player id of index 1 to 8; else -1.
  int TargetSeat() const;
  void Play(u32 id);
};
