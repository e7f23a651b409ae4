/*
 * Keeps a position, target and offset angle and applies them to the graphics device's shell-3D
 * camera. Init reads them from the table; after that, Update rebuilds the camera from these fields
 * each time, unless the free camera is on. Set3DPosition, OrbitY and DoMorphStep change just the
 * fields, so their effect shows at the next such Update. The free camera instead works on the
 * camera directly and leaves the fields alone, so switching it off returns the view to them.
 */
#include "Shell/Code/ShObjCamera.h"

#include <algorithm>
#include <cmath>

#include "Camera/Camera.h"
#include "Camera/wii/PlatformCamera.h"
#include "Math/Mtx4x4f.h"
#include "System/Core/NamedClass.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/OS/System.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
// Slightly larger than kDegreesToRadians: 75 degrees become about 1.30910 instead of 1.30900, so
// merging the two constants would change the view.
const f32 kDegreesToFov = 0.0174546894f;
const f32 kDegreesToRadians = 0.0174532924f;
const f32 kMinFov = 0.00001f;
// Just over 45 degrees, in radians.
const f32 kPitchLimit = 0.7854610f;
const f32 kDeadZone = 0.1f;
const CVec3f kUpHint(0.0f, -1.0f, 0.0f);
const CVec3f kWorldUp(0.0f, 1.0f, 0.0f);

CCamera* ShellCamera() { return CSystem::GetGfxDevice()->GetShell3DCamera(); }

// The key's item, or the global item its name id names (the program stops when that is absent).
const CTableItem* Resolved(const CTable& table, const char* key, u32 type) {
  const CTableItem* item = table.GetItemByName(CStringToID(key));
  // A name id is followed for one step, and not when the caller wants the id itself. A missing key
  // gives null, which lets the readers use their fallback.
  if (item == nullptr || item->GetType() != CTableSysID::ms_iTypeID || type == CTableSysID::ms_iTypeID) {
    return item;
  }
  const u32 global = static_cast<const CTableSysID*>(item)->m_iValue;
  item = CTable::s_pGlobalTable != nullptr ? CTable::s_pGlobalTable->GetItemByName(global) : nullptr;
  SysAssert(item != nullptr, "Cannot find %s in global CTable.\n", GetStringFromSysID(global));
  return item;
}

CVec3f ReadVector(const CTable& table, const char* key, const CVec3f& fallback) {
  const CTableItem* item = Resolved(table, key, CTableVec3f::ms_iTypeID);
  return item != nullptr && item->GetType() == CTableVec3f::ms_iTypeID ? static_cast<const CTableVec3f*>(item)->m_cVector
                                                                       : fallback;
}

f32 ReadFloat(const CTable& table, const char* key, f32 fallback) {
  const CTableItem* item = Resolved(table, key, CTableFloat::ms_iTypeID);
  if (item != nullptr && item->GetType() == CTableFloat::ms_iTypeID) {
    return static_cast<const CTableFloat*>(item)->m_fValue;
  }
  // Whole numbers in a table are accepted too, so an integer 75 reads as 75.0. An item of another
  // type gives the fallback.
  if (item != nullptr && item->GetType() == CTableInteger::ms_iTypeID) {
    return static_cast<f32>(static_cast<const CTableInteger*>(item)->m_iValue);
  }
  return fallback;
}

void SetCameraFov(CCamera* camera, f32 radians) {
  if (radians > kMinFov && camera->m_Camera != nullptr) {
    camera->m_Camera->m_HorizFOV = radians;
    // The new angle needs this flag so that the projection matrix is updated to match.
    camera->m_Camera->m_bUpdateProjectionMatrix = true;
  }
}

// The look direction turned about the camera's up vector.
void TurnLook(CCamera* camera, f32 radians) {
  CMtx4x4f turn;
  turn.SetRotation(camera->GetUp(), radians);
  camera->SetAt(turn.RotateVector(camera->GetAt()));
}
}  // namespace

CShObjCamera* CShObjCamera::FromNamedClass(CNamedClass* pClass) {
  SysAssert(pClass != nullptr, "FromNamedClass() - NULL object!");
  // The cast below does no check of its own, so the type must be compared first.
  SysAssert(pClass->GetType() == SYSID("CShObjCamera"), "FromNamedClass() - Wrong object type!");
  return static_cast<CShObjCamera*>(pClass);
}

