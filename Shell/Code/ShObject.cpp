/*
 * Implements the base of the shell's object tree: linking, message delivery, focus, cursor
 * tracking, set-up from a table, and the registry that finds objects by name. Siblings form a
 * closed ring, and the parent points at its first child, whose previous link is therefore the last
 * child. RecvMessage sends a message down the tree by one of four walks; Draw, Update and Proc
 * have their own, and other types reach ProcMessage on the objects visited. An object is created
 * and registered by CShObjectList, set up by Init, and has its origin checked when the Init
 * message arrives. DeleteObject takes it out of the registry, then calls Exit before freeing it.
 */
#include "Shell/Code/ShObject.h"

#include "Shell/Code/ShEvents.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShMorphManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/OS/System.h"
#include "Table/TableItems.h"

const SShMessageTypes& ShMsg() {
  // The ids are filled in once, on the first call. They are matched to the struct's fields by
  // position, so a new type must be inserted at the same place in both.
  static const SShMessageTypes s_cTypes = {
      SYSID("CShMsgInit"),         SYSID("CShMsgExit"),
      SYSID("CShMsgUpdate"),       SYSID("CShMsgProc"),
      SYSID("CShMsgDraw"),         SYSID("CShMsgHide"),
      SYSID("CShMsgUnhide"),       SYSID("CShMsgDisplay"),
      SYSID("CShMsgUndisplay"),    SYSID("CShMsgRecvFocus"),
      SYSID("CShMsgLoseFocus"),    SYSID("CShMsgSetFocusable"),
      SYSID("CShMsgSetUnfocusable"), SYSID("CShMsgCursorMove"),
      SYSID("CShMsgCustomEvent"),  SYSID("CShMsgInputEvent"),
      SYSID("CShMsgInput"),        SYSID("CShMsgStartTransitionIn"),
      SYSID("CShMsgStartTransitionOut"),
  };
  return s_cTypes;
}

namespace {
// The render modes whose passes draw only 3-D shell objects.
bool IsRenderMode3D(int mode) {
  // WalkDraw compares this result with the object's own 3-D flag, so a mode added here stops
  // drawing 2-D objects and starts drawing 3-D ones.
  return mode == RENDER_SHADOW_MAP || mode == RENDER_PRESHELL_GEOMETRY_SHELLCAM || mode == RENDER_POSTSHELL_GEOMETRY;
}

// The game time in milliseconds.
f32 GameTimeMs() {
  const CSystem* pSystem = CSystem::s_pCSystem;
  if (pSystem == nullptr) {
    return 0.0f;
  }
  // Elapsed frames times the last frame's length, cut to whole milliseconds: 3 frames of 0.25 s
  // give 750. The result depends on the latest frame time, so it is an estimate and not a running
  // sum.
  return static_cast<f32>(static_cast<u32>(static_cast<f32>(pSystem->m_FramesElapsed) * pSystem->m_LastFrameTime *
                                           1000.0f));
}

ETextXAlignment XAlignOf(u32 id, ETextXAlignment fallback) {
  if (id == SYSID("left")) return X_LEFT;
  if (id == SYSID("center")) return X_CENTER;
  if (id == SYSID("right")) return X_RIGHT;
  // An unknown id keeps the caller's value, so a misspelt alignment falls back to what was set
  // before.
  return fallback;
}

ETextYAlignment YAlignOf(u32 id, ETextYAlignment fallback) {
  if (id == SYSID("top")) return Y_TOP;
  if (id == SYSID("center")) return Y_CENTER;
  if (id == SYSID("baseline")) return Y_BASELINE;
  if (id == SYSID("bottom")) return Y_BOTTOM;
  return fallback;
}

void ReadAlign(const CTable& table, u32 key, ETextXAlignment& x, ETextYAlignment& y) {
  // The table is read by position: entry 0 is horizontal and entry 1 vertical. Either may be
  // missing, and its alignment then stays unchanged.
  CTable* pAlign = nullptr;
  if (!table.TryToGetTable(key, pAlign)) {
    return;
  }
  u32 id = 0;
  if (pAlign->TryToGetSysIDByIndex(0, id)) {
    x = XAlignOf(id, x);
  }
  if (pAlign->TryToGetSysIDByIndex(1, id)) {
    y = YAlignOf(id, y);
  }
}

ScriptFunction HookOf(const CTable& table, const char* pKey) {
  u32 function = 0;
  // A missing key and an unknown function both give null, which callers treat as having no hook.
  return table.TryToGetSysID(CStringToID(pKey), function) ? CShManager::GetFunction(function, false) : nullptr;
}

CTable* TagTable(const CTable& tags, const char* pKey) {
  CTable* pTable = nullptr;
  tags.TryToGetTable(CStringToID(pKey), pTable);
  return pTable;
}
}  // namespace

// A 4-vector colour, given directly or as the SysID of a global vector.
bool gShReadColor(const CTable& table, u32 key, Color4& color) {
  // On failure the colour is left untouched, and CShObject::Init relies on this to pass one colour
  // on as the default of the next.
  CVec4f v;
  u32 global = 0;
  if (!table.TryToGetVec4f(key, v)) {
    if (!table.TryToGetSysID(key, global) || CTable::s_pGlobalTable == nullptr ||
        !CTable::s_pGlobalTable->TryToGetVec4f(global, v)) {
      return false;
    }
  }
  // Components are on a 0 to 255 scale. The fraction is dropped and the value is not clamped:
  // 127.9 becomes 127, and 256 wraps to 0.
  color.m_RGBA.red = static_cast<u8>(static_cast<int>(v.mAxis[0]));
  color.m_RGBA.green = static_cast<u8>(static_cast<int>(v.mAxis[1]));
  color.m_RGBA.blue = static_cast<u8>(static_cast<int>(v.mAxis[2]));
  color.m_RGBA.alpha = static_cast<u8>(static_cast<int>(v.mAxis[3]));
  return true;
}

