/*
 * Sets up a shell cursor from its definition, moves it with the pointer deltas of its pads and
 * draws it. Enable looks up the definition and its picture and switches on the pointer feed;
 * Update then adds up movement, and Draw shows the picture at the clamped position. Two positions
 * are kept: the unclamped one gathers the movement, and the clamped one is derived from it after
 * each change. Disable switches the feed off and drops the picture, after which Draw does nothing.
 */
#include "Shell/Code/ShCursor.h"

#include "Shell/Code/ShElement.h"
#include "Shell/Code/ShGfx.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjSprite.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/Platform/HomeButtonManager.h"
#include "Table/Table.h"

namespace {
u32 ID(const char* pName) { return CStringToID(pName); }

// The first table of "ShellCursors" whose "name" is the name.
const CTable* FindDefinition(u32 name) {
  CTable* pList = nullptr;
  if (CTable::s_pGlobalTable == nullptr || !CTable::s_pGlobalTable->TryToGetTable(ID("ShellCursors"), pList)) {
    SysMessage("CShCursor::Enable - ERROR! 'ShellCursors' not found in Global Table!\n");
    return nullptr;
  }
  for (int i = 0; i < pList->m_iNumItems; ++i) {
    CTableItem* pItem = pList->GetItemByIndex(i);
    u32 entryName = 0;
    // Items that are not tables, and tables without a "name", are passed over rather than treated
    // as errors.
    if (pItem->GetType() == CTable::ms_iTypeID && static_cast<CTable*>(pItem)->TryToGetSysID(ID("name"), entryName) &&
        entryName == name) {
      return static_cast<CTable*>(pItem);
    }
  }
  SysMessage("CShCursor::Enable - ERROR! Cursor '%s' not found in 'ShellCursors'!\n", GetStringFromSysID(name));
  return nullptr;
}
}  // namespace

CShCursor::CShCursor() { m_cColor.m_uRGBA = 0xFFFFFFFF; }

// Which pads are valid is worked out anew from the stored source and variable on each call; the
// pads set earlier are not remembered.
void CShCursor::SetPadsEmulateMouse(bool bOn) {
  CInputSys* pInput = CInputSys::Get();
  for (int pad = 0; pad < kInputChannels; ++pad) {
    if (gIsPadValidForControlSource(pad, m_eControlSource, m_pControlVar)) {
      pInput->m_aPadEmulatesMouse[pad] = bOn;
    }
  }
}

int CShCursor::Enable(u32 name, EShControlSource source, CShVariable* pVariable) {
  // Has to happen while the old source is still stored, because Disable uses it to find the pads
  // whose feed it clears.
  if (m_iID != 0) {
    Disable();
  }
  const CTable* pDef = FindDefinition(name);
  if (pDef == nullptr) {
    return 0;
  }
  u32 sprite = 0;
  if (!pDef->TryToGetSysID(ID("Sprite"), sprite)) {
    SysMessage("CShCursor::Enable - ERROR! Cursor '%s' doesn't have a 'Sprite' specified!\n", GetStringFromSysID(name));
    return 0;
  }
  CShElement* pElement = CShManager::Get() != nullptr ? CShManager::Get()->GetElement(sprite, false) : nullptr;
  if (pElement == nullptr) {
    SysMessage("CShCursor::Enable - ERROR! Cursor: '%s', Sprite '%s' doesn't exist!\n", GetStringFromSysID(name),
               GetStringFromSysID(sprite));
    return 0;
  }
  m_pElement = pElement;
  CVec3f v;
  m_fHotspotX = m_fHotspotY = 0.0f;
  if (pDef->TryToGetVec3f(ID("hotspot"), v)) {
    m_fHotspotX = v.mAxis[0];
    m_fHotspotY = v.mAxis[1];
  }
  u32 blend = 0;
  pDef->TryToGetSysID(ID("BlendMode"), blend);
  // A missing or unknown BlendMode gives normal blending.
  m_eBlendMode = blend == ID("ADDITIVE") ? BLEND_ADDITIVE : blend == ID("SUBTRACTIVE") ? BLEND_SUBTRACTIVE : BLEND_NORMAL;
  m_fScaleX = m_fScaleY = 1.0f;
  gShReadScale(*pDef, m_fScaleX, m_fScaleY);
  bool bFlag = false;
  // Both parts are needed: the key must exist and be true, so a definition without it has no
  // shadow.
  m_bDrawShadow = pDef->TryToGetBoolean(ID("DrawShadow"), bFlag) && bFlag;
  gShReadShadowOffset(*pDef, m_fShadowOffsX, m_fShadowOffsY);
  m_cColor.m_uRGBA = 0xFFFFFFFF;
  gShReadColor(*pDef, ID("Color"), m_cColor);
  m_eControlSource = source;
  m_pControlVar = pVariable;
  if (source == CONTROL_VARIABLE && pVariable == nullptr) {
    SysMessage("CShCursor::Enable - ERROR! CONTROL_VARIABLE specified for the control source, but no variable given!\n");
    return 0;
  }
  // Needs the source and variable stored above, as it reads the members. The ID is set last, so
  // m_iID is nonzero only after everything has succeeded.
  SetPadsEmulateMouse(true);
  m_iID = name;
  return 1;
}

