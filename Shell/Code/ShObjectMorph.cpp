// Morphs, screen transitions and layout of shell objects.
#include "Shell/Code/ShEvents.h"
#include "Shell/Code/ShGfx.h"
#include "Shell/Code/ShMorphManager.h"
#include "Shell/Code/ShObject.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/OS/System.h"
#include "Table/TableItems.h"

namespace {
// Answers 0 when there is no system; Update then adds no time, and DoMorphStep leaves an
// unfinished morph as it is.
f32 FrameDeltaTime() { return CSystem::s_pCSystem != nullptr ? CSystem::s_pCSystem->m_DeltaTime : 0.0f; }

// The change is cut toward zero: from 100 to 200 with k 0.25 gives 125, but from 10 to 13 the
// change of 0.75 becomes 0 and the byte stays. Slow fades may therefore lag, and the last step in
// DoMorphStep sets the exact target. DoMorphStep passes a k between 0 and 1, so the result cannot
// overshoot.
u8 StepByte(u8 current, u8 target, f32 k) {
  const int delta = static_cast<int>(k * static_cast<f32>(static_cast<int>(target) - static_cast<int>(current)));
  return static_cast<u8>(static_cast<int>(current) + delta);
}

// Null for a missing or empty queue, so callers test the result before copying from it.
const CTable* QueueHead(const CTable* pQueue) {
  return pQueue != nullptr && pQueue->m_iNumItems > 0 ? pQueue->GetTableByIndex(0, false) : nullptr;
}

// The point of an object of that size an alignment names, from its top-left corner.
f32 AlignX(ETextXAlignment align, f32 width) {
  return align == X_CENTER ? 0.5f * width : align == X_RIGHT ? width : 0.0f;
}
f32 AlignY(ETextYAlignment align, f32 height, f32 baseline) {
  return align == Y_CENTER ? 0.5f * height : align == Y_BOTTOM ? height : align == Y_BASELINE ? baseline : 0.0f;
}
}  // namespace

// Queues copies of the morph, so the caller's table need not outlive the call. A null morph still
// applies the interrupt style, which makes it a way to flush or clear the queue alone.
void CShObject::DoMorph(const CTable* pMorph, EMorphInterruptStyle style) {
  if (m_pMorphQueue != nullptr) {
    if (style == MIS_FINISHQUEUE) {
      FinishMorphQueue();
    } else if (style == MIS_INTERPOLATE) {
      m_pMorphQueue->DeleteAllItems();
      // With the table pointer cleared, Update finds that the head differs and reads new targets,
      // starting from wherever the object stands now.
      m_pMorphTbl = nullptr;
    }
  } else {
    // The queue is a table inside the object's own tags, made on first use and kept from then on.
    m_pMorphQueue = m_cTags.AddTable(SYSID("MorphQueue"));
  }
  if (pMorph == nullptr) {
    return;
  }
  // An empty table queues nothing; it only clears the two state flags.
  if (pMorph->m_iNumItems == 0) {
    m_bIsMorphing = 0;
    m_bIsTransitioning = 0;
  } else if (pMorph->IsStruct()) {
    m_pMorphQueue->AddTableToTail()->CopyTable(*pMorph);
  } else {
    // A table that is not a struct is a list of morphs, queued in order to run one after another.
    // Elements that are empty or not tables are skipped.
    for (int i = 0; i < pMorph->m_iNumItems; ++i) {
      const CTable* pElement = pMorph->GetTableByIndex(i, false);
      if (pElement != nullptr && pElement->m_iNumItems > 0) {
        m_pMorphQueue->AddTableToTail()->CopyTable(*pElement);
      }
    }
  }
}

// Brings the object to the end of each queued morph at once, running the end actions in queue
// order. Each morph takes its defaults from the values the one before it left, so a move followed
// by a fade keeps the moved position. The count is read again on each pass, so morphs appended by
// end actions are finished here too.
void CShObject::FinishMorphQueue() {
  while (m_pMorphQueue != nullptr && m_pMorphQueue->m_iNumItems > 0) {
    // Taken out of the queue first, so that end actions that morph again see the rest only.
    CTable cMorph;
    const CTable* pHead = QueueHead(m_pMorphQueue);
    if (pHead != nullptr) {
      cMorph.CopyTable(*pHead);
    }
    m_pMorphQueue->DeleteHeadItem();
    // A time of 0 makes m_fTotalTime 0, which sends DoMorphStep into its finishing branch.
    cMorph.AddFloat(SYSID("Time"), 0.0f);
    m_pMorphTbl = &cMorph;
    GetMorphParams();
    DoMorphStep(&cMorph, 0.0f);
    // cMorph dies at the end of this pass, so the member must not go on pointing at it.
    m_pMorphTbl = nullptr;
  }
}