CTable* gShFindTable(const CTable& table, u32 key) {
  // A table written in place is preferred; otherwise the key may hold the name of a table in the
  // global table. Null means that neither was found.
  CTable* pTable = nullptr;
  if (table.TryToGetTable(key, pTable)) {
    return pTable;
  }
  u32 name = 0;
  if (table.TryToGetSysID(key, name) && CTable::s_pGlobalTable != nullptr &&
      CTable::s_pGlobalTable->TryToGetTable(name, pTable)) {
    return pTable;
  }
  return nullptr;
}

// "Scale" as a float, an integer or a 3-vector, directly or through a global item.
void gShReadScale(const CTable& table, f32& x, f32& y) {
  const u32 key = SYSID("Scale");
  const CTableItem* pItem = table.GetItemByName(key);
  // Without the key both outputs keep the caller's values, so defaults must be set before the
  // call.
  if (pItem == nullptr) {
    return;
  }
  bool bNamed = false;
  // One step of indirection is allowed: the id names a global item, which must itself be a number
  // or vector. An integer 2 gives 2.0 on both axes, while the vector (2, 3, 9) gives 2 and 3 and
  // ignores the third component.
  if (pItem->GetType() == CTableSysID::ms_iTypeID) {
    const u32 global = static_cast<const CTableSysID*>(pItem)->m_iValue;
    pItem = CTable::s_pGlobalTable != nullptr ? CTable::s_pGlobalTable->GetItemByName(global) : nullptr;
    SysAssert(pItem != nullptr, "Cannot find %s in global CTable.\n", GetStringFromSysID(global));
    bNamed = true;
  }
  if (pItem->GetType() == CTableFloat::ms_iTypeID) {
    x = y = static_cast<const CTableFloat*>(pItem)->m_fValue;
  } else if (pItem->GetType() == CTableInteger::ms_iTypeID) {
    x = y = static_cast<f32>(static_cast<const CTableInteger*>(pItem)->m_iValue);
  } else if (pItem->GetType() == CTableVec3f::ms_iTypeID) {
    x = static_cast<const CTableVec3f*>(pItem)->m_cVector.mAxis[0];
    y = static_cast<const CTableVec3f*>(pItem)->m_cVector.mAxis[1];
  } else if (bNamed) {
    SysError("%s is not a CTableFloat, CTableInteger, or CTableVec3f.\n", GetStringFromSysID(pItem->GetName()));
  } else {
    SysError("%s is not a CTableSysID, CTableFloat, CTableInteger, or CTableVec3f.\n", GetStringFromSysID(key));
  }
}

CShObject::CShObject()
    : m_uObjectFlags(0),
      m_iLayerNumber(0),
      m_pParentObject(nullptr),
      m_pChildObject(nullptr),
      m_pNextSiblingObject(this),
      m_pPrevSiblingObject(this),
      m_pNextObjectToDraw(this),
      m_pPrevObjectToDraw(this),
      m_bInitialized(0),
      m_bPermanent(0),
      m_bHidden(0),
      m_bGreyed(0),
      m_bDisplayed(1),
      m_bDoNotProcThisCycle(0),
      m_bDoNotDrawThisCycle(0),
      m_bFocusable(0),
      m_bHasFocus(0),
      m_pFuncInit(nullptr),
      m_pFuncProc(nullptr),
      m_pFuncDraw(nullptr),
      m_pFuncExit(nullptr),
      m_pFuncFocus(nullptr),
      m_pFuncUnfocus(nullptr),
      m_HideTime(0.0f),
      m_pMorphQueue(nullptr),
      m_pSelectionMorph(nullptr),
      m_pIdleMorph(nullptr),
      m_pMorphTbl(nullptr),
      m_fMorphTime(0.0f),
      m_fTotalTime(0.0f),
      m_bIsMorphing(0),
      m_bIsTransitioning(0),
      m_bObjectIs3D(0),
      m_bInFront(1),
      m_bForceUpdate(0),
      m_bUpdatedPosition(0),
      m_bUpdatedState(0),
      m_iCursorFlags(0),
      m_eOrigin(ORIGIN_PARENT),
      m_idOrigin(0),
      m_pOrigin(nullptr),
      m_eOriginXAlign(X_LEFT),
      m_eOriginYAlign(Y_TOP),
      m_eXAlign(X_LEFT),
      m_eYAlign(Y_TOP),
      m_fOffsetX(0.0f),
      m_fOffsetY(0.0f),
      m_vTargetPos(0.0f, 0.0f, 0.0f),
      m_fInitialX(0.0f),
      m_fInitialY(0.0f),
      m_fCurrentX(0.0f),
      m_fCurrentY(0.0f),
      m_fScaleX(1.0f),
      m_fScaleY(1.0f),
      m_vTargetScale(1.0f, 1.0f, 0.0f),
      m_fCurScaleX(1.0f),
      m_fCurScaleY(1.0f),
      m_bScaleOffset(0),
      m_eObjectState(OBJECT_IDLE) {
  // White with full alpha, so an object is visible before Init has read its colours; WalkDraw
  // skips a zero alpha.
  m_cNormalColor.m_uRGBA = 0xFFFFFFFF;
  m_cHiliteColor.m_uRGBA = 0xFFFFFFFF;
  m_cColor.m_uRGBA = 0xFFFFFFFF;
  m_cTargetColor.m_uRGBA = 0xFFFFFFFF;
}