u32 CShObjCamera::GetType() const {
  static const u32 s_iType = SYSID("CShObjCamera");
  return s_iType;
}

int CShObjCamera::Init(const CTable& table) {
  if (m_bInitialized) {
    Exit();
  }
  m_vFreeCamMax = CVec3f(1000.0f, 1000.0f, 1000.0f);
  m_vFreeCamMin = CVec3f(-1000.0f, -1000.0f, -1000.0f);
  const int result = CShObject::Init(table);
  m_bFreeCamEnabled = 0;
  m_iFreeCamPad = 0;
  table.TryToGetInteger(SYSID("FreeCamPadIndex"), m_iFreeCamPad);
  const CVec3f position = ReadVector(table, "position", CVec3f());
  m_vTarget = ReadVector(table, "target", CVec3f());
  m_fOffsetAngle = ReadFloat(table, "offsetAngle", 0.0f) * kDegreesToRadians;
  const f32 fov = ReadFloat(table, "fov", 75.0f);
  m_fOffsetX = m_fInitialX = position.mAxis[0];
  m_fOffsetY = m_fInitialY = position.mAxis[1];
  m_fOffsetZ = m_fInitialZ = position.mAxis[2];
  CCamera* camera = ShellCamera();
  camera->LookAt(position, m_vTarget, kUpHint);
  // The device takes degrees here, while the camera's own field takes radians.
  CSystem::GetGfxDevice()->SetShell3DHFOV(fov);
  SetCameraFov(camera, fov * kDegreesToFov);
  // Must follow LookAt, because it turns the direction that LookAt has just set.
  TurnLook(camera, m_fOffsetAngle);
  m_bIsDoneMorphing = 1;
  return result;
}

// Starting from LookAt each time keeps the offset angle from adding up over successive updates.
void CShObjCamera::PlaceCamera() {
  CCamera* camera = ShellCamera();
  camera->LookAt(Get3DPosition(), m_vTarget, kUpHint);
  TurnLook(camera, m_fOffsetAngle);
}

int CShObjCamera::Update() {
  const int result = CShObject::Update();
  if (m_bFreeCamEnabled != 0) {
    UpdateFreeCam();
  } else {
    PlaceCamera();
  }
  return result;
}

void CShObjCamera::SetFreeCamBoundary(CVec3f max, CVec3f min) {
  m_vFreeCamMax = max;
  m_vFreeCamMin = min;
}

void CShObjCamera::SetFov(f32 radians) { SetCameraFov(ShellCamera(), radians); }

void CShObjCamera::Set3DPosition(const CVec3f& position) {
  m_fOffsetX = position.mAxis[0];
  m_fOffsetY = position.mAxis[1];
  m_fOffsetZ = position.mAxis[2];
}

CVec3f CShObjCamera::GetAt() const { return ShellCamera()->GetAt(); }

CVec3f CShObjCamera::GetRight() const { return ShellCamera()->GetRight(); }

void CShObjCamera::OrbitY(f32 angle) {
  if (m_bFreeCamEnabled != 0) {
    return;
  }
  // Splits the offset from the target into direction and length, turns the direction and scales it
  // back, so the distance is kept. Half a turn about a target at the origin takes (0, 0, 10) to
  // (0, 0, -10). The length test avoids dividing by zero when position and target coincide.
  CVec3f d = Get3DPosition() - m_vTarget;
  const f32 r = gLength(d);
  if (r > 0.000001f) {
    d = d / r;
  }
  CMtx4x4f turn;
  turn.SetRotateY(angle);
  Set3DPosition(m_vTarget + turn.RotateVector(d) * r);
}