// Turns the morph in m_pMorphTbl into targets. They start as the current values, so a key the
// morph lacks leaves that property still: a morph with only "Alpha" moves and scales nothing.
// Without "Time" the morph finishes on its next step.
void CShObject::GetMorphParams() {
  m_vTargetScale = CVec3f(m_fScaleX, m_fScaleY, 0.0f);
  m_vTargetPos = CVec3f(m_fOffsetX, m_fOffsetY, 0.0f);
  m_cTargetColor = m_cColor;
  m_fTotalTime = 0.0f;
  const CTable* pMorph = m_pMorphTbl;
  if (pMorph == nullptr) {
    return;
  }
  pMorph->TryToGetFloat(SYSID("Time"), m_fTotalTime);
  CVec3f v;
  f32 f = 0.0f;
  const u32 scaleKey = SYSID("Scale");
  // A vector "Scale" wins over a single number, which sets both axes; "ScaleX" and "ScaleY" are
  // read only when neither form is there.
  if (pMorph->TryToGetVec3f(scaleKey, v)) {
    m_vTargetScale = v;
  } else if (pMorph->TryToGetFloat(scaleKey, f)) {
    m_vTargetScale.mAxis[0] = m_vTargetScale.mAxis[1] = f;
  } else {
    pMorph->TryToGetFloat(SYSID("ScaleX"), m_vTargetScale.mAxis[0]);
    pMorph->TryToGetFloat(SYSID("ScaleY"), m_vTargetScale.mAxis[1]);
  }
  pMorph->TryToGetVec3f(SYSID("Position"), m_vTargetPos);
  const u32 colorKey = SYSID("Color");
  CVec4f c;
  u32 global = 0;
  bool bColor = pMorph->TryToGetVec4f(colorKey, c);
  // A colour may also be the id of a global vector, which must exist.
  if (!bColor && pMorph->TryToGetSysID(colorKey, global)) {
    SysAssert(CTable::s_pGlobalTable != nullptr && CTable::s_pGlobalTable->TryToGetVec4f(global, c),
              "Could not find %s in the system\n", GetStringFromSysID(global));
    bColor = true;
  }
  if (bColor) {
    // Components are numbers on the byte scale, not fractions: 127.9 is cut to 127, and 1.0 gives
    // 1. "Alpha" alone counts only when the morph gives no colour.
    m_cTargetColor.m_RGBA.red = static_cast<u8>(static_cast<int>(c.mAxis[0]));
    m_cTargetColor.m_RGBA.green = static_cast<u8>(static_cast<int>(c.mAxis[1]));
    m_cTargetColor.m_RGBA.blue = static_cast<u8>(static_cast<int>(c.mAxis[2]));
    m_cTargetColor.m_RGBA.alpha = static_cast<u8>(static_cast<int>(c.mAxis[3]));
  } else if (pMorph->TryToGetFloat(SYSID("Alpha"), f)) {
    m_cTargetColor.m_RGBA.alpha = static_cast<u8>(static_cast<int>(f));
  }
}

