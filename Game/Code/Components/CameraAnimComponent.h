// The "CameraAnimation" component: plays a key-framed camera fly-through on its object,
// moving it and setting the sibling camera's field of view; with stop-on-finish, X skips to
// the end.
#pragma once

#include "Console/Types.h"
#include "Game/Code/ComponentManager/AbstractComponent.h"

class CCameraAnimation;

class CCameraAnimComponent : public CAbstractComponent {
 public:
  CCameraAnimComponent();
  void Finalize() override {}
  void Update() override;

  // From now; the fly-through is the caller's.
  void PlayAnimation(CCameraAnimation* animation, bool stopOnFinish);
  void StopAnimation() { m_Playing = nullptr; }

  CCameraAnimation* m_Playing;
  u32 m_AnimStartTime;  // ms of the system clock
  bool m_StopOnFinish;
};
