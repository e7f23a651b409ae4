/*
 * Mirrors the graphics processor's state so that redundant calls can be dropped. Each setter
 * passes its value through a record-and-compare step and sends only when that reports a change or
 * the caller forces it. Some processor calls carry several cached values at once, so a change to
 * one resends its partners from the cache: the three depth states together, and the alpha test
 * with its reference and compare function. Initialize has to run before the static pointer is
 * used.
 */
#include "System/KYVGfx/RenderStateManager.h"

#include "Console/GX/GX.h"
#include "System/Core/SysAssert.h"

CRenderStateManager* CRenderStateManager::s_pRenderStateManager = nullptr;

namespace {
// eKYVCompare -> the processor's compare function of the same name.
const GXCompare gs_CompareTable[KYVCMP_MAX] = {GX_ALWAYS,  GX_NEVER,  GX_LESS,  GX_LEQUAL,
                                               GX_GREATER, GX_GEQUAL, GX_EQUAL, GX_NEQUAL};
// eKYVCull -> the processor's back, front and none modes.
const GXCullMode gs_CullTable[KYVCULL_MAX] = {GX_CULL_BACK, GX_CULL_FRONT, GX_CULL_NONE};

// A value outside a table (a slot never set) maps to the state that changes nothing.
GXCompare MapCompare(s32 compare) {
  return compare >= 0 && compare < KYVCMP_MAX ? gs_CompareTable[compare] : GX_ALWAYS;
}
GXCullMode MapCull(s32 cull) { return cull >= 0 && cull < KYVCULL_MAX ? gs_CullTable[cull] : GX_CULL_NONE; }
// An unset slot (-1) counts as disabled.
GXBool MapBool(s32 enable) { return enable == KYV_ENABLE ? GX_TRUE : GX_FALSE; }
}  // namespace

// The alpha reference has no unset value: a first unforced SetAlphaRef(0) sends nothing, and 0
// goes out with the next compare function.
CRenderStateManager::CRenderStateManager() : m_AlphaRef(0) {
  for (s32& state : m_RenderStates) {
    state = kUnsetState;
  }
}

void CRenderStateManager::Initialize() {
  if (s_pRenderStateManager == nullptr) {
    s_pRenderStateManager = new CRenderStateManager;
  }
  s_pRenderStateManager->SaveSystemState();
}

void CRenderStateManager::SaveSystemState() { SysMessage("STUB: %s\n", "SaveSystemState"); }

// The slot is not range-checked, so callers pass an RS_ constant. A forced call returns true even
// when the value is unchanged.
bool CRenderStateManager::Change(int slot, s32 value, bool force) {
  if (m_RenderStates[slot] == value && !force) {
    return false;
  }
  m_RenderStates[slot] = value;
  return true;
}

// GXSetZMode takes all three depth values in one call. On a new manager, SetZWrite(KYV_ENABLE)
// therefore sends test off, compare always, write on.
void CRenderStateManager::ApplyZMode() {
  GXSetZMode(MapBool(m_RenderStates[RS_ZENABLE]), MapCompare(m_RenderStates[RS_ZCOMPARE]),
             MapBool(m_RenderStates[RS_ZWRITE]));
}

void CRenderStateManager::SetZEnable(eKYVEnable enable, bool force) {
  if (Change(RS_ZENABLE, enable, force)) {
    ApplyZMode();
  }
}

void CRenderStateManager::SetZWrite(eKYVEnable enable, bool force) {
  if (Change(RS_ZWRITE, enable, force)) {
    ApplyZMode();
  }
}

void CRenderStateManager::SetZCompare(eKYVCompare compare, bool force) {
  if (Change(RS_ZCOMPARE, compare, force)) {
    ApplyZMode();
  }
}

void CRenderStateManager::SetCullMode(eKYVCull cull, bool force) {
  if (Change(RS_CULLMODE, cull, force)) {
    GXSetCullMode(MapCull(cull));
  }
}

