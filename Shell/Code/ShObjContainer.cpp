/*
 * Implements the basic shell objects and the table that pairs each built-in class name with its
 * allocator. A container spaces out its displayed children, at Init and again after each Update,
 * if its table asks for that. A screen is pinned to the top left and takes its size from the
 * raster. The root and the window add no more than a type id here.
 */
#include "Shell/Code/ShObjContainer.h"

#include "Shell/Code/ShGfx.h"
#include "Shell/Code/ShObjCamera.h"
#include "Shell/Code/ShObjCameraAnim.h"
#include "Shell/Code/ShObjControl.h"
#include "Shell/Code/ShObjParticleEmitter.h"
#include "Shell/Code/ShObjPicInPic.h"
#include "Shell/Code/ShObjStaticWorld.h"
#include "Shell/Code/ShObjMovie.h"
#include "Shell/Code/ShObjWebcam.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShObjSprite.h"
#include "Shell/Code/ShObjString.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"

namespace {
u32 TypeID(const char* pName) { return CStringToID(pName); }
}  // namespace

u32 CShObjRoot::GetType() const {
  // The id is computed from the name on the first call and kept for later ones.
  static const u32 s_iType = TypeID("CShObjRoot");
  return s_iType;
}

u32 CShObjScreen::GetType() const {
  static const u32 s_iType = TypeID("CShObjScreen");
  return s_iType;
}

int CShObjScreen::Init(const CTable& table) {
  const int result = CShObject::Init(table);
  u32 link = 0;
  const CShManager* pShell = CShManager::Get();
  // The table's "Link" names a global entry, which receives the shell's current screen link.
  // Nothing is written while the shell has no valid link.
  if (pShell != nullptr && pShell->m_bScreenLinkValid && table.TryToGetSysID(SYSID("Link"), link) &&
      CTable::s_pGlobalTable != nullptr) {
    CTable::s_pGlobalTable->AddSysID(link, pShell->m_eScreenLink);
  }
  // Set after the base Init, so these values replace whatever position or alignment it has given
  // the screen.
  m_eOriginXAlign = X_LEFT;
  m_eOriginYAlign = Y_TOP;
  m_eXAlign = X_LEFT;
  m_eYAlign = Y_TOP;
  m_fOffsetX = m_fOffsetY = 0.0f;
  m_fInitialX = m_fInitialY = 0.0f;
  m_vTargetPos = CVec3f(0.0f, 0.0f, 0.0f);
  return result;
}

// Asks for the raster size on each call, so a changed raster shows at once.
f32 CShObjScreen::GetWidth() {
  f32 width = 0.0f;
  f32 height = 0.0f;
  ShGfxRasterSize(width, height);
  return width;
}

f32 CShObjScreen::GetHeight() {
  f32 width = 0.0f;
  f32 height = 0.0f;
  ShGfxRasterSize(width, height);
  return height;
}

f32 CShObjScreen::GetBaseline() { return GetHeight(); }

u32 CShObjWindow::GetType() const {
  static const u32 s_iType = TypeID("CShObjWindow");
  return s_iType;
}

u32 CShObjContainer::GetType() const {
  static const u32 s_iType = TypeID("CShObjContainer");
  return s_iType;
}

int CShObjContainer::Init(const CTable& table) {
  const int result = CShObject::Init(table);
  m_fWidth = m_fHeight = 0.0f;
  m_fChildOffsX = m_fChildOffsY = 0.0f;
  m_fChildSpcX = m_fChildSpcY = 0.0f;
  // Stays 0 unless the table gives "ChildOffset" or "ChildSpacing"; without either,
  // UpdateChildPositions leaves the children's own offsets alone. If just one is given, the other
  // counts as zero.
  m_bOverrideOffsets = 0;
  m_iChildrenParameterIndex = -1;
  CVec3f v;
  if (table.TryToGetVec3f(SYSID("Size"), v)) {
    m_fWidth = v.mAxis[0];
    m_fHeight = v.mAxis[1];
  }
  if (table.TryToGetVec3f(SYSID("ChildOffset"), v)) {
    m_fChildOffsX = v.mAxis[0];
    m_fChildOffsY = v.mAxis[1];
    m_bOverrideOffsets = 1;
  }
  if (table.TryToGetVec3f(SYSID("ChildSpacing"), v)) {
    m_fChildSpcX = v.mAxis[0];
    m_fChildSpcY = v.mAxis[1];
    m_bOverrideOffsets = 1;
  }
  table.TryToGetInteger(SYSID("ChildrenParameterIndex"), m_iChildrenParameterIndex);
  UpdateChildPositions();
  return result;
}

int CShObjContainer::Update() {
  const int result = CShObject::Update();
  // Repeated on each update so that the spacing follows changes in scale and in which children are
  // shown.
  UpdateChildPositions();
  return result;
}

void CShObjContainer::UpdateChildPositions() {
  if (!m_bOverrideOffsets || m_pChildObject == nullptr) {
    return;
  }
  f32 x = m_fChildOffsX * m_fCurScaleX;
  f32 y = m_fChildOffsY * m_fCurScaleY;
  CShObject* p = m_pChildObject;
  // The siblings form a ring, so the loop ends on returning to the first child, and the body must
  // run before that test. The null check above is needed for a container without children.
  do {
    // A child that is hidden or not displayed takes no place and keeps its old offset. With offset
    // 10, spacing 30, scale 1 and the second of three children hidden, the others go to 10 and 40.
    if (p->m_bDisplayed && !p->m_bHidden) {
      p->m_fOffsetX = x;
      p->m_fOffsetY = y;
      // The offsets are written directly, so the child is told to update itself.
      p->m_bForceUpdate = 1;
      x += m_fChildSpcX * m_fCurScaleX;
      y += m_fChildSpcY * m_fCurScaleY;
    }
    p = p->m_pNextSiblingObject;
  } while (p != m_pChildObject);
}

CShObject* AllocCShObjRoot(const char*) { return new CShObjRoot; }
CShObject* AllocCShObjScreen(const char*) { return new CShObjScreen; }
CShObject* AllocCShObjWindow(const char*) { return new CShObjWindow; }
CShObject* AllocCShObjContainer(const char*) { return new CShObjContainer; }

namespace {
// The null row closes the list, as no count is stored; a new class needs its row before it.
CShObjClassEntry s_aShBaseClasses[] = {
    {"CShObjRoot", AllocCShObjRoot, 0},
    {"CShObjScreen", AllocCShObjScreen, 0},
    {"CShObjWindow", AllocCShObjWindow, 0},
    {"CShObjContainer", AllocCShObjContainer, 0},
    {"CShObjMenuV", AllocCShObjMenuV, 0},
    {"CShObjMenuH", AllocCShObjMenuH, 0},
    {"CShObjSprite", AllocCShObjSprite, 0},
    {"CShObjString", AllocCShObjString, 0},
    {"CShObjControl", AllocCShObjControl, 0},
    {"CShObjCamera", AllocCShObjCamera, 0},
    {"CShObjCameraAnim", AllocCShObjCameraAnim, 0},
    {"CShObjParticleEmitter", AllocCShObjParticleEmitter, 0},
    {"CShObjPicInPic", AllocCShObjPicInPic, 0},
    {"CShObjStaticWorld", AllocCShObjStaticWorld, 0},
    {"CShObjWebcam", AllocCShObjWebcam, 0},
    {"CShObjMovie", AllocCShObjMovie, 0},
    {nullptr, nullptr, 0},
};
}  // namespace

CShObjClassTable g_cShBaseClassTable = {nullptr, s_aShBaseClasses};