CShObject::~CShObject() = default;

u32 CShObject::GetType() const {
  static const u32 s_iType = SYSID("CShObject");
  return s_iType;
}

// Tree.

void CShObject::LinkAfter(CShObject* pObject) {
  SysAssert(pObject->m_pParentObject == nullptr, "CShObject::AddObject() - Already has a parent!\n");
  CShObject* pOldNext = m_pNextSiblingObject;
  // Must be worked out before the links change. In a ring the last child's next link is the first
  // child, which has no previous sibling to act as its origin and so must not be re-pointed below.
  const bool bWasLast = m_pParentObject == nullptr || pOldNext == m_pParentObject->m_pChildObject;
  pObject->m_pParentObject = m_pParentObject;
  pObject->m_pPrevSiblingObject = this;
  pObject->m_pNextSiblingObject = pOldNext;
  pOldNext->m_pPrevSiblingObject = pObject;
  m_pNextSiblingObject = pObject;
  // Objects not yet set up are skipped, because Init works out their origin itself.
  if (pObject->m_bInitialized) {
    if (pObject->m_eOrigin == ORIGIN_PARENT) {
      SysAssert(m_pParentObject != nullptr, "CShObject::AddObject() - No parent!\n");
      pObject->m_pOrigin = m_pParentObject;
    } else if (pObject->m_eOrigin == ORIGIN_PREVIOUS) {
      pObject->m_pOrigin = this;
    }
  }
  // The object that now follows the new one takes it as origin. With children A and B, inserting C
  // after A moves B's "previous" origin from A to C; appending D after B leaves A alone.
  if (!bWasLast && pOldNext->m_bInitialized && pOldNext->m_eOrigin == ORIGIN_PREVIOUS) {
    pOldNext->m_pOrigin = pObject;
  }
}

void CShObject::AddNextSiblingObject(CShObject* pObject) { LinkAfter(pObject); }

void CShObject::AddChildObject(CShObject* pObject) {
  // The first child closes a ring with itself. Later children go after the head's previous link,
  // which is the tail, so no search is needed.
  if (m_pChildObject == nullptr) {
    SysAssert(pObject->m_pParentObject == nullptr, "CShObject::AddObject() - Already has a parent!\n");
    pObject->m_pParentObject = this;
    pObject->m_pNextSiblingObject = pObject;
    pObject->m_pPrevSiblingObject = pObject;
    m_pChildObject = pObject;
    if (pObject->m_bInitialized && pObject->m_eOrigin == ORIGIN_PARENT) {
      pObject->m_pOrigin = this;
    }
    return;
  }
  m_pChildObject->m_pPrevSiblingObject->LinkAfter(pObject);
}

void CShObject::UnlinkObject() {
  // Children have to be removed first, so a whole subtree is taken apart from the leaves up.
  SysAssert(m_pChildObject == nullptr, "CShObject::UnlinkObject() - Has child object!\n");
  CShObject* pNext = m_pNextSiblingObject;
  CShObject* pPrev = m_pPrevSiblingObject;
  if (pNext != this) {
    const bool bNextIsHead = m_pParentObject != nullptr && pNext == m_pParentObject->m_pChildObject;
    if (!bNextIsHead && pNext->m_bInitialized && pNext->m_eOrigin == ORIGIN_PREVIOUS) {
      pNext->m_pOrigin = pPrev;
    }
    pPrev->m_pNextSiblingObject = pNext;
    pNext->m_pPrevSiblingObject = pPrev;
  }
  // When the first child leaves, the next sibling becomes the head; an only child leaves the
  // parent with no children.
  if (m_pParentObject != nullptr && m_pParentObject->m_pChildObject == this) {
    m_pParentObject->m_pChildObject = pNext != this ? pNext : nullptr;
  }
  m_pParentObject = nullptr;
  m_pNextSiblingObject = this;
  m_pPrevSiblingObject = this;
  if (m_bInitialized && m_eOrigin == ORIGIN_PREVIOUS) {
    m_pOrigin = nullptr;
  }
}

CShObject* CShObject::GetTailSiblingObject() const {
  // An object without a parent gives null, even though it forms a ring with itself.
  if (m_pParentObject == nullptr || m_pParentObject->m_pChildObject == nullptr) {
    return nullptr;
  }
  return m_pParentObject->m_pChildObject->m_pPrevSiblingObject;
}

CShObject* CShObject::GetChildByIndex(int index) const {
  CShObject* pHead = m_pChildObject;
  if (pHead == nullptr) {
    return nullptr;
  }
  // Negative indices count from the end: -1 is the last child and -2 the one before it. Coming
  // back to the starting child means the index is too large. With three children, index 2 and
  // index -1 give the same child, while 3 and -4 give null.
  CShObject* p = index >= 0 ? pHead : pHead->m_pPrevSiblingObject;
  int steps = index >= 0 ? index : -index - 1;
  for (; steps > 0; --steps) {
    p = index >= 0 ? p->m_pNextSiblingObject : p->m_pPrevSiblingObject;
    if (p == (index >= 0 ? pHead : pHead->m_pPrevSiblingObject)) {
      return nullptr;
    }
  }
  return p;
}

CShObject* CShObject::GetChildByName(u32 name) const {
  CShObject* p = m_pChildObject;
  if (p == nullptr) {
    return nullptr;
  }
  // Searches the direct children and does not descend; CShObjectList::GetShObject looks up a name
  // without regard to the tree.
  do {
    if (p->GetName() == name) {
      return p;
    }
    p = p->m_pNextSiblingObject;
  } while (p != m_pChildObject);
  return nullptr;
}

