/*
 * Keeps one selected child in a menu, moves the selection on directions, clicks and cursor moves,
 * and shows a window of the children when the menu is scrollable. The children form a ring: the
 * last one's next sibling is m_pChildObject, whose previous sibling is the last. Changes made by
 * direction, name, index or cursor go through ChangeSelectedItem, which swaps the focus, writes
 * the selection tags and calls OnSelectionChanged for sound, callback and recentring; Focus does
 * these steps itself when it restores a remembered selection. Window moves end in
 * MorphScrollArrows and RedisplayWindow, with m_iDisplayRangeStart holding the child index of the
 * first shown item.
 */
#include "Shell/Code/ShObjMenu.h"

#include "Shell/Code/ShEvents.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {
u32 ID(const char* pName) { return CStringToID(pName); }

bool IsCursorOver(const CShObject* pObject) { return (pObject->m_uObjectFlags & CShObject::kCursorOverFlag) != 0; }

// Whether the cursor of the pad that acted is over the object.
bool IsInitiatorCursorOver(const CShObject* pObject) {
  const CShManager* pShell = CShManager::Get();
  const int pad = pShell != nullptr ? pShell->m_iInitiatorPadNumber : 0;
  // m_iCursorFlags has one bit per pad, so pad 2 tests the value 4. The range check keeps the
  // shift within the eight pads.
  return pad >= 0 && pad < 8 && (pObject->m_iCursorFlags & (1u << pad)) != 0;
}

void Send(CShObject* pObject, u32 type) { pObject->RecvMessage(type, 0, nullptr, nullptr, false); }
}  // namespace

CShObjMenu* CShObjMenu::CastToCShObjMenu(CNamedClass* pClass) {
  // Null and objects of other classes give null, so callers can pass any object and test the
  // result.
  return pClass != nullptr && pClass->IsCShObjMenu() ? static_cast<CShObjMenu*>(pClass) : nullptr;
}

int CShObjMenu::Init(const CTable& table) { return InitMenu(table, true); }

// Reads the menu's settings from its table; bVertical only decides on which axis ChildSpacing
// acts.
int CShObjMenu::InitMenu(const CTable& table, bool bVertical) {
  // -1 stands for "no window laid out yet"; real values are child indices from 0 up.
  m_iDisplayRangeStart = -1;
  const int result = CShObjContainer::Init(table);
  m_pSelection = nullptr;
  bool bFlag = false;
  m_bWrapAround = table.TryToGetBoolean(ID("WrapAround"), bFlag) && bFlag ? 1 : 0;
  m_bScrollable = table.TryToGetBoolean(ID("Scrollable"), bFlag) && bFlag ? 1 : 0;
  // Stays 0 when MaxDisplayed is missing. Below 1, neither OnSelectionChanged nor ScrollByOffset
  // touches which children are shown.
  m_iNumDisplayed = 0;
  table.TryToGetInteger(ID("MaxDisplayed"), m_iNumDisplayed);
  m_iPrevArrow = m_iNextArrow = 0;
  CTable* pArrows = nullptr;
  // The first entry names the arrow towards the start, the second the one towards the end. With
  // fewer than two entries the menu has no arrows.
  if (table.TryToGetTable(ID("ScrollArrows"), pArrows) && pArrows->m_iNumItems >= 2) {
    pArrows->TryToGetSysIDByIndex(0, m_iPrevArrow);
    pArrows->TryToGetSysIDByIndex(1, m_iNextArrow);
  }
  m_iSelectionSFX = 0;
  const char* pSound = nullptr;
  if (table.TryToGetString(ID("SelectionSound"), pSound)) {
    m_iSelectionSFX = ShInterfaceSoundID(pSound);
  }
  m_pSelectionChangedFunc = nullptr;
  u32 function = 0;
  if (table.TryToGetSysID(ID("SelectionChangedFunc"), function)) {
    m_pSelectionChangedFunc = CShManager::GetFunction(function, false);
  }
  f32 spacing = 0.0f;
  if (table.TryToGetFloat(ID("ChildSpacing"), spacing)) {
    m_fChildSpcX = bVertical ? 0.0f : spacing;
    m_fChildSpcY = bVertical ? spacing : 0.0f;
    m_bOverrideOffsets = 1;
    UpdateChildPositions();
  }
  return result;
}

