/*
 * Ties a viewport's camera to its parent object. For the main view the camera leads: with an input
 * component present, stick and pad move it and the parent then copies its axes and position. For
 * the picture-in-picture views 1 to 3 the parent's placement is written to the camera at the end
 * of Update. Both kinds pass their field of view through SetHFOV, which adapts it to the viewport
 * configuration.
 */
#include "Game/Code/Components/CameraComponent.h"

#include <cmath>

#include "Camera/Camera.h"
#include "Camera/wii/PlatformCamera.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/InputComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "System/Core/SysAssert.h"
#include "System/IO/Pad.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/OS/System.h"

namespace {
struct SViewportRect {
  u16 x, y, w, h;
};
// Indexed by viewport. Entry 0 is a filler, as the main view does not use this table; the others
// are 160 by 90, which matches the 16:9 aspect set below.
const SViewportRect kPictureInPicture[4] = {{0, 0, 0, 0}, {0, 0, 160, 90}, {480, 0, 160, 90}, {0, 358, 160, 90}};
const f32 kPictureInPictureNear = 5.0f;
const f32 kPictureInPictureFar = 100.0f;
const f32 kTranslateStep = 10.0f;
const f32 kLiftStep = 9.0f;

CGfxSys* Gfx() { return CSystem::GetGfxDevice(); }

// Turns the camera about an axis through its own position.
void TurnInPlace(CCamera* camera, const CVec3f& axis, f32 degrees) {
  // The position is saved and put back, so whatever Rotate does to it, only the orientation
  // changes.
  const CVec3f position = camera->GetPosition();
  camera->Rotate(axis, degrees);
  camera->SetPosition(position);
}
}  // namespace

CCameraComponent::CCameraComponent()
    : m_Viewport(0),
      m_bEnableFreeRotate(false),
      m_bEnableFreeTranslate(false),
      m_fAspectRatio(1.333f),
      m_fHFOVAngle(0.0f),
      m_pInputComponent(nullptr),
      m_pCamera(Gfx()->GetCamera(0)) {
  m_iType = COMPONENT_CAMERA;
  SysAssert(m_pCamera != nullptr, "CCameraComponent - the main camera does not exist!\n");
  // Configuration 2 turns 1.333 into about 1.0, and configuration 3 into about 1.777.
  if (Gfx()->m_ViewportConfig == 2) {
    m_fAspectRatio *= 0.75f;
  } else if (Gfx()->m_ViewportConfig == 3) {
    m_fAspectRatio /= 0.75f;
  }
  // m_fHFOVAngle starts at 0, so this first call differs from it and reaches the device.
  SetHFOV(0, kMainHFOV);
}

CCameraComponent::CCameraComponent(int viewport)
    : m_Viewport(static_cast<u32>(viewport)),
      m_bEnableFreeRotate(false),
      m_bEnableFreeTranslate(false),
      m_fAspectRatio(1.7778f),
      m_fHFOVAngle(0.0f),
      m_pInputComponent(nullptr),
      m_pCamera(nullptr) {
  m_iType = COMPONENT_CAMERA;
  SysAssert(viewport >= 1 && viewport <= 3, "CCameraComponent - viewport %d is not a picture-in-picture view!\n",
            viewport);
  CGfxSys* gfx = Gfx();
  // The viewport is switched on just long enough to fetch and set up its camera, then off again,
  // so a new picture-in-picture view starts out hidden.
  gfx->ActivateViewportCamera(m_Viewport);
  m_pCamera = gfx->GetCamera(m_Viewport);
  SysAssert(m_pCamera != nullptr, "CCameraComponent - viewport %u has no camera!\n", m_Viewport);
  CPlatformCamera* platform = m_pCamera->m_Camera;
  const SViewportRect& rect = kPictureInPicture[m_Viewport];
  platform->m_uOffsetX = rect.x;
  platform->m_uOffsetY = rect.y;
  platform->m_uWidth = rect.w;
  platform->m_uHeight = rect.h;
  platform->m_NearClip = kPictureInPictureNear;
  platform->m_FarClip = kPictureInPictureFar;
  platform->m_ProjectionMode = CPlatformCamera::PERSPECTIVE;
  platform->m_uAspectX = 16;
  platform->m_uAspectY = 9;
  // The clip planes, mode and aspect were written straight into the fields, so the projection
  // matrix has to be marked for rebuilding.
  platform->m_bUpdateProjectionMatrix = true;
  SetHFOV(0, kPictureInPictureHFOV);
  gfx->DeactivateViewportCamera(m_Viewport);
}