int CShObject::GetChildIndex(const CShObject* pChild) const {
  // The loop below has no end test of its own, and in a ring it would run forever for an object
  // that is not a child.
  SysAssert(pChild != nullptr && pChild->m_pParentObject == this, "CShObject::GetChildIndex - Object is not a child!\n");
  int index = 0;
  for (const CShObject* p = m_pChildObject; p != pChild; p = p->m_pNextSiblingObject) {
    ++index;
  }
  return index;
}

CShObject* CShObject::CastToCShObject(CNamedClass* pClass) {
  return pClass != nullptr && pClass->IsCShObject() ? static_cast<CShObject*>(pClass) : nullptr;
}

// Messaging.

int CShObject::RecvMessage(u32 type, int iParam, CTable* pParam, u32* pReturnValue, bool bDepthFirst) {
  // Packs the arguments into a message on the stack, so pParam and pReturnValue need to stay valid
  // just for the duration of this call.
  EMessage msg = {type, 0, 0, iParam, pParam, pReturnValue, static_cast<u8>(bDepthFirst ? 1 : 0)};
  return RecvMessage(msg);
}

// The result is the stop flag: non-zero means that some object ended the delivery early, for
// instance by handling an input event.
int CShObject::RecvMessage(EMessage& msg) {
  const SShMessageTypes& types = ShMsg();
  if (msg.eType == types.Draw) {
    WalkDraw(msg);
  } else if (msg.eType == types.Update) {
    WalkUpdate(msg);
  } else if (msg.eType == types.Proc) {
    WalkProc(msg);
  } else {
    WalkGeneric(msg);
  }
  return msg.bStopMessage;
}

void CShObject::SendToChildren(EMessage& msg, void (CShObject::*pWalk)(EMessage&), bool bBackwards) {
  CShObject* pFirst = m_pChildObject;
  if (pFirst == nullptr) {
    return;
  }
  ++msg.iMessageDepth;
  CShObject* pStart = bBackwards ? pFirst->m_pPrevSiblingObject : pFirst;
  CShObject* p = pStart;
  do {
    // The neighbour is read before the visit, so the walk continues from there even if the visit
    // changes this object's links. Setting bStopMessage ends the loop here and, because callers up
    // the tree test the same flag, at the levels above as well.
    CShObject* pNext = bBackwards ? p->m_pPrevSiblingObject : p->m_pNextSiblingObject;
    (p->*pWalk)(msg);
    p = pNext;
  } while (!msg.bStopMessage && p != pStart);
  --msg.iMessageDepth;
}

void CShObject::WalkUpdate(EMessage& msg) {
  bool bUpdate = true;
  // An object placed relative to one that has changed must follow it. This test comes before the
  // hidden test, so a hidden object is updated too in that case.
  if (m_pOrigin != nullptr && (m_pOrigin->m_bUpdatedPosition || m_pOrigin->m_bUpdatedState)) {
    bUpdate = true;
  } else if (msg.iParam == static_cast<int>(0x7CADF607)) {
    // With this parameter value, an object that has no origin stops the entire walk, not just its
    // own branch.
    if (m_pOrigin == nullptr) {
      msg.bStopMessage = 1;
      return;
    }
  } else if (m_bHidden && (m_pMorphQueue == nullptr || m_pMorphQueue->m_iNumItems == 0)) {
    return;
  }
  if (bUpdate) {
    m_bUpdatedPosition = 1;
    m_bUpdatedState = 1;
    Update();
  }
  // Reports through the return value that a transition is still running. If several objects are in
  // transition, the name of the last one visited remains.
  if (m_bIsTransitioning && msg.pReturnValue != nullptr) {
    *msg.pReturnValue = GetName();
  }
  SendToChildren(msg, &CShObject::WalkUpdate, false);
}

void CShObject::WalkProc(EMessage& msg) {
  // Hidden objects get their script hook too, because this walk does not look at m_bHidden.
  if (m_pFuncProc != nullptr) {
    m_pFuncProc(this, TagTable(m_cTags, "ProcParams"));
  }
  SendToChildren(msg, &CShObject::WalkProc, false);
}

void CShObject::WalkDraw(EMessage& msg) {
  // These conditions cut off the whole subtree: a parent with zero alpha or zero scale hides its
  // children. m_bDisplayed is not tested here, so Draw methods that honour it check it themselves.
  if (m_cNormalColor.m_RGBA.alpha == 0 || m_bHidden || m_fCurScaleX == 0.0f || m_fCurScaleY == 0.0f) {
    return;
  }
  // A 2-D object is drawn in 2-D passes and a 3-D one in 3-D passes. The children are visited
  // either way, so a 2-D parent may hold 3-D children.
  if ((m_bObjectIs3D != 0) == IsRenderMode3D(msg.iParam)) {
    Draw();
  }
  SendToChildren(msg, &CShObject::WalkDraw, false);
}

void CShObject::WalkGeneric(EMessage& msg) {
  // Depth-first delivery visits the children from last to first and this object after them, so a
  // parent handles the message once its children are done.
  if (msg.bDepthFirst) {
    SendToChildren(msg, &CShObject::WalkGeneric, true);
    if (!msg.bStopMessage) {
      ProcMessage(msg);
    }
    return;
  }
  // A zero from ProcMessage keeps the message from this object's children, while its siblings
  // still get it; bStopMessage ends the walk for both.
  if (ProcMessage(msg) != 0 && !msg.bStopMessage) {
    SendToChildren(msg, &CShObject::WalkGeneric, false);
  }
}