// The event goes on to the base handler whether or not the selection moved, and the result is the
// base handler's alone.
int CShObjMenu::HandleDirection(u32 event, u32 nextEvent, u32 previousEvent) {
  if (event == nextEvent) {
    SelectNextItem(nullptr);
  } else if (event == previousEvent) {
    SelectPreviousItem(nullptr);
  }
  return CShObject::HandleInputEvent(event);
}

// A null start means the current selection. The result can still be null when nothing is selected,
// so both callers test it.
CShObject* CShObjMenu::WalkStart(CShObject* pFrom) const {
  if (pFrom == nullptr) {
    pFrom = m_pSelection;
  }
  SysAssert(pFrom == nullptr || pFrom->m_pParentObject == this, "Object is not a child of the menu!\n");
  return pFrom;
}

int CShObjMenu::SelectNextItem(CShObject* pFrom) {
  pFrom = WalkStart(pFrom);
  if (pFrom == nullptr) {
    return 0;
  }
  CShObject* pFirst = m_pChildObject;
  CShObject* p = pFrom->m_pNextSiblingObject;
  // Arriving at the first child means that the step went past the last one, which only a wrapping
  // menu allows.
  if (p == pFirst && !m_bWrapAround) {
    return 0;
  }
  while (!p->m_bFocusable) {
    if (p == pFrom) {
      return 0;  // round the whole menu without a focusable item
    }
    p = p->m_pNextSiblingObject;
    if (p == pFirst && !m_bWrapAround) {
      return 0;
    }
  }
  // Coming back to the start means that no other item can take the selection.
  return p == pFrom ? 0 : ChangeSelectedItem(p, true);
}

int CShObjMenu::SelectPreviousItem(CShObject* pFrom) {
  pFrom = WalkStart(pFrom);
  if (pFrom == nullptr) {
    return 0;
  }
  CShObject* pFirst = m_pChildObject;
  // Going backwards, the wrap happens when leaving the first child, so the test is made before the
  // step and not after it as in SelectNextItem.
  if (pFrom == pFirst && !m_bWrapAround) {
    return 0;
  }
  CShObject* p = pFrom->m_pPrevSiblingObject;
  while (!p->m_bFocusable) {
    if (p == pFrom || (p == pFirst && !m_bWrapAround)) {
      return 0;
    }
    p = p->m_pPrevSiblingObject;
  }
  return p == pFrom ? 0 : ChangeSelectedItem(p, true);
}

// Records the selection in the menu's own tags, from which Focus and GetSelectionIndex read it. A
// null item removes these two tags but leaves values saved in the global table as they are.
void CShObjMenu::WriteSelectionTags(CShObject* pItem, int index) {
  const u32 indexKey = ID("SelectionIndex");
  const u32 nameKey = ID("SelectionName");
  if (pItem == nullptr) {
    m_cTags.Delete(indexKey);
    m_cTags.Delete(nameKey);
    return;
  }
  m_cTags.AddInteger(indexKey, index);
  m_cTags.AddSysID(nameKey, pItem->GetName());
  u32 global = 0;
  if (CTable::s_pGlobalTable == nullptr) {
    return;
  }
  // The tag does not hold the index but the key under which the index is stored in the global
  // table; SaveSelectionName works the same way for the name.
  if (m_cTags.TryToGetSysID(ID("SaveSelectionIndex"), global)) {
    CTable::s_pGlobalTable->AddInteger(global, index);
  }
  if (m_cTags.TryToGetSysID(ID("SaveSelectionName"), global)) {
    CTable::s_pGlobalTable->AddSysID(global, pItem->GetName());
  }
}

// Returns 1 if the selection changed. bRecentre is false when the window must stay put, as when
// the cursor picks an item that is already on show.
int CShObjMenu::ChangeSelectedItem(CShObject* pItem, bool bRecentre) {
  if (pItem == m_pSelection) {
    return 0;
  }
  int index = GetChildIndex(pItem);
  // The new item gets the focus before the old one loses it, and m_pSelection still points to the
  // old item while both handle their messages.
  Send(pItem, ShMsg().RecvFocus);
  CShObject* pOld = m_pSelection;
  const int previous = pOld != nullptr ? GetChildIndex(pOld) : -1;
  if (pOld != nullptr) {
    Send(pOld, ShMsg().LoseFocus);
  }
  m_pSelection = pItem;
  // An item's own index tag replaces its child position in the saved tags. The previous index
  // handed to OnSelectionChanged is a child position either way.
  pItem->m_cTags.TryToGetInteger(kItemIndexTag, index);
  WriteSelectionTags(pItem, index);
  // Comes last because the callback and the recentring read m_pSelection and the tags.
  OnSelectionChanged(previous, bRecentre);
  return 1;
}