void CShCursor::Disable() {
  SetPadsEmulateMouse(false);
  m_bMovedThisFrame = false;
  m_pElement = nullptr;
  m_iID = 0;
}

void CShCursor::Update() {
  // Cleared at the start of each update, so a move made by SetPosition stays marked until the next
  // one.
  m_bMovedThisFrame = false;
  CInputSys* pInput = CInputSys::Get();
  for (int pad = 0; pad < kInputChannels; ++pad) {
    if (!gIsPadValidForControlSource(pad, m_eControlSource, m_pControlVar)) {
      continue;
    }
    const CPad& pointer = pInput->m_aMousePad[pad];
    const f32 dx = pointer.Axis(PAD_STICK_X);
    const f32 dy = pointer.Axis(PAD_STICK_Y);
    if (dx != 0.0f || dy != 0.0f) {
      // Every valid pad adds to the same position, so two pads pushing 3 and -1 move it by 2.
      // Movement past an edge is kept: on a screen 640 wide, an unclamped x of 700 shows at 640,
      // and the cursor leaves the edge only after moving back more than 60.
      m_fUnclampedPosX += dx;
      m_fUnclampedPosY += dy;
      ClampToScreenCoords();
      m_bMovedThisFrame = true;
    }
    // Written even when the pad did not move, so all valid pads follow a cursor moved by another
    // pad or by SetPosition. It is the unclamped position.
    pInput->m_LastPos[pad].x = m_fUnclampedPosX;
    pInput->m_LastPos[pad].y = m_fUnclampedPosY;
  }
}

void CShCursor::ClampToScreenCoords() {
  f32 width = 0.0f;
  f32 height = 0.0f;
  ShGfxScreenSize(width, height);
  m_fPosX = m_fUnclampedPosX < 0.0f ? 0.0f : m_fUnclampedPosX > width ? width : m_fUnclampedPosX;
  m_fPosY = m_fUnclampedPosY < 0.0f ? 0.0f : m_fUnclampedPosY > height ? height : m_fUnclampedPosY;
}

void CShCursor::SetPosition(f32 x, f32 y) {
  // Compared with the unclamped position; setting the same point again does not count as a move.
  if (x == m_fUnclampedPosX && y == m_fUnclampedPosY) {
    return;
  }
  m_fUnclampedPosX = x;
  m_fUnclampedPosY = y;
  ClampToScreenCoords();
  m_bMovedThisFrame = true;
}

void CShCursor::Draw() {
  CHomeButtonManager* pHome = CHomeButtonManager::Get();
  if (m_pElement == nullptr || (pHome != nullptr && pHome->m_bIsCurrentlyDisplayed)) {
    return;
  }
  // The hotspot is the point of the picture that lies on the cursor position: at x 100 with a
  // hotspot of 8, the picture starts at 92.
  const f32 x = m_fPosX - m_fHotspotX;
  const f32 y = m_fPosY - m_fHotspotY;
  ShGfxSetBlendMode(m_eBlendMode);
  // The shadow is drawn first so that the picture covers it.
  if (m_bDrawShadow) {
    const Color4 shadow = ShShadowTint(m_cColor);
    m_pElement->DrawShadow(x + m_fShadowOffsX, y + m_fShadowOffsY, &shadow, m_fScaleX, m_fScaleY, 0.0f, 0.0f, 0.0f,
                           true);
  }
  m_pElement->Draw(x, y, &m_cColor, m_fScaleX, m_fScaleY, 0.0f, 0.0f, 0.0f, true);
}
