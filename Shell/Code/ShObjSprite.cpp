/*
 * Shows a shell element looked up by name, and holds the pass, shadow and blend helpers that go
 * with it. Init reads "ShowSprite" and settles where the element comes from: a script function, a
 * single name or a list of names. Update then asks the function or steps the list before running
 * the base update, and Draw paints whatever m_pElement holds at that moment. A null m_pElement is
 * a normal state: nothing is drawn and the size is 0.
 */
#include "Shell/Code/ShObjSprite.h"

#include "Shell/Code/ShElement.h"
#include "Shell/Code/ShGfx.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/OS/System.h"
#include "Table/Table.h"

namespace {
u32 ID(const char* pName) { return CStringToID(pName); }

f32 FrameStep() { return CSystem::s_pCSystem != nullptr ? CSystem::s_pCSystem->m_DeltaTime : 0.0f; }

int BlendModeOf(u32 id) {
  if (id == ID("ADDITIVE")) {
    return BLEND_ADDITIVE;
  }
  return id == ID("SUBTRACTIVE") ? BLEND_SUBTRACTIVE : BLEND_NORMAL;
}
}  // namespace

bool ShIsDrawnInThisPass(const CShObject& object) {
  // Compares two truths, so an object not marked as in front is drawn in any mode other than
  // RENDER_SHELL_FRONT.
  return (ShGfxGetRenderMode() == RENDER_SHELL_FRONT) == (object.m_bInFront != 0);
}

void gShReadShadowOffset(const CTable& table, f32& x, f32& y) {
  x = 3.0f;
  y = 6.0f;
  CVec3f offset;
  if (table.TryToGetVec3f(ID("ShadowOffset"), offset)) {
    x = offset.mAxis[0];
    y = offset.mAxis[1];
  }
}

Color4 ShShadowTint(const Color4& color) {
  Color4 tint;
  tint.m_uRGBA = 0;
  // Worked out in unsigned int, so the product does not overflow a byte, and rounded down: alpha
  // 255 gives 127 and alpha 128 gives 63.
  tint.m_RGBA.alpha = static_cast<u8>(127u * color.m_RGBA.alpha / 255u);
  return tint;
}

u32 CShObjSprite::GetType() const {
  static const u32 s_iType = ID("CShObjSprite");
  return s_iType;
}

int CShObjSprite::SetSprite(u32 name) {
  m_pElement = name != 0 && CShManager::Get() != nullptr ? CShManager::Get()->m_cElements.GetElement(name) : nullptr;
  return 1;
}

int CShObjSprite::Init(const CTable& table) {
  const int result = CShObject::Init(table);
  m_pFuncShow = nullptr;
  m_pElement = nullptr;
  m_pAnimSpriteArray = nullptr;
  m_fAnimSpriteDelay = m_fAnimSpriteTimer = 0.0f;
  m_iAnimSpriteIndex = 0;
  // -1 means loop without end, a positive count is the number of plays left, and 0 stops the
  // animation.
  m_iLoopsRemaining = -1;
  bool bFlag = false;
  m_bSpriteShadow = table.TryToGetBoolean(ID("SpriteShadow"), bFlag) && bFlag;
  gShReadShadowOffset(table, m_fShadowAdjustX, m_fShadowAdjustY);
  m_fAngle = 0.0f;
  table.TryToGetFloat(ID("angle"), m_fAngle);
  u32 blend = 0;
  m_eAlphaBlendMode = table.TryToGetSysID(ID("BlendMode"), blend) ? BlendModeOf(blend) : BLEND_NORMAL;

  const u32 showKey = ID("ShowSprite");
  u32 show = 0;
  CTable* pList = nullptr;
  if (table.TryToGetSysID(showKey, show)) {
    // The id is tried as a script function first; only when none is found is it taken as an
    // element name.
    m_pFuncShow = CShManager::GetFunction(show, true);
    if (m_pFuncShow == nullptr) {
      SetSprite(show);
    }
  } else if (table.TryToGetTable(showKey, pList)) {
    SysAssert(pList->IsArray(), "CShObjSprite::Init - ShowSprite should be an array!\n");
    m_pAnimSpriteArray = pList;
    table.TryToGetFloat(ID("SwapTime"), m_fAnimSpriteDelay);
    table.TryToGetInteger(ID("AnimLoopCount"), m_iLoopsRemaining);
    table.TryToGetInteger(ID("InitialIndex"), m_iAnimSpriteIndex);
    u32 name = 0;
    // Shows the first frame at once, as StepAnimation would change the sprite only after a full
    // delay.
    pList->TryToGetSysIDByIndex(m_iAnimSpriteIndex, name);
    SetSprite(name);
  }
  return result;
}