// Finds the focusable item for an index, or the nearest focusable one before the place where the
// forward walk stops. Untagged items count up by one, a tagged item sets the count. With tags 0, 5
// and 9 and index 6, the walk stops at 9 and steps back to the item tagged 5.
CShObject* CShObjMenu::FindItemByIndex(int index) const {
  CShObject* pFirst = m_pChildObject;
  if (pFirst == nullptr) {
    return nullptr;
  }
  CShObject* pStop = nullptr;
  CShObject* p = pFirst;
  int count = 0;
  do {
    int tag = 0;
    if (p->m_cTags.TryToGetInteger(kItemIndexTag, tag)) {
      count = tag;
      if (tag > index) {
        pStop = p;
        break;
      }
    } else if (count >= index) {
      if (p->m_bFocusable) {
        return p;
      }
      pStop = p;
      break;
    }
    ++count;
    p = p->m_pNextSiblingObject;
  } while (p != pFirst);
  // If the walk found no stop, or stopped at the first child, the backward search starts at the
  // last child. It ends with null once the first child has been tried too.
  p = pStop == nullptr || pStop == pFirst ? pFirst->m_pPrevSiblingObject : pStop->m_pPrevSiblingObject;
  for (;;) {
    if (p->m_bFocusable) {
      return p;
    }
    if (p == pFirst) {
      return nullptr;
    }
    p = p->m_pPrevSiblingObject;
  }
}

int CShObjMenu::SelectItemByIndex(int index) {
  CShObject* pItem = FindItemByIndex(index);
  return pItem != nullptr ? ChangeSelectedItem(pItem, true) : 0;
}

int CShObjMenu::SelectItemByName(u32 name) {
  CShObject* pItem = GetChildByName(name);
  if (pItem == nullptr || pItem == m_pSelection) {
    return 0;
  }
  // A named item that cannot take focus serves as a starting point: the next focusable item after
  // it is selected instead.
  if (!pItem->m_bFocusable) {
    return SelectNextItem(pItem);
  }
  return ChangeSelectedItem(pItem, true);
}

int CShObjMenu::GetSelectionIndex() const {
  int index = -1;
  return m_cTags.TryToGetInteger(ID("SelectionIndex"), index) ? index : -1;
}

// The SelectionIndex and SelectionName tags stay, so a later Focus can still find the old choice.
void CShObjMenu::ClearSelection() {
  if (m_pSelection != nullptr) {
    Send(m_pSelection, ShMsg().LoseFocus);
  }
  m_pSelection = nullptr;
}

void CShObjMenu::ClearAllMenuItems() {
  // Done before the children are deleted, so that m_pSelection is not left pointing at one of
  // them.
  ClearSelection();
  if (GetChildObject() != nullptr) {
    CShManager::Get()->DeleteObjectTree(GetChildObject());
  }
}