void CShObject::ResolveOrigin(bool bMustExist) {
  switch (m_eOrigin) {
    case ORIGIN_PARENT:
      // During Init the tree may be incomplete, so a missing origin is accepted with bMustExist
      // false. The Init message calls this again with true, when the origin has to exist.
      SysAssert(!bMustExist || m_pParentObject != nullptr, "CShObject - Origin object has no parent!\n");
      m_pOrigin = m_pParentObject;
      break;
    case ORIGIN_PREVIOUS:
      // The first child has no previous sibling, and its previous link points at the tail of the
      // ring, so it gets no origin instead.
      m_pOrigin = m_pParentObject != nullptr && m_pParentObject->m_pChildObject != this ? m_pPrevSiblingObject
                                                                                           : nullptr;
      break;
    case ORIGIN_NAMED:
      m_pOrigin = CShObjectList::Get()->GetShObject(m_idOrigin);
      SysAssert(!bMustExist || m_pOrigin != nullptr, "Unknown origin object %s\n", GetStringFromSysID(m_idOrigin));
      break;
  }
}

int CShObject::ProcMessage(EMessage& msg) {
  const SShMessageTypes& types = ShMsg();
  const u32 type = msg.eType;
  if (type == types.Init) {
    // The origin is settled before the hook runs, so the script can already use positions relative
    // to it.
    ResolveOrigin(true);
    m_bForceUpdate = 1;
    if (m_pFuncInit != nullptr) {
      m_pFuncInit(this, TagTable(m_cTags, "InitParams"));
    }
  } else if (type == types.Exit) {
    if (m_pFuncExit != nullptr) {
      m_pFuncExit(this, TagTable(m_cTags, "ExitParams"));
    }
  } else if (type == types.Hide) {
    if (!m_bHidden) {
      // The flag is set before Hide, because UpdateCursorOver inside it drops the cursor state
      // when it sees a hidden object.
      m_bHidden = 1;
      Hide();
      m_bForceUpdate = 1;
    }
    // Refreshed even when the object was hidden already, so the time is that of the latest
    // request.
    m_HideTime = GameTimeMs();
  } else if (type == types.Unhide) {
    if (m_bHidden) {
      m_bHidden = 0;
      UnHide();
      m_bForceUpdate = 1;
    }
    // Runs also for an object that was visible: queued morphs are finished and the transition
    // flags cleared, so the object appears in a settled state.
    FinishMorphQueue();
    m_bIsMorphing = 0;
    m_bIsTransitioning = 0;
  } else if (type == types.Display) {
    m_bDisplayed = 1;
  } else if (type == types.Undisplay) {
    // The flag has to be cleared first; UpdateCursorOver then releases the cursors and fires
    // "CursorOff" if one was over the object.
    m_bDisplayed = 0;
    UpdateCursorOver();
  } else if (type == types.RecvFocus) {
    SetFocus(true);
  } else if (type == types.LoseFocus) {
    SetFocus(false);
  } else if (type == types.SetFocusable) {
    if (!m_bFocusable) {
      m_bFocusable = 1;
      UnGreyOut();
    }
    m_bForceUpdate = 1;
  } else if (type == types.SetUnfocusable) {
    if (m_bFocusable) {
      m_bFocusable = 0;
      GreyOut();
    }
    m_bForceUpdate = 1;
  } else if (type == types.CursorMove) {
    UpdateCursorOver();
  } else if (type == types.CustomEvent) {
    if (HandleEventOnObject(static_cast<u32>(msg.iParam), this, &m_cTags) != 0) {
      msg.bStopMessage = 1;
    }
  } else if (type == types.InputEvent) {
    // Objects without focus let the event pass. When the focused one handles it, the walk stops
    // and no further object receives it.
    if (m_bHasFocus) {
      msg.bStopMessage = static_cast<u8>(HandleInputEvent(static_cast<u32>(msg.iParam)) != 0 ? 1 : 0);
    }
  } else if (type == types.StartTransitionIn || type == types.StartTransitionOut) {
    CTable* pTransitions = TagTable(m_cTags, type == types.StartTransitionIn ? "TransitionsIn" : "TransitionsOut");
    // Starting a transition does not stop the message, so several objects can start together; the
    // return value then names the last one that did.
    if (TryToStartTransition(pTransitions, static_cast<u32>(msg.iParam)) != 0) {
      if (msg.pReturnValue != nullptr) {
        *msg.pReturnValue = GetName();
      }
      m_bIsTransitioning = 1;
    }
  } else if (type == types.Draw) {
    SysError("Errant CShMsgDraw!\n");
  } else if (type == types.Update) {
    SysError("Errant CShMsgUpdate!\n");
  } else if (type == types.Proc) {
    SysError("Errant CShMsgProc!\n");
  }
  return 1;
}

// Focus and state.

int CShObject::CallTagFunction(u32 funcKey, u32 paramsKey) {
  u32 function = 0;
  // A missing function counts as success and returns 1. The function may be called with null
  // parameters, when the tags hold no table under paramsKey.
  if (!m_cTags.TryToGetSysID(funcKey, function)) {
    return 1;
  }
  ScriptFunction pFunction = CShManager::GetFunction(function, false);
  if (pFunction == nullptr) {
    return 1;
  }
  CTable* pParams = nullptr;
  m_cTags.TryToGetTable(paramsKey, pParams);
  return pFunction(this, pParams);
}