void CShObjSprite::StepAnimation() {
  CTable* pList = nullptr;
  // The list is read again from the tags, so a script can swap it while the object lives. The
  // index carries over to the new list.
  if (m_cTags.TryToGetTable(ID("ShowSprite"), pList) && pList != m_pAnimSpriteArray) {
    m_pAnimSpriteArray = pList;
  }
  if (m_pAnimSpriteArray == nullptr || m_iLoopsRemaining == 0) {
    return;
  }
  m_fAnimSpriteTimer += FrameStep();
  if (m_fAnimSpriteTimer < m_fAnimSpriteDelay) {
    return;
  }
  // Time beyond the delay is dropped, so one update advances by one frame at most: with a delay of
  // 0.1, a step of 0.25 still moves one name on.
  m_fAnimSpriteTimer = 0.0f;
  const int last = m_pAnimSpriteArray->m_iNumItems - 1;
  if (m_iAnimSpriteIndex < 0) {
    m_iAnimSpriteIndex = 0;
  } else if (m_iAnimSpriteIndex >= last) {
    if (m_iLoopsRemaining > 0) {
      --m_iLoopsRemaining;
    }
    if (m_iLoopsRemaining != 0) {
      m_iAnimSpriteIndex = 0;
    }
  } else {
    ++m_iAnimSpriteIndex;
  }
  u32 name = 0;
  m_pAnimSpriteArray->TryToGetSysIDByIndex(m_iAnimSpriteIndex, name);
  SetSprite(name);
  m_bForceUpdate = 1;
}

int CShObjSprite::Update() {
  if (m_pFuncShow != nullptr) {
    // The function answers non-zero to show something and names it in the "Element" tag. Without
    // that tag the name stays 0, and SetSprite clears the element.
    if (m_pFuncShow(this, &m_cTags) != 0) {
      u32 name = 0;
      m_cTags.TryToGetSysID(ID("Element"), name);
      SetSprite(name);
      m_bForceUpdate = 1;
    } else {
      m_pElement = nullptr;
    }
  } else {
    StepAnimation();
  }
  return CShObject::Update();
}

void CShObjSprite::DoMorphStep(const CTable* pMorph, f32 dt) {
  CShObject::DoMorphStep(pMorph, dt);
  f32 target = m_fAngle;
  if (pMorph == nullptr || !pMorph->TryToGetFloat(ID("angle"), target)) {
    return;
  }
  if (m_fMorphTime >= m_fTotalTime) {
    m_fAngle = target;
  } else if (dt > 0.0f) {
    // Covers the share of the remaining angle that dt is of the time left before this step. With a
    // total of 1, a time of 0.5 and a dt of 0.25, a third of the way is covered: from 30 towards
    // 90 gives 50.
    m_fAngle += dt / (m_fTotalTime - (m_fMorphTime - dt)) * (target - m_fAngle);
  }
}

int CShObjSprite::Draw() {
  if (m_pElement == nullptr || m_bHidden || !m_bDisplayed || !ShIsDrawnInThisPass(*this) ||
      m_cNormalColor.m_RGBA.alpha == 0) {
    return 1;
  }
  const CVec3f pos = GetDisplayPos();
  const bool bFront = m_bInFront != 0;
  // The shadow is drawn first so that the sprite covers it. Its offset is added as it stands, not
  // multiplied by the sprite's scale.
  if (m_bSpriteShadow) {
    const Color4 shadow = ShShadowTint(m_cNormalColor);
    m_pElement->DrawShadow(pos.mAxis[0] + m_fShadowAdjustX, pos.mAxis[1] + m_fShadowAdjustY, &shadow, m_fCurScaleX,
                           m_fCurScaleY, m_fAngle, 0.0f, 0.0f, bFront);
  }
  ShGfxSetBlendMode(m_eAlphaBlendMode);
  m_pElement->Draw(pos.mAxis[0], pos.mAxis[1], &m_cNormalColor, m_fCurScaleX, m_fCurScaleY, m_fAngle, 0.0f, 0.0f,
                   bFront);
  return 1;
}

// The size follows the current element and scale but ignores m_fAngle, so a rotated sprite reports
// its unrotated extent.
f32 CShObjSprite::GetWidth() { return m_pElement != nullptr ? m_pElement->m_fElementW * m_fCurScaleX : 0.0f; }
f32 CShObjSprite::GetHeight() { return m_pElement != nullptr ? m_pElement->m_fElementH * m_fCurScaleY : 0.0f; }

CShObject* AllocCShObjSprite(const char*) { return new CShObjSprite; }