// Restores the selection when the base class accepts the focus. It tries the remembered name, then
// the index, then the first focusable child. With SaveSelectionIndex set the name is skipped, and
// the index comes from the global table, or is 0 if nothing is stored there.
int CShObjMenu::Focus() {
  const int result = CShObjContainer::Focus();
  if (result != 0 && m_pChildObject != nullptr) {
    CTable* pGlobal = CTable::s_pGlobalTable;
    u32 saveName = 0;
    u32 saveIndex = 0;
    const bool bSaveName = m_cTags.TryToGetSysID(ID("SaveSelectionName"), saveName);
    const bool bSaveIndex = m_cTags.TryToGetSysID(ID("SaveSelectionIndex"), saveIndex);
    u32 wantedName = 0;
    // With SaveSelectionName set, only the global table counts; the menu's own SelectionName tag
    // is not used as a fallback.
    const bool bName = bSaveName ? pGlobal != nullptr && pGlobal->TryToGetSysID(saveName, wantedName)
                                 : m_cTags.TryToGetSysID(ID("SelectionName"), wantedName);
    int wantedIndex = 0;
    if (bSaveIndex) {
      if (pGlobal != nullptr) {
        pGlobal->TryToGetInteger(saveIndex, wantedIndex);
      }
    } else {
      m_cTags.TryToGetInteger(ID("SelectionIndex"), wantedIndex);
    }
    CShObject* pFound = nullptr;
    if (bName && !bSaveIndex) {
      CShObject* pNamed = GetChildByName(wantedName);
      pFound = pNamed != nullptr && pNamed->m_bFocusable ? pNamed : nullptr;
    }
    if (pFound == nullptr) {
      pFound = FindItemByIndex(wantedIndex);
    }
    if (pFound == nullptr) {
      CShObject* p = m_pChildObject;
      do {
        if (p->m_bFocusable) {
          pFound = p;
          break;
        }
        p = p->m_pNextSiblingObject;
      } while (p != m_pChildObject);
    }
    int index = pFound != nullptr ? GetChildIndex(pFound) : -1;
    int tag = 0;
    if (pFound != nullptr && pFound->m_cTags.TryToGetInteger(kItemIndexTag, tag)) {
      // With SaveSelectionIndex the wanted index is written back instead of the tag of the item
      // found. If 6 was wanted and the item tagged 5 was found, 6 remains saved.
      index = bSaveIndex ? wantedIndex : tag;
    }
    WriteSelectionTags(pFound, index);
    m_pSelection = pFound;
    if (pFound != nullptr) {
      Send(pFound, ShMsg().RecvFocus);
    }
  }
  // A previous index of -1 keeps the selection sound silent. The call is made even if the base
  // class refused the focus or the menu is empty.
  OnSelectionChanged(-1, true);
  return result;
}

int CShObjMenu::Unfocus() {
  const int result = CShObjContainer::Unfocus();
  if (result != 0 && m_pSelection != nullptr) {
    // Only the item's focus goes; m_pSelection is kept.
    Send(m_pSelection, ShMsg().LoseFocus);
  }
  return result;
}

void CShObjMenu::OnSelectionChanged(int previousIndex, bool bRecentre) {
  if (m_iSelectionSFX != 0 && previousIndex >= 0) {
    ShEmitInterfaceSound(m_iSelectionSFX);
  }
  if (m_pSelectionChangedFunc != nullptr) {
    CTable* pParams = nullptr;
    // The previous index is passed on only if the menu has a SelectionChangedFuncParams table;
    // otherwise the function gets null parameters.
    if (m_cTags.TryToGetTable(ID("SelectionChangedFuncParams"), pParams)) {
      pParams->AddInteger(ID("PreviousSelectionIndex"), previousIndex);
    }
    m_pSelectionChangedFunc(this, pParams);
  }
  if (!bRecentre || m_pSelection == nullptr || !m_bScrollable || m_iNumDisplayed < 1) {
    return;
  }
  CShObject* pFirstChild = m_pChildObject;
  CShObject* pLastChild = pFirstChild->m_pPrevSiblingObject;
  // Centres the window on the selection, counting only children that are not hidden. With ten such
  // items and five displayed, selection 4 steps back two to 2 and runs forward to 6, giving 2 to
  // 6.
  CShObject* pFirst = m_pSelection;
  for (int back = m_iNumDisplayed / 2; back > 0 && pFirst != pFirstChild;) {
    pFirst = pFirst->m_pPrevSiblingObject;
    back -= pFirst->m_bHidden ? 0 : 1;
  }
  CShObject* pLast = pFirst;
  int missing = m_iNumDisplayed - 1;
  while (missing > 0 && pLast != pLastChild) {
    pLast = pLast->m_pNextSiblingObject;
    missing -= pLast->m_bHidden ? 0 : 1;
  }
  // Near the end the forward walk runs out of items, so the window grows backwards. In the same
  // example, selection 9 first gives 7 to 9, and the two missing items extend it to 5 to 9.
  while (missing > 0 && pFirst != pFirstChild) {
    pFirst = pFirst->m_pPrevSiblingObject;
    missing -= pFirst->m_bHidden ? 0 : 1;
  }
  const int oldStart = m_iDisplayRangeStart;
  m_iDisplayRangeStart = GetChildIndex(pFirst);
  MorphScrollArrows(pFirst, pLast, m_iDisplayRangeStart - oldStart);
  RedisplayWindow(pFirst, pLast);
}