int CShObject::SetFocus(bool bFocus) {
  // An object that cannot take focus may still lose it, so the test applies to gaining focus
  // alone. Asking for the state it already has succeeds without running hooks or morphs again.
  if (bFocus && !m_bFocusable) {
    return 0;
  }
  if ((m_bHasFocus != 0) == bFocus) {
    return 1;
  }
  const int result = bFocus ? Focus() : Unfocus();
  // The flag follows the hook's answer: if Focus or Unfocus returns 0, the object keeps its old
  // state.
  if (result != 0) {
    m_bHasFocus = bFocus ? 1 : 0;
    m_bForceUpdate = 1;
  }
  return result;
}

int CShObject::FocusChange(ScriptFunction pHook, u32 paramsKey, u32 morphKey, u32 morphParamsKey) {
  int result = 1;
  if (pHook != nullptr) {
    CTable* pParams = nullptr;
    m_cTags.TryToGetTable(paramsKey, pParams);
    result = pHook(this, pParams);
    // The hook can refuse the change by returning 0, and then the morph is not started either.
    if (result == 0) {
      return 0;
    }
  }
  const CTable* pMorph = GetTagMorph(morphKey);
  if (pMorph != nullptr) {
    // Without a parameter table the morph finishes the queue and takes over. With a table the
    // default becomes appending; "Interrupt" restores the first style and wins over "Interpolate"
    // if both are true.
    EMorphInterruptStyle style = MIS_FINISHQUEUE;
    CTable* pMorphParams = nullptr;
    if (m_cTags.TryToGetTable(morphParamsKey, pMorphParams)) {
      bool bFlag = false;
      style = MIS_APPEND;
      if (pMorphParams->TryToGetBoolean(SYSID("Interrupt"), bFlag) && bFlag) {
        style = MIS_FINISHQUEUE;
      } else if (pMorphParams->TryToGetBoolean(SYSID("Interpolate"), bFlag) && bFlag) {
        style = MIS_INTERPOLATE;
      }
    }
    DoMorph(pMorph, style);
  }
  return result;
}

int CShObject::Focus() {
  return FocusChange(m_pFuncFocus, SYSID("FocusFuncParams"), SYSID("FocusMorph"),
                     SYSID("FocusMorphParams"));
}

int CShObject::Unfocus() {
  return FocusChange(m_pFuncUnfocus, SYSID("UnfocusFuncParams"), SYSID("UnfocusMorph"),
                     SYSID("UnfocusMorphParams"));
}

int CShObject::GreyOut() {
  // The function's result is ignored, so unlike a focus hook it cannot prevent the change.
  CallTagFunction(SYSID("GreyedFunc"), SYSID("GreyedFuncParams"));
  DoMorph(GetTagMorph(SYSID("GreyedMorph")), MIS_FINISHQUEUE);
  return 1;
}

int CShObject::UnGreyOut() {
  CallTagFunction(SYSID("UngreyedFunc"), SYSID("UngreyedFuncParams"));
  DoMorph(GetTagMorph(SYSID("UngreyedMorph")), MIS_FINISHQUEUE);
  return 1;
}

int CShObject::Hide() {
  UpdateCursorOver();
  CallTagFunction(SYSID("HideFunc"), SYSID("HideFuncParams"));
  return 1;
}

int CShObject::UnHide() {
  CallTagFunction(SYSID("UnhideFunc"), SYSID("UnHideFuncParams"));
  return 1;
}

int CShObject::HandleInputEvent(u32 event) {
  // A click counts when the cursor of the pad that caused it is over this object. m_iCursorFlags
  // has one bit for each cursor: pad 2 tests bit value 4. Other events are passed on wherever the
  // cursor is.
  if (event == SYSID("LeftClick") || event == SYSID("RightClick")) {
    const CShManager* pShell = CShManager::Get();
    const int pad = pShell != nullptr ? pShell->m_iInitiatorPadNumber : 0;
    if (pad < 0 || pad >= 8 || (m_iCursorFlags & (1u << pad)) == 0) {
      return 0;
    }
  }
  return HandleEventOnObject(event, this, &m_cTags) != 0 ? 1 : 0;
}

void CShObject::SetCursorOver(bool bOver) {
  const bool bWasOver = (m_uObjectFlags & kCursorOverFlag) != 0;
  // The script events fire on a change of state, not on each call, so cursor movement inside the
  // object does not repeat "CursorOver".
  if (bOver == bWasOver) {
    return;
  }
  if (bOver) {
    m_uObjectFlags |= kCursorOverFlag;
  } else {
    m_uObjectFlags &= ~kCursorOverFlag;
  }
  HandleEventOnObject(CStringToID(bOver ? "CursorOver" : "CursorOff"), this, &m_cTags);
}

void CShObject::UpdateCursorOver() {
  CShManager* pShell = CShManager::Get();
  // An object that cannot be seen gives up its cursors at once; otherwise a stale bit would let
  // HandleInputEvent accept clicks for it.
  if (!m_bDisplayed || m_bHidden || pShell == nullptr) {
    SetCursorOver(false);
    m_iCursorFlags = 0;
    return;
  }
  const CVec3f pos = GetDisplayPos();
  const u32 x0 = static_cast<u32>(pos.mAxis[0]);
  const u32 y0 = static_cast<u32>(pos.mAxis[1]);
  const u32 w = static_cast<u32>(GetWidth());
  const u32 h = static_cast<u32>(GetHeight());
  for (u32 n = 0; n < kNumCursors; ++n) {
    const CShCursor* pCursor = pShell->GetCursor(n);
    bool bOver = false;
    if (pCursor->m_pElement != nullptr) {
      const u32 cx = static_cast<u32>(pCursor->m_fPosX);
      const u32 cy = static_cast<u32>(pCursor->m_fPosY);
      // Left and top edges belong to the object, right and bottom edges do not: at x 100 with
      // width 50, columns 100 to 149 are inside. Neighbours that touch therefore do not both claim
      // a cursor.
      bOver = x0 <= cx && cx < x0 + w && y0 <= cy && cy < y0 + h;
    }
    if (bOver) {
      m_iCursorFlags = static_cast<u8>(m_iCursorFlags | (1u << n));
      SetCursorOver(true);
    } else {
      m_iCursorFlags = static_cast<u8>(m_iCursorFlags & ~(1u << n));
      // One cursor leaving does not turn the object off while the bit of another is still set.
      if (m_iCursorFlags == 0) {
        SetCursorOver(false);
      }
    }
  }
}