void CCameraComponent::Finalize() {
  m_pInputComponent = static_cast<CInputComponent*>(GetParentObject()->GetComponent(COMPONENT_INPUT));
  CCompositeObject* parent = GetParentObject();
  // Puts the parent at the origin with no rotation, so any placement made before Finalize is lost.
  parent->m_Pos = CVec3f();
  parent->m_Matrix.SetIdentity();
  m_pCamera->UpdateMatrix(parent->m_Matrix);
}

// The first argument is ignored; m_Viewport decides. An angle of 60 becomes 80 in configuration 2,
// and in configuration 4 for viewport 3, but 45 in configuration 3. The comparison uses the scaled
// angle, so repeating a call with the same value does not reach the device.
void CCameraComponent::SetHFOV(u32, f32 degrees) {
  const u32 config = Gfx()->m_ViewportConfig;
  if (config == 2 || (config == 4 && m_Viewport == 3)) {
    degrees /= 0.75f;
  } else if (config == 3) {
    degrees *= 0.75f;
  }
  if (std::fabs(degrees - m_fHFOVAngle) > 0.001f) {
    m_fHFOVAngle = degrees;
    Gfx()->SetHFOV(m_Viewport, degrees);
  }
}

void CCameraComponent::SetExtraTransform(const CMtx4x4f& transform) { m_pCamera->m_ExtraTransform = transform; }

void CCameraComponent::EnableFreeRotate(bool enable) {
  m_bEnableFreeRotate = enable;
  UpdateRenderPasses();
}

void CCameraComponent::EnableFreeTranslate(bool enable) {
  m_bEnableFreeTranslate = enable;
  UpdateRenderPasses();
}

void CCameraComponent::UpdateRenderPasses() {
  CRenderManager* passes = CRenderManager::s_pRenderManager;
  if (passes == nullptr) {
    return;
  }
  // One free mode is enough to switch the pass off, and it returns only when both are off.
  if (m_bEnableFreeRotate || m_bEnableFreeTranslate) {
    passes->DeactivatePass(PASS_DOF);
  } else {
    passes->ActivatePass(PASS_DOF);
  }
}

void CCameraComponent::Update() {
  // Fetched anew every frame, because the camera comes and goes with its viewport.
  m_pCamera = Gfx()->GetCamera(m_Viewport);
  if (m_pCamera == nullptr) {
    return;  // the viewport is off
  }
  m_OldCameraPos = m_CameraPos;
  // Must run before m_CameraPos is read, since it can move the parent.
  UpdateFreeCamera();
  CCompositeObject* parent = GetParentObject();
  m_CameraPos = parent->m_Pos;
  // A picture-in-picture view looks from its object, where the object's flight puts it.
  if (m_Viewport != 0) {
    // Works on a copy, so the parent's own matrix keeps its translation; the position comes from
    // m_Pos.
    CMtx4x4f placed = parent->m_Matrix;
    placed.mTrans = CVec4f(m_CameraPos.mAxis[0], m_CameraPos.mAxis[1], m_CameraPos.mAxis[2], 1.0f);
    m_pCamera->UpdateMatrix(placed);
  }
}