void CRenderStateManager::SetAlphaTest(eKYVEnable enable, bool force) {
  if (!Change(RS_ALPHATEST, enable, force)) {
    return;
  }
  if (enable == KYV_ENABLE) {
    // Change has already stored KYV_ENABLE, so the check in SetAlphaCompare lets this through. It
    // is forced because the compare value itself has not changed.
    SetAlphaCompare(static_cast<eKYVCompare>(m_RenderStates[RS_ALPHACOMPARE]), true);
    // Depth after texturing, so discarded texels write no depth.
    GXSetZCompLoc(GX_FALSE);
  } else {
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    // With nothing discarded, depth can be resolved before texturing.
    GXSetZCompLoc(GX_TRUE);
  }
}

void CRenderStateManager::SetAlphaRef(unsigned long ref, bool force) {
  if (m_AlphaRef == ref && !force) {
    return;
  }
  m_AlphaRef = static_cast<u32>(ref);
  // The reference has no processor call of its own; it travels with the compare function. While
  // the alpha test is off, it is only stored.
  SetAlphaCompare(static_cast<eKYVCompare>(m_RenderStates[RS_ALPHACOMPARE]), true);
}

void CRenderStateManager::SetAlphaCompare(eKYVCompare compare, bool force) {
  if (!Change(RS_ALPHACOMPARE, compare, force)) {
    return;
  }
  if (m_RenderStates[RS_ALPHATEST] == KYV_ENABLE) {
    // The unit joins two comparisons; ANDing with GX_ALWAYS leaves the first to decide. Only the
    // low 8 bits of the reference are used, so 0x1FF compares as 0xFF.
    GXSetAlphaCompare(MapCompare(compare), static_cast<u8>(m_AlphaRef & 0xFF), GX_AOP_AND, GX_ALWAYS, 0);
  }
}

void CRenderStateManager::SetAlphaBlend(eKYVEnable enable, bool force) {
  if (!Change(RS_ALPHABLEND, enable, force)) {
    return;
  }
  if (enable == KYV_ENABLE) {
    // Forced, because the mode is unchanged while the processor still has blending off. An unset
    // mode falls into the default case, normal blending.
    SetBlendMode(static_cast<eKYVBlendMode>(m_RenderStates[RS_BLENDMODE]), true);
  } else {
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_COPY);
  }
}

void CRenderStateManager::SetBlendMode(eKYVBlendMode mode, bool force) {
  if (!Change(RS_BLENDMODE, mode, force)) {
    return;
  }
  switch (mode) {
    case BLEND_ADDITIVE:
      GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_ONE, GX_LO_COPY);
      break;
    case BLEND_SUBTRACTIVE:
      // The processor subtracts the source from the drawing buffer here and ignores both factors.
      GXSetBlendMode(GX_BM_SUBTRACT, GX_BL_ONE, GX_BL_ONE, GX_LO_COPY);
      break;
    default:
      GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_COPY);
      break;
  }
}

void CRenderStateManager::SetSeparateAlphaBlend(eKYVEnable enable, bool force) {
  // Recorded only; nothing is sent to the processor.
  Change(RS_SEPARATEALPHABLEND, enable, force);
}

// The cache keeps its values, since each setter is given what it already holds. Slots never set go
// out as their fallback states.
void CRenderStateManager::SetAllState() {
  SetZEnable(static_cast<eKYVEnable>(m_RenderStates[RS_ZENABLE]), true);
  SetZWrite(static_cast<eKYVEnable>(m_RenderStates[RS_ZWRITE]), true);
  SetZCompare(static_cast<eKYVCompare>(m_RenderStates[RS_ZCOMPARE]), true);
  SetCullMode(static_cast<eKYVCull>(m_RenderStates[RS_CULLMODE]), true);
  SetAlphaTest(static_cast<eKYVEnable>(m_RenderStates[RS_ALPHATEST]), true);
  SetAlphaRef(m_AlphaRef, true);
  SetAlphaCompare(static_cast<eKYVCompare>(m_RenderStates[RS_ALPHACOMPARE]), true);
  SetAlphaBlend(static_cast<eKYVEnable>(m_RenderStates[RS_ALPHABLEND]), true);
  SetBlendMode(static_cast<eKYVBlendMode>(m_RenderStates[RS_BLENDMODE]), true);
}