void CShObjCamera::UpdateFreeCam() {
  if (m_bFreeCamEnabled == 0) {
    return;
  }
  CInputSys* input = CSystem::GetInputDevice() != nullptr ? CSystem::GetInputDevice() : CInputSys::Get();
  // An index outside 0 to 3 is clamped, so 7 reads pad 3.
  const CPad& pad = input->m_aPads[std::clamp(m_iFreeCamPad, 0, 3)];
  const f32 a0 = pad.Axis(PAD_STICK_X), a1 = pad.Axis(PAD_STICK_Y);
  const f32 a2 = pad.Axis(PAD_SUBSTICK_X), a3 = pad.Axis(PAD_SUBSTICK_Y);
  const f32 turnStep = 0.025f;
  // Holding PAD_R halves the movement step; turning is unaffected.
  const f32 moveStep = (pad.m_iHeldNowUnmapped & (1u << PAD_R)) != 0 ? 0.025f : 0.05f;
  CCamera* camera = ShellCamera();
  if (std::fabs(a0) > kDeadZone || std::fabs(a1) > kDeadZone) {
    const CVec3f right = camera->GetRight(), up = camera->GetUp(), at = camera->GetAt(), p = camera->GetPosition();
    // Turning at the origin and then restoring the position changes the orientation alone.
    const auto turnAboutPosition = [&](const CVec3f& axis, f32 amount) {
      camera->SetPosition(CVec3f());
      camera->Rotate(axis, amount);
      camera->SetPosition(p);
    };
    turnAboutPosition(camera->GetRight(), -a1 * turnStep);
    turnAboutPosition(kWorldUp, -a0 * turnStep);
    // The pitch is measured against the level forward direction. Beyond the limit the saved axes
    // come back and the sideways turn alone is repeated, so the camera can still turn while held
    // at the limit.
    const CVec3f level = gCross(camera->GetRight(), kWorldUp);
    if (std::fabs(camera->GetAt().GetAngleAbout(level, camera->GetRight())) > kPitchLimit) {
      camera->SetUp(up);
      camera->SetRight(right);
      camera->SetAt(at);
      camera->SetPosition(p);
      turnAboutPosition(kWorldUp, -a0 * turnStep);
    }
  }
  CVec3f position = camera->GetPosition();
  if (std::fabs(a2) > kDeadZone || std::fabs(a3) > kDeadZone) {
    position = position - camera->GetRight() * (a2 * moveStep) - camera->GetAt() * (a3 * moveStep);
  }
  for (int i = 0; i < 3; ++i) {
    // Each axis is limited separately; with the default bounds 1200 becomes 1000. If the bounds
    // are crossed, the minimum wins.
    position.mAxis[i] = std::max(std::min(position.mAxis[i], m_vFreeCamMax.mAxis[i]), m_vFreeCamMin.mAxis[i]);
  }
  camera->SetPosition(position);
  // Rebuilds three perpendicular axes, so rounding errors do not build up and the right vector
  // stays level. Whichever of up and forward is closer to perpendicular to the right vector is
  // used first to derive the other.
  const CVec3f r = gNormalizeIfLong(gCross(kWorldUp, camera->GetAt()));
  CVec3f f = camera->GetAt(), u = camera->GetUp();
  if (std::fabs(gDot(r, u)) < std::fabs(gDot(r, f))) {
    f = gNormalizeIfLong(gCross(r, u));
    u = gNormalizeIfLong(gCross(f, r));
  } else {
    u = gNormalizeIfLong(gCross(f, r));
    f = gNormalizeIfLong(gCross(r, u));
  }
  camera->SetRight(r);
  camera->SetUp(u);
  camera->SetAt(f);
}

void CShObjCamera::DoMorphStep(const CTable* pMorph, f32 dt) {
  if (pMorph == nullptr) {
    return;
  }
  const CVec3f position = Get3DPosition();
  CVec3f targetPosition = position;
  // Starting from the current values means that a morph without one of the two keys leaves that
  // part where it is.
  CVec3f targetTarget = m_vTarget;
  pMorph->TryToGetVec3f(SYSID("position"), targetPosition);
  pMorph->TryToGetVec3f(SYSID("target"), targetTarget);
  // The last step sets the exact end values, which removes any rounding left by the steps before
  // it.
  if (m_fMorphTime >= m_fTotalTime) {
    Set3DPosition(targetPosition);
    m_vTarget = targetTarget;
    m_bIsDoneMorphing = 1;
    return;
  }
  if (!(dt > 0.0f)) {
    return;
  }
  // The share of the remaining way that this step covers, with m_fMorphTime already including dt.
  // For a total of 1, a time of 0.5 and a dt of 0.25 it is 0.25 / 0.75, a third of what is left,
  // which keeps the speed even.
  const f32 k = dt / (m_fTotalTime - (m_fMorphTime - dt));
  Set3DPosition(position + (targetPosition - position) * k);
  m_vTarget = m_vTarget + (targetTarget - m_vTarget) * k;
  m_bIsDoneMorphing = 0;
}

CShObject* AllocCShObjCamera(const char*) { return new CShObjCamera; }