void CCameraComponent::UpdateFreeCamera() {
  // Without an input component the parent is not overwritten from the camera, so other code can
  // place it.
  if (m_pInputComponent == nullptr) {
    return;
  }
  CCompositeObject* parent = GetParentObject();
  const CMtx4x4f& matrix = parent->m_Matrix;
  if (m_bEnableFreeRotate) {
    // Starts from the parent's axes, so a turn made to the parent since the last frame is kept.
    m_pCamera->SetRight(matrix.mRight);
    m_pCamera->SetUp(matrix.mUp);
    m_pCamera->SetAt(matrix.mAt);
    const f32 x = m_pInputComponent->GetAnalogX(ANALOG_LEFT);
    const f32 y = m_pInputComponent->GetAnalogY(ANALOG_LEFT);
    if (std::fabs(x) > 0.1f || std::fabs(y) > 0.1f) {
      const CVec3f pitchAxis = matrix.mRight;
      const f32 pitch = kTurnDegreesPerUnit * y;
      const f32 yaw = kTurnDegreesPerUnit * x;
      TurnInPlace(m_pCamera, pitchAxis, pitch);
      // Pitch is about the camera's right axis but yaw about the world's up, which keeps the
      // horizon level.
      TurnInPlace(m_pCamera, g_vUp, yaw);
      // The limits hold only for a camera that cannot move. Yaw is measured from the direction to
      // the first table, pitch from the level forward direction.
      if (!m_bEnableFreeTranslate) {
        const CVec3f table = CGameFlow::Get().m_NodeManager.m_TableOffsets[0] + CVec3f(0.0f, matrix.mTrans.mAxis[1], 0.0f);
        const CVec3f at = m_pCamera->GetAt();
        const CVec3f right = m_pCamera->GetRight();
        const f32 lookYaw = at.GetAngleAbout(table - m_pCamera->GetPosition(), g_vUp);
        const f32 lookPitch = at.GetAngleAbout(gCross(right, g_vUp), right);
        // A turn that ends past its limit is answered by an equal turn back, each axis on its own,
        // so yaw still works while pitch is at its limit.
        if (std::fabs(lookYaw) > kMaxLookYaw) {
          TurnInPlace(m_pCamera, g_vUp, -yaw);
        }
        if (std::fabs(lookPitch) > kMaxLookPitch) {
          TurnInPlace(m_pCamera, pitchAxis, -pitch);
        }
      }
    }
  }
  if (m_bEnableFreeTranslate) {
    m_pCamera->SetPosition(parent->m_Pos);
    const CPad* pad = gGetDefaultControlPad();
    f32 x = 0.0f;
    f32 z = 0.0f;
    if (pad != nullptr) {
      const u32 held = pad->m_iHeldNowMapped;
      // Left wins over right and down over up when both are held.
      x = (held & PadBit(PAD_D_LEFT)) ? -1.0f : (held & PadBit(PAD_D_RIGHT)) ? 1.0f : 0.0f;
      z = (held & PadBit(PAD_D_DOWN)) ? 1.0f : (held & PadBit(PAD_D_UP)) ? -1.0f : 0.0f;
    }
    if (std::fabs(x) > 0.1f || std::fabs(z) > 0.1f) {
      // The negative factor reverses the signs: up gives z = -1 and so a move of +10 along mAt.
      // The step is per update, not per second.
      m_pCamera->Translate(CVec3f(matrix.mRight) * (x * -kTranslateStep) + CVec3f(matrix.mAt) * (z * -kTranslateStep));
    }
    if (m_pInputComponent->IsPressed(BUTTON_R1)) {
      m_pCamera->Translate(CVec3f(matrix.mUp) * kLiftStep);
    } else if (m_pInputComponent->IsPressed(BUTTON_R2)) {
      m_pCamera->Translate(CVec3f(matrix.mUp) * -kLiftStep);
    }
  }
  // The object follows the camera: three perpendicular unit rows and its position.
  const CVec3f at = gNormalizeIfLong(m_pCamera->GetAt());
  const CVec3f cameraUp = m_pCamera->GetUp();
  // Removes from up its part along at: with at (0,0,1) and up (0,0.8,0.6) this leaves (0,0.8,0),
  // normalized to (0,1,0).
  const CVec3f up = gNormalizeIfLong(cameraUp - at * gDot(cameraUp, at));
  CVec3f right = gCross(up, at);
  if (gDot(right, m_pCamera->GetRight()) < 0.0f) {
    right = -right;  // the camera's own handedness
  }
  const CVec3f position = m_pCamera->GetPosition();
  parent->m_Matrix.mRight = CVec4f(right.mAxis[0], right.mAxis[1], right.mAxis[2], 0.0f);
  parent->m_Matrix.mUp = CVec4f(up.mAxis[0], up.mAxis[1], up.mAxis[2], 0.0f);
  parent->m_Matrix.mAt = CVec4f(at.mAxis[0], at.mAxis[1], at.mAxis[2], 0.0f);
  parent->m_Matrix.mTrans = CVec4f(position.mAxis[0], position.mAxis[1], position.mAxis[2], 1.0f);
  // The position is stored both here and in the matrix; the look limit reads its height from the
  // matrix in the next update.
  parent->m_Pos = position;
}
