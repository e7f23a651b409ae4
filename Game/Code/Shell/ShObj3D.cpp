/*
 * Gives the 3-D shell objects their common steps as free functions that work on the caller's own
 * fields. An object's Init starts with gShObj3DStartInit and later reads its placement; a morph
 * then changes that position and angle in place, frame by frame. gShObj3DTurn makes the rotation
 * from the angle, and a CShObj3DPrelitScope on the stack spans the render call.
 */
#include "Game/Code/Shell/ShObj3D.h"

#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/LightManager.h"
#include "System/OS/System.h"
#include "Table/Table.h"

namespace {
const f32 kDegreesToRadians = 3.14159265f / 180.0f;

// A float given as a float or an integer.
bool ReadNumber(const CTable& table, u32 key, f32& value) {
  if (table.TryToGetFloat(key, value)) {
    return true;
  }
  int whole = 0;
  if (table.TryToGetInteger(key, whole)) {
    value = static_cast<f32>(whole);
    return true;
  }
  return false;
}

f32 MorphTime(const CTable* morph) {
  f32 time = 0.0f;
  SysAssert(morph != nullptr && ReadNumber(*morph, SYSID("Time"), time),
            "Unable to morph an object without a time specified\n");
  return time;
}
}  // namespace

void gShObj3DReadPlacement(const CTable& table, CVec3f& position, f32& angle, bool& prelit) {
  position = CVec3f();
  table.TryToGetVec3f(SYSID("Position"), position);
  angle = 0.0f;
  ReadNumber(table, SYSID("Angle"), angle);
  prelit = gShObj3DReadFlag(table, SYSID("Prelit"));
}

bool gShObj3DReadFlag(const CTable& table, u32 key) {
  bool flag = false;
  return table.TryToGetBoolean(key, flag) && flag;
}

CMtx4x4f gShObj3DTurn(f32 degrees) {
  CMtx4x4f m;
  m.SetIdentity();
  m.SetRotateY(degrees * kDegreesToRadians);
  return m;
}

bool gShObj3DMorphDone(const CTable* morph, f32 morphTime) { return morphTime >= MorphTime(morph); }

void gShObj3DMorphStep(const CTable* morph, f32 morphTime, f32 dt, CVec3f& position, f32& angle) {
  const f32 time = MorphTime(morph);
  CVec3f targetPosition = position;
  f32 targetAngle = angle;
  morph->TryToGetVec3f(SYSID("Position"), targetPosition);
  ReadNumber(*morph, SYSID("Angle"), targetAngle);
  if (morphTime >= time) {
    position = targetPosition;
    angle = targetAngle;
    return;
  }
  if (!(dt > 0.0f)) {
    return;
  }
  // morphTime already includes dt, so the divisor is the time left before this step; it exceeds dt
  // here, which keeps f below 1. With "Time" 1 and dt 0.25, a move from 0 to 8 gets f = 0.25 and
  // reaches 2, then f = 1/3 of the remaining 6 and reaches 4, an even speed without a stored
  // start.
  const f32 f = dt / (time - (morphTime - dt));
  position = position + (targetPosition - position) * f;
  angle += (targetAngle - angle) * f;
}

int gShObj3DStartInit(CShObject& object, const CTable& table) {
  if (object.m_bInitialized) {
    SysMessage("Already initialized!\n");
    object.Exit();
  }
  // The qualified name bypasses virtual dispatch; a plain Init call would re-enter the derived
  // Init that called this.
  return object.CShObject::Init(table);
}

bool gShObj3DMayBuildScene() { return CShManager::Get() == nullptr || !CShManager::Get()->IsShellIdle(); }

bool gShObj3DUnderMessageBox() {
  const CShManager* shell = CShManager::Get();
  return shell != nullptr && CSystem::GetGfxDevice()->GetRenderMode() == RENDER_POSTSHELL_GEOMETRY &&
         shell->IsAnyMessageBoxActive();
}

CShObj3DPrelitScope::CShObj3DPrelitScope(bool prelit) : m_bPrelit(prelit) {
  if (m_bPrelit) {
    CLightManager::SetLights(false);
  }
}

CShObj3DPrelitScope::~CShObj3DPrelitScope() {
  if (m_bPrelit) {
    CLightManager::SetLights(true);
  }
}