// Every child is undisplayed first and then the range is displayed, so nothing of the old window
// remains. The layout has to follow, because it depends on which children are visible, and the
// updates come after it so that they see the new positions. pLast must be reachable from pFirst by
// next links.
void CShObjMenu::RedisplayWindow(CShObject* pFirst, CShObject* pLast) {
  CShObject* p = m_pChildObject;
  do {
    Send(p, ShMsg().Undisplay);
    p = p->m_pNextSiblingObject;
  } while (p != m_pChildObject);
  for (p = pFirst;; p = p->m_pNextSiblingObject) {
    Send(p, ShMsg().Display);
    if (p == pLast) {
      break;
    }
  }
  UpdateChildPositions();
  for (p = pFirst;; p = p->m_pNextSiblingObject) {
    Send(p, ShMsg().Update);
    if (p == pLast) {
      break;
    }
  }
}

// Moves the window by n items that are not hidden, towards the end for positive n, and returns 1
// if its start changed. The selection is touched only if it scrolled out of view.
int CShObjMenu::ScrollByOffset(int n) {
  CShObject* pFirstChild = m_pChildObject;
  if (!m_bScrollable || n == 0 || pFirstChild == nullptr || pFirstChild->m_pNextSiblingObject == pFirstChild ||
      m_iNumDisplayed < 1) {
    return 0;
  }
  CShObject* pLastChild = pFirstChild->m_pPrevSiblingObject;
  CShObject* pFirst = GetChildByIndex(m_iDisplayRangeStart);
  if (pFirst == nullptr) {
    return 0;
  }
  CShObject* pLast = pFirst;
  int shown = 0;
  // The end of the window is not stored, so it is worked out again from the start index, passing
  // over hidden children.
  for (CShObject* p = pFirst;; p = p->m_pNextSiblingObject) {
    if (!p->m_bHidden) {
      pLast = p;
      if (++shown == m_iNumDisplayed) {
        break;
      }
    }
    if (p == pLastChild) {
      break;
    }
  }
  if ((n < 0 && pFirst == pFirstChild) || (n > 0 && pLast == pLastChild)) {
    return 0;
  }
  if (n < 0) {
    // Scrolling back fixes the new first item and then fills the window forwards. With 2 to 6
    // shown and n = -1, the first becomes 1 and the last 5.
    for (int steps = -n; steps > 0 && pFirst != pFirstChild;) {
      pFirst = pFirst->m_pPrevSiblingObject;
      steps -= pFirst->m_bHidden ? 0 : 1;
    }
    shown = 0;
    for (pLast = pFirst; pLast != pLastChild; pLast = pLast->m_pNextSiblingObject) {
      shown += pLast->m_bHidden ? 0 : 1;
      if (shown == m_iNumDisplayed) {
        break;
      }
    }
  } else {
    // Scrolling on is the mirror image: the last item moves first and the window is filled
    // backwards. From 2 to 6 with n = 1, the last becomes 7 and the first 3.
    for (int steps = n; steps > 0 && pLast != pLastChild;) {
      pLast = pLast->m_pNextSiblingObject;
      steps -= pLast->m_bHidden ? 0 : 1;
    }
    shown = 0;
    for (pFirst = pLast; pFirst != pFirstChild; pFirst = pFirst->m_pPrevSiblingObject) {
      shown += pFirst->m_bHidden ? 0 : 1;
      if (shown == m_iNumDisplayed) {
        break;
      }
    }
  }
  const int oldStart = m_iDisplayRangeStart;
  m_iDisplayRangeStart = GetChildIndex(pFirst);
  MorphScrollArrows(pFirst, pLast, m_iDisplayRangeStart - oldStart);
  RedisplayWindow(pFirst, pLast);
  // This test needs the display state that RedisplayWindow has just set.
  if (m_pSelection != nullptr && !m_pSelection->m_bDisplayed) {
    // The search starts at the edge where the old selection left the window: the bottom when
    // scrolling back, the top when scrolling on. The window is not recentred, as that would undo
    // the scroll.
    CShObject* pFrom = n < 0 ? pLast : pFirst;
    CShObject* pTo = n < 0 ? pFirst : pLast;
    for (CShObject* p = pFrom;; p = n < 0 ? p->m_pPrevSiblingObject : p->m_pNextSiblingObject) {
      if (p->m_bFocusable) {
        ChangeSelectedItem(p, false);
        break;
      }
      if (p == pTo) {
        break;
      }
    }
  }
  return m_iDisplayRangeStart != oldStart ? 1 : 0;
}

