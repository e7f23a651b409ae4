// The "Camera" component: binds its object to a viewport camera of the graphics system (0 the
// table view, 1 to 3 picture-in-picture), keeps the camera's field of view right for the
// viewport layout, and, when the game allows it, lets the player look around the table and fly
// with the pad through the sibling "input" component.
#pragma once

#include "Console/Types.h"
#include "Game/Code/ComponentManager/AbstractComponent.h"
#include "Math/Mtx4x4f.h"
#include "Math/Vec3f.h"

class CCamera;
class CInputComponent;

class CCameraComponent : public CAbstractComponent {
 public:
  static constexpr f32 kMaxLookYaw = 1.3091017f;    // about 75 degrees from the table
  static constexpr f32 kMaxLookPitch = 0.5236407f;  // about 30 degrees from level
  static constexpr f32 kTurnDegreesPerUnit = -4.0f;
  static constexpr f32 kMainHFOV = 82.0f;
  static constexpr f32 kPictureInPictureHFOV = 60.0f;

  // The table view: viewport 0's camera, which must exist.
  CCameraComponent();
  // A picture-in-picture view, 1 to 3 (any other stops the program), left inactive.
  explicit CCameraComponent(int viewport);

  // Finds the "input" sibling; the object goes to the origin and the camera takes its matrix.
  void Finalize() override;
  void Update() override;

  // The first argument is not used. Adjusted for the viewport layout; passed on when it changes.
  void SetHFOV(u32, f32 degrees);
  void SetExtraTransform(const CMtx4x4f& transform);
  // Either on switches the render manager's pass type 2 off.
  void EnableFreeRotate(bool enable);
  void EnableFreeTranslate(bool enable);

  u32 m_Viewport;
  bool m_bEnableFreeRotate;
  bool m_bEnableFreeTranslate;
  f32 m_fAspectRatio;
  f32 m_fHFOVAngle;  // degrees, as last given to the graphics system
  CInputComponent* m_pInputComponent;
  CCamera* m_pCamera;
  CVec3f m_OptimalCameraPos;
  CVec3f m_CameraPos;
  CVec3f m_OldCameraPos;

 private:
  void UpdateFreeCamera();
  void UpdateRenderPasses();
};