void CShObject::DoMorphStep(const CTable* pMorph, f32 dt) {
  if (m_fMorphTime >= m_fTotalTime) {
    const bool bMoved = m_fOffsetX != m_vTargetPos.mAxis[0] || m_fOffsetY != m_vTargetPos.mAxis[1];
    const bool bRecoloured = m_cColor.m_uRGBA != m_cTargetColor.m_uRGBA;
    const bool bScaled = m_fScaleX != m_vTargetScale.mAxis[0] || m_fScaleY != m_vTargetScale.mAxis[1];
    // The flags are worked out before the values are overwritten. Scale raises both, because
    // objects anchored to this one follow its position flag while its children follow its state
    // flag.
    m_bUpdatedPosition |= (bMoved || bScaled) ? 1 : 0;
    m_bUpdatedState |= (bRecoloured || bScaled) ? 1 : 0;
    m_fScaleX = m_vTargetScale.mAxis[0];
    m_fScaleY = m_vTargetScale.mAxis[1];
    m_fOffsetX = m_vTargetPos.mAxis[0];
    m_fOffsetY = m_vTargetPos.mAxis[1];
    m_cColor = m_cTargetColor;
    if (pMorph != nullptr) {
      // End actions come last, so hooks and messages find the object already at its final values.
      DoMorphEndActions(pMorph);
    }
    return;
  }
  if (dt <= 0.0f) {
    return;
  }
  // The share of the time that was left before this frame, which keeps the motion even although it
  // starts from the current value. With a total of 1 and frames of 0.25, k is 1/4, 1/3, then 1/2,
  // so an offset going from 0 to 100 passes 25, 50 and 75; the finishing branch sets 100.
  const f32 k = dt / (m_fTotalTime - (m_fMorphTime - dt));
  const Color4 before = m_cColor;
  m_cColor.m_RGBA.red = StepByte(m_cColor.m_RGBA.red, m_cTargetColor.m_RGBA.red, k);
  m_cColor.m_RGBA.green = StepByte(m_cColor.m_RGBA.green, m_cTargetColor.m_RGBA.green, k);
  m_cColor.m_RGBA.blue = StepByte(m_cColor.m_RGBA.blue, m_cTargetColor.m_RGBA.blue, k);
  m_cColor.m_RGBA.alpha = StepByte(m_cColor.m_RGBA.alpha, m_cTargetColor.m_RGBA.alpha, k);
  const f32 scaleX = m_fScaleX + k * (m_vTargetScale.mAxis[0] - m_fScaleX);
  const f32 scaleY = m_fScaleY + k * (m_vTargetScale.mAxis[1] - m_fScaleY);
  const f32 offsetX = m_fOffsetX + k * (m_vTargetPos.mAxis[0] - m_fOffsetX);
  const f32 offsetY = m_fOffsetY + k * (m_vTargetPos.mAxis[1] - m_fOffsetY);
  const bool bScaled = scaleX != m_fScaleX || scaleY != m_fScaleY;
  const bool bMoved = offsetX != m_fOffsetX || offsetY != m_fOffsetY;
  m_fScaleX = scaleX;
  m_fScaleY = scaleY;
  m_fOffsetX = offsetX;
  m_fOffsetY = offsetY;
  m_bUpdatedPosition |= (bMoved || bScaled) ? 1 : 0;
  m_bUpdatedState |= (before.m_uRGBA != m_cColor.m_uRGBA || bScaled) ? 1 : 0;
}

void CShObject::DoMorphEndActions(const CTable* pMorph) {
  const SShMessageTypes& types = ShMsg();
  bool bFlag = false;
  // Acts only on a real change, so hiding an object that is already hidden does not call Hide
  // again.
  if (pMorph->TryToGetBoolean(SYSID("SetHidden"), bFlag) && bFlag != (m_bHidden != 0)) {
    m_bHidden = bFlag ? 1 : 0;
    if (bFlag) {
      Hide();
    } else {
      UnHide();
    }
    m_bForceUpdate = 1;
  }
  if (pMorph->TryToGetBoolean(SYSID("SetFocus"), bFlag)) {
    RecvMessage(bFlag ? types.RecvFocus : types.LoseFocus, 0, nullptr, nullptr, false);
  }
  if (pMorph->TryToGetBoolean(SYSID("SetFocusable"), bFlag)) {
    RecvMessage(bFlag ? types.SetFocusable : types.SetUnfocusable, 0, nullptr, nullptr, false);
  }
  if (pMorph->GetItemByName(SYSID("Func")) != nullptr) {
    CallEventHandlerByID(this, *pMorph, SYSID("Func"), SYSID("FuncParams"));
    // The function may have altered anything, so both flags are raised to force a new layout in
    // this Update.
    m_bUpdatedPosition = 1;
    m_bUpdatedState = 1;
  }
}