// Life cycle.

int CShObject::Init(const CTable& table) {
  // Exit is virtual, so a repeated Init first releases what the derived class holds. m_cTags must
  // be filled before the call, since the hooks called below, the morph queue and the morphs are
  // looked up there.
  if (m_bInitialized) {
    Exit();
  }
  m_bPermanent = 0;
  m_bHidden = 0;
  m_bGreyed = 0;
  m_bHasFocus = 0;
  m_bFocusable = 1;
  m_bInFront = 1;

  u32 name = 0;
  if (table.TryToGetSysID(SYSID("Name"), name) && name != GetName()) {
    // Names are the registry's keys, so a name used by another object is refused; keeping its own
    // name is allowed.
    SysAssert(CShObjectList::Get()->GetShObject(name) == nullptr || CShObjectList::Get()->GetShObject(name) == this,
              "CShObject::Init - %s is taken!\n", GetStringFromSysID(name));
    SetName(name);
  }
  // The parent's layer is the default, and an explicit "LayerNumber" replaces it. Values outside 0
  // to 7 become 0, so 8 does not end up in layer 7.
  m_iLayerNumber = m_pParentObject != nullptr ? m_pParentObject->m_iLayerNumber : 0;
  table.TryToGetInteger(SYSID("LayerNumber"), m_iLayerNumber);
  if (m_iLayerNumber < 0 || m_iLayerNumber > 7) {
    m_iLayerNumber = 0;
  }
  bool bFlag = false;
  // A missing "Front" key puts the object behind, replacing the 1 set above.
  m_bInFront = table.TryToGetBoolean(SYSID("Front"), bFlag) && bFlag ? 1 : 0;

  u32 origin = 0;
  table.TryToGetSysID(SYSID("OriginObject"), origin);
  if (origin == SYSID("previous")) {
    m_eOrigin = ORIGIN_PREVIOUS;
  } else if (origin == 0 || origin == SYSID("parent")) {
    m_eOrigin = ORIGIN_PARENT;
  } else {
    m_eOrigin = ORIGIN_NAMED;
    m_idOrigin = origin;
  }
  // No check yet, because the parent or the named origin may still be missing at this point.
  ResolveOrigin(false);

  m_eOriginXAlign = X_LEFT;
  m_eOriginYAlign = Y_TOP;
  ReadAlign(table, SYSID("OriginAlign"), m_eOriginXAlign, m_eOriginYAlign);
  CVec3f position(0.0f, 0.0f, 0.0f);
  const u32 positionKey = SYSID("Position");
  u32 global = 0;
  if (!table.TryToGetVec3f(positionKey, position) && table.TryToGetSysID(positionKey, global)) {
    SysAssert(CTable::s_pGlobalTable != nullptr && CTable::s_pGlobalTable->TryToGetVec3f(global, position),
              "Cannot find %s in global CTable.\n", GetStringFromSysID(global));
  }
  m_fOffsetX = m_fInitialX = position.mAxis[0];
  m_fOffsetY = m_fInitialY = position.mAxis[1];
  m_eXAlign = X_LEFT;
  m_eYAlign = Y_TOP;
  ReadAlign(table, SYSID("Align"), m_eXAlign, m_eYAlign);

  if (table.TryToGetBoolean(SYSID("Hidden"), bFlag) && bFlag) {
    m_bHidden = 1;
    Hide();
  }
  // Objects are focusable unless the table says false, so a missing key leaves the default and
  // does not grey the object out.
  if (table.TryToGetBoolean(SYSID("Focusable"), bFlag) && !bFlag) {
    m_bFocusable = 0;
    GreyOut();
  }
  // The same variable is passed along, so a missing colour takes the one before it. With just
  // "NormalColor" given as red, "Color" and "HiliteColor" become red too; with none given, the
  // three stay white.
  Color4 color;
  color.m_uRGBA = 0xFFFFFFFF;
  gShReadColor(table, SYSID("NormalColor"), color);
  m_cNormalColor = color;
  gShReadColor(table, SYSID("Color"), color);
  m_cColor = color;
  gShReadColor(table, SYSID("HiliteColor"), color);
  m_cHiliteColor = color;

  m_fScaleX = m_fScaleY = 1.0f;
  gShReadScale(table, m_fScaleX, m_fScaleY);
  m_bScaleOffset = 1;
  if (table.TryToGetBoolean(SYSID("ScaleOffset"), bFlag)) {
    m_bScaleOffset = bFlag ? 1 : 0;
  }

  m_pFuncInit = HookOf(table, "InitFunc");
  m_pFuncProc = HookOf(table, "ProcFunc");
  m_pFuncDraw = HookOf(table, "DrawFunc");
  m_pFuncExit = HookOf(table, "ExitFunc");
  m_pFuncFocus = HookOf(table, "FocusFunc");
  m_pFuncUnfocus = HookOf(table, "UnfocusFunc");
  // Registration happens just for objects with a "ProcFunc", so the others cost the manager
  // nothing.
  if (m_pFuncProc != nullptr && CShManager::Get() != nullptr) {
    CShManager::Get()->RegisterProcObject(this);
  }
  m_pMorphQueue = TagTable(m_cTags, "MorphQueue");
  m_pIdleMorph = GetTagMorph(SYSID("IdleMorph"));
  m_pSelectionMorph = GetTagMorph(SYSID("SelectionMorph"));

  // A starting position without alignment or scale: an offset of 30 from an origin at 200 gives
  // 230. The origin must be resolved before this, and its own position should be set up already.
  m_fCurrentX = m_fInitialX + (m_pOrigin != nullptr ? m_pOrigin->m_fCurrentX : 0.0f);
  m_fCurrentY = m_fInitialY + (m_pOrigin != nullptr ? m_pOrigin->m_fCurrentY : 0.0f);
  m_HideTime = GameTimeMs();
  m_fMorphTime = 0.0f;
  m_bIsMorphing = 0;
  m_bIsTransitioning = 0;
  m_pMorphTbl = nullptr;
  GetMorphParams();
  m_bForceUpdate = 1;
  // Set at the end, because linking code takes this flag to mean that m_eOrigin is valid and may
  // re-point m_pOrigin.
  m_bInitialized = 1;
  return 1;
}