// The arrow's "Enabled" tag remembers its state between calls, and ProcMessage accepts a click on
// an arrow only while it is true.
void CShObjMenu::UpdateArrow(u32 arrow, bool bAtEnd, bool bScrolled) {
  CShObject* pArrow = arrow != 0 ? CShObjectList::Get()->GetShObject(arrow) : nullptr;
  if (pArrow == nullptr) {
    return;
  }
  const u32 enabledKey = ID("Enabled");
  bool bEnabled = false;
  pArrow->m_cTags.TryToGetBoolean(enabledKey, bEnabled);
  const CTable* pDisable = GetTagMorph(ID("ArrowDisableMorph"));
  // Without an ArrowDisableMorph an arrow is not disabled at the end of the list; it is handled
  // like one that can still scroll.
  if (bAtEnd && pDisable != nullptr) {
    pArrow->DoMorph(pDisable, MIS_FINISHQUEUE);
    pArrow->m_cTags.AddBoolean(enabledKey, false);
  } else if (!bEnabled) {
    pArrow->DoMorph(GetTagMorph(ID("ArrowEnableMorph")), MIS_FINISHQUEUE);
    pArrow->m_cTags.AddBoolean(enabledKey, true);
  } else if (bScrolled) {
    pArrow->DoMorph(GetTagMorph(ID("ArrowScrollMorph")), MIS_FINISHQUEUE);
  }
}

void CShObjMenu::MorphScrollArrows(CShObject* pFirst, CShObject* pLast, int moved) {
  if (!m_bScrollable || m_pChildObject == nullptr) {
    return;
  }
  // The window counts as being at an end when all children beyond it are hidden, even if there are
  // some.
  bool bAtTop = true;
  for (CShObject* p = m_pChildObject; p != pFirst; p = p->m_pNextSiblingObject) {
    bAtTop = bAtTop && p->m_bHidden;
  }
  bool bAtBottom = true;
  for (CShObject* p = pLast->m_pNextSiblingObject; p != m_pChildObject; p = p->m_pNextSiblingObject) {
    bAtBottom = bAtBottom && p->m_bHidden;
  }
  UpdateArrow(m_iPrevArrow, bAtTop, moved < 0);
  UpdateArrow(m_iNextArrow, bAtBottom, moved > 0);
}