// Runs one frame: requeues the repeating morph if idle, advances the queue head, then lays the
// object out again if it, its origin or its parent changed.
int CShObject::Update() {
  if (!m_bIsMorphing) {
    // The selection morph repeats while the object has focus; without focus, or without such a
    // morph, the idle one does. Each is queued again whenever morphing has stopped.
    const CTable* pRepeat = m_bHasFocus && m_pSelectionMorph != nullptr ? m_pSelectionMorph : m_pIdleMorph;
    if (pRepeat != nullptr) {
      DoMorph(pRepeat, MIS_APPEND);
    }
  }
  if (m_pMorphQueue != nullptr && m_pMorphQueue->m_iNumItems > 0) {
    const f32 dt = FrameDeltaTime();
    const CTable* pHead = QueueHead(m_pMorphQueue);
    if (!m_bIsMorphing) {
      m_bIsMorphing = 1;
      m_fMorphTime = 0.0f;
      m_pMorphTbl = pHead;
      GetMorphParams();
    } else if (pHead != m_pMorphTbl) {
      m_pMorphTbl = pHead;
      GetMorphParams();
    }
    m_fMorphTime += dt;
    if (m_fMorphTime >= m_fTotalTime) {
      // The head leaves the queue before its end actions run, which may morph again.
      CTable cMorph;
      if (pHead != nullptr) {
        cMorph.CopyTable(*pHead);
      }
      m_pMorphQueue->DeleteHeadItem();
      // During the end actions the member points at the copy, since the queued table has just been
      // deleted.
      m_pMorphTbl = &cMorph;
      DoMorphStep(&cMorph, dt);
      m_pMorphTbl = nullptr;
      // Time past the end is dropped: a morph of 1 second that ends at 1.04 does not pass the 0.04
      // on to the next.
      m_fMorphTime = 0.0f;
      // The old pHead was deleted with its item, and the end actions may have changed the queue,
      // so the head is fetched again.
      pHead = QueueHead(m_pMorphQueue);
      if (pHead != nullptr) {
        m_pMorphTbl = pHead;
        GetMorphParams();
      } else {
        m_bIsMorphing = 0;
        m_bIsTransitioning = 0;
      }
    } else {
      DoMorphStep(m_pMorphTbl, dt);
    }
  }
  m_bUpdatedPosition |= m_bForceUpdate;
  m_bUpdatedState |= m_bForceUpdate;
  // Position changes come from the origin and state changes from the parent. A change there
  // reaches this object in the same frame only if they were updated before it.
  if (m_pOrigin != nullptr) {
    m_bUpdatedPosition |= m_pOrigin->m_bUpdatedPosition;
  }
  if (m_pParentObject != nullptr) {
    m_bUpdatedState |= m_pParentObject->m_bUpdatedState;
  }
  if (m_bUpdatedPosition || m_bUpdatedState) {
    UpdateParamsFromOrigin();
    UpdateCursorOver();
  }
  return 1;
}

// Starts the morph of the entry that fits the screen and answers 1, or 0 when no entry or no morph
// is found. The first entry with the exact name wins; otherwise the last "Default" entry seen is
// used.
int CShObject::TryToStartTransition(CTable* pTransitions, u32 screen) {
  if (pTransitions == nullptr || pTransitions->m_iNumItems == 0 || !pTransitions->IsArray()) {
    return 0;
  }
  if (screen == 0) {
    screen = SYSID("none");
  }
  const u32 nameKey = SYSID("Name");
  const u32 defaultID = SYSID("Default");
  CTable* pChosen = nullptr;
  CTable* pFallback = nullptr;
  for (int i = 0; i < pTransitions->m_iNumItems && pChosen == nullptr; ++i) {
    CTable* pEntry = pTransitions->GetTableByIndex(i, false);
    if (pEntry == nullptr) {
      continue;
    }
    CTable* pNames = nullptr;
    // An entry with a "Names" list gets its "Name" rewritten on each call: the screen if listed,
    // else none. With Names A and B and screen B, Name becomes B and the entry matches. The
    // caller's table is changed by this.
    if (pEntry->TryToGetTable(SYSID("Names"), pNames)) {
      if (pNames->IsArray() && pNames->ContainsSysID(screen)) {
        pEntry->AddSysID(nameKey, screen);
      } else {
        pEntry->Delete(nameKey);
      }
    }
    u32 name = 0;
    if (pEntry->TryToGetSysID(nameKey, name)) {
      if (name == screen) {
        pChosen = pEntry;
      } else if (name == defaultID) {
        pFallback = pEntry;
      }
    }
  }
  if (pChosen == nullptr) {
    pChosen = pFallback;
  }
  if (pChosen == nullptr) {
    return 0;
  }
  const CTable* pMorph = nullptr;
  CTable* pTable = nullptr;
  u32 global = 0;
  const u32 morphKey = SYSID("Morph");
  if (pChosen->TryToGetTable(morphKey, pTable)) {
    pMorph = pTable;
  } else if (pChosen->TryToGetSysID(morphKey, global)) {
    pMorph = CMorphManager::GetMorph(global);
  }
  if (pMorph == nullptr) {
    return 0;
  }
  DoMorph(pMorph, MIS_INTERPOLATE);
  return 1;
}