void CShObject::Exit() {
  // Dropped because the origin may be deleted before this object is set up again. The tree links
  // are left as they are; UnlinkObject takes care of those.
  m_pOrigin = nullptr;
  m_bInitialized = 0;
}

int CShObject::Draw() { return 1; }
// The base class has no extent. With width and height 0 the test in UpdateCursorOver cannot
// succeed, so a plain CShObject does not react to cursors.
f32 CShObject::GetWidth() { return 0.0f; }
f32 CShObject::GetHeight() { return 0.0f; }
f32 CShObject::GetBaseline() { return 0.0f; }

const CTable* CShObject::GetTagMorph(u32 key) const {
  CTable* pMorph = nullptr;
  // A morph may be written in place as a table or named by an id, which the morph manager then
  // looks up. Null means that the tags have neither.
  if (m_cTags.TryToGetTable(key, pMorph)) {
    return pMorph;
  }
  u32 global = 0;
  if (m_cTags.TryToGetSysID(key, global)) {
    return CMorphManager::GetMorph(global);
  }
  return nullptr;
}

// The object list.

CShObjectList* CShObjectList::Get() {
  static CShObjectList s_cList;
  return &s_cList;
}

void CShObjectList::Init() {
  SysAssert(!m_bInitialized, "CShObjectList::Init - Already initialized!\n");
  // AddObject may have made the table before Init was called, and the objects in it have to be
  // kept.
  if (m_aHashTable == nullptr) {
    InitHashTable(128, nullptr);
  }
  m_bInitialized = true;
}

void CShObjectList::Exit() {
  if (m_aHashTable != nullptr) {
    RemoveAllItems(true);
  }
  m_bInitialized = false;
}

CShObject* CShObjectList::GetShObject(u32 name) {
  // Before the table exists the answer is null, so an early lookup counts as not found.
  return m_aHashTable != nullptr ? static_cast<CShObject*>(GetItem(name)) : nullptr;
}

CShObject* CShObjectList::GetShObject(const char* pName) { return GetShObject(CStringToID(pName)); }

CShObject* CShObjectList::NewObject(Allocator pAlloc, u32 name) {
  SysAssert(pAlloc != nullptr, "NewObject - Unknown EShObjectType!\n");
  // Name 0 asks for an unnamed object and gets a unique id, which DeleteObject later returns to
  // its pool.
  if (name == 0) {
    name = AllocUniqueSysID();
  }
  SysAssert(GetShObject(name) == nullptr, "CShObjectList::NewObject - %s already exists!\n", GetStringFromSysID(name));
  CShObject* pObject = pAlloc(nullptr);
  SysAssert(pObject != nullptr, "CShObjectList::NewObject - Cannot create new object!\n");
  // The name is set after construction and before the object is added, since AddItem uses the same
  // name as key and DeleteObject finds the object through it.
  pObject->SetName(name);
  AddItem(name, pObject);
  return pObject;
}

void CShObjectList::AddObject(CShObject* pObject) {
  if (m_aHashTable == nullptr) {
    InitHashTable(128, nullptr);
  }
  SysAssert(GetShObject(pObject->GetName()) == nullptr, "CShObjectList::NewObject - %s already exists!\n",
            GetStringFromSysID(pObject->GetName()));
  AddItem(pObject->GetName(), pObject);
}

void CShObjectList::DeleteObject(CShObject* pObject) {
  if (pObject == nullptr) {
    return;
  }
  const u32 name = pObject->GetName();
  // An object not registered under its current name is left alone, so the list deletes just what
  // it holds.
  if (GetShObject(name) != pObject) {
    return;
  }
  // Removed from the table first, so a lookup made during Exit can no longer return an object that
  // is about to go. Tree links are not changed here, so an object in a tree has to be unlinked
  // beforehand.
  RemoveItem(name);
  if (pObject->m_bInitialized) {
    pObject->Exit();
  }
  // Ids in this range go back to the unique-id pool for reuse; names outside it, such as those
  // made from text, are not returned.
  if (name >= 0xF800 && name <= 0xFFFF) {
    FreeUniqueSysID(name);
  }
  delete pObject;
}