int CShObjMenu::ProcMessage(EMessage& msg) {
  const SShMessageTypes& types = ShMsg();
  const u32 type = msg.eType;
  if (type == types.RecvFocus || type == types.LoseFocus) {
    CShObjContainer::ProcMessage(msg);
    return 0;
  }
  if (type == types.CursorMove) {
    CShObjContainer::ProcMessage(msg);
    // Read before the children get the message, because handling it may change their cursor flags.
    const bool bSelectionWasOver = m_pSelection != nullptr && IsCursorOver(m_pSelection);
    CShObject* pCandidate = nullptr;
    if (m_pChildObject != nullptr) {
      CShObject* p = m_pChildObject;
      do {
        if (p->m_bDisplayed && !p->m_bHidden) {
          p->RecvMessage(types.CursorMove, msg.iParam, msg.pParam, nullptr, false);
          // The first match in sibling order wins when several items lie under the cursor.
          if (pCandidate == nullptr && p->m_bFocusable && IsCursorOver(p)) {
            pCandidate = p;
          }
        }
        p = p->m_pNextSiblingObject;
      } while (p != m_pChildObject);
    }
    // A selection that the cursor was over and still is over is kept, so overlapping items do not
    // take it from each other.
    const bool bKeep = bSelectionWasOver && IsCursorOver(m_pSelection);
    if (!bKeep && m_bHasFocus && pCandidate != nullptr && pCandidate != m_pSelection) {
      ChangeSelectedItem(pCandidate, false);
    }
    if (m_bScrollable) {
      // The arrows are looked up by ID and not as children, so they need the message sent
      // separately; a later click on them relies on their cursor flags.
      const u32 aArrows[2] = {m_iPrevArrow, m_iNextArrow};
      for (u32 arrow : aArrows) {
        CShObject* pArrow = arrow != 0 ? CShObjectList::Get()->GetShObject(arrow) : nullptr;
        if (pArrow != nullptr) {
          pArrow->RecvMessage(types.CursorMove, msg.iParam, msg.pParam, nullptr, false);
        }
      }
    }
    return 0;
  }
  if (type == types.InputEvent) {
    CShObjContainer::ProcMessage(msg);
    // Only a left click on a focused menu gets special treatment. It is offered to the selected
    // item first, then becomes "Choose" if the acting pad's cursor is over that item, and last of
    // all is tried on the arrows.
    if (static_cast<u32>(msg.iParam) != ID("LeftClick") || !m_bHasFocus) {
      return 1;
    }
    bool bTaken = msg.bStopMessage != 0;
    if (!bTaken && m_pSelection != nullptr) {
      bTaken = m_pSelection->RecvMessage(types.InputEvent, msg.iParam, msg.pParam, nullptr, false) != 0;
      if (!bTaken && IsInitiatorCursorOver(m_pSelection)) {
        bTaken = HandleEventOnObject(ID("Choose"), m_pSelection, &m_pSelection->m_cTags) != 0;
      }
    }
    if (!bTaken && m_bScrollable) {
      CShObject* pPrev = m_iPrevArrow != 0 ? CShObjectList::Get()->GetShObject(m_iPrevArrow) : nullptr;
      CShObject* pNext = m_iNextArrow != 0 ? CShObjectList::Get()->GetShObject(m_iNextArrow) : nullptr;
      bool bEnabled = false;
      if (pPrev != nullptr && IsInitiatorCursorOver(pPrev) && pPrev->m_cTags.TryToGetBoolean(ID("Enabled"), bEnabled) &&
          bEnabled) {
        ScrollByOffset(-1);
        bTaken = true;
      } else if (pNext != nullptr && IsInitiatorCursorOver(pNext) &&
                 pNext->m_cTags.TryToGetBoolean(ID("Enabled"), bEnabled) && bEnabled) {
        ScrollByOffset(1);
        bTaken = true;
      }
    }
    if (bTaken) {
      // Tells the sender that the click was used. On the Wii, PassPadEvents would otherwise follow
      // an untaken click with "Choose".
      msg.bStopMessage = 1;
    }
    return 0;
  }
  if (type == ID("CShMsgFindFirstMenu")) {
    if (m_bFocusable) {
      // The answer to CShObjControl::FindFocusableMenu, which reads the name from iParam. Stopping
      // the message keeps a later menu from replacing it.
      msg.iParam = static_cast<int>(GetName());
      msg.bStopMessage = 1;
    }
    return 1;
  }
  if (type == ID("CShMsgClearSelection")) {
    // Unlike ClearSelection, this sends the item no LoseFocus.
    m_pSelection = nullptr;
    msg.bStopMessage = 1;
    return 0;
  }
  if (type == kCursorScrollMessage) {
    if (m_bScrollable) {
      // The sign is turned round: a scroll value of 2 moves the window two items towards the
      // start.
      ScrollByOffset(-msg.iParam);
      msg.bStopMessage = 1;
    }
    return 0;
  }
  return CShObjContainer::ProcMessage(msg);
}

u32 CShObjMenuV::GetType() const {
  static const u32 s_iType = ID("CShObjMenuV");
  return s_iType;
}

int CShObjMenuV::HandleInputEvent(u32 event) { return HandleDirection(event, ID("Down"), ID("Up")); }

u32 CShObjMenuH::GetType() const {
  static const u32 s_iType = ID("CShObjMenuH");
  return s_iType;
}

int CShObjMenuH::HandleInputEvent(u32 event) { return HandleDirection(event, ID("right"), ID("left")); }

CShObject* AllocCShObjMenuV(const char*) { return new CShObjMenuV; }
CShObject* AllocCShObjMenuH(const char*) { return new CShObjMenuH; }