// Builds the final scale, colour and position from the parent's and origin's finished values, so
// those must be laid out first.
void CShObject::UpdateParamsFromOrigin() {
  CShObject* pParent = m_pParentObject;
  m_fCurScaleX = m_fScaleX * (pParent != nullptr ? pParent->m_fCurScaleX : 1.0f);
  m_fCurScaleY = m_fScaleY * (pParent != nullptr ? pParent->m_fCurScaleY : 1.0f);
  m_cNormalColor = m_cColor;
  if (pParent != nullptr) {
    const Color4& p = pParent->m_cNormalColor;
    // Adding 1 lets a parent value of 255 leave the colour unchanged and 0 give 0: 200 under 127
    // is 200 * 128 >> 8, or 100.
    m_cNormalColor.m_RGBA.red = static_cast<u8>((m_cColor.m_RGBA.red * (p.m_RGBA.red + 1)) >> 8);
    m_cNormalColor.m_RGBA.green = static_cast<u8>((m_cColor.m_RGBA.green * (p.m_RGBA.green + 1)) >> 8);
    m_cNormalColor.m_RGBA.blue = static_cast<u8>((m_cColor.m_RGBA.blue * (p.m_RGBA.blue + 1)) >> 8);
    m_cNormalColor.m_RGBA.alpha = static_cast<u8>((m_cColor.m_RGBA.alpha * (p.m_RGBA.alpha + 1)) >> 8);
  }
  CShObject* pOrigin = m_pOrigin;
  if (pOrigin == nullptr) {
    f32 width = 0.0f;
    f32 height = 0.0f;
    ShGfxScreenSize(width, height);
    m_fCurrentX = m_fOffsetX + AlignX(m_eOriginXAlign, width);
    // The screen has no baseline, so each alignment other than centre and top counts from the
    // bottom edge.
    m_fCurrentY = m_fOffsetY + (m_eOriginYAlign == Y_CENTER ? 0.5f * height
                                : m_eOriginYAlign == Y_TOP  ? 0.0f
                                                            : height);
  } else {
    const f32 width = pOrigin->GetWidth();
    const f32 height = pOrigin->GetHeight();
    const f32 baseline = pOrigin->GetBaseline();
    // Goes back from the origin's anchor to its left edge, then to the point this object hangs
    // from. An origin centred at 320 with width 200 has its left edge at 220; X_RIGHT then gives
    // 420.
    f32 x = pOrigin->m_fCurrentX - AlignX(pOrigin->m_eXAlign, width) + AlignX(m_eOriginXAlign, width);
    f32 y = pOrigin->m_fCurrentY - AlignY(pOrigin->m_eYAlign, height, baseline) +
            AlignY(m_eOriginYAlign, height, baseline);
    const f32 scaleX = m_bScaleOffset ? pOrigin->m_fCurScaleX : 1.0f;
    const f32 scaleY = m_bScaleOffset ? pOrigin->m_fCurScaleY : 1.0f;
    m_fCurrentX = x + m_fOffsetX * scaleX;
    m_fCurrentY = y + m_fOffsetY * scaleY;
  }
  m_bForceUpdate = 0;
}

// The top-left corner: the anchor less the object's own alignment. At x 100 with X_RIGHT and width
// 40 it is 60.
CVec3f CShObject::GetDisplayPos() {
  const f32 width = GetWidth();
  const f32 height = GetHeight();
  return CVec3f(m_fCurrentX - AlignX(m_eXAlign, width), m_fCurrentY - AlignY(m_eYAlign, height, GetBaseline()), 0.0f);
}
