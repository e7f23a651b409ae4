// The change-room screen: the items placed in the personal room, tinted while highlighted,
// picked up to be moved with the room editor's controls, or deleted.
#include "Game/Code/Components/PersonalRoomComponent.h"
#include "Game/Code/CustomizeManager.h"
#include "Game/Code/Shell/PersonalRoomEditor.h"
#include "Game/Code/Shell/ScrCustomizeMenu.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjControl.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"
#include "System/IO/Pad.h"
#include "Table/Table.h"

namespace {

// Keys shared with the calling script: Index is read from its parameters, and Value is written
// back into the same table as the result.
const u32 kIndex = SYSID("Index");
const u32 kValue = SYSID("Value");

// The item menu when it is a vertical or horizontal menu, else null.
CShObjMenu* ItemMenu() {
  CShObject* menu = CShManager::GetShObject(SYSID("CustomizeMenu"), false);
  // GetShObject returns the base type, so the type id is checked before the static_cast below. Any
  // type id other than these two gives null.
  const bool listMenu =
      menu != nullptr && (menu->GetType() == SYSID("CShObjMenuV") || menu->GetType() == SYSID("CShObjMenuH"));
  return listMenu ? static_cast<CShObjMenu*>(menu) : nullptr;
}

// The caller's item index: its selection when it is a menu, else its place among its
// parent's children; -1 when neither.
int CallerIndex(CNamedClass* caller) {
  if (CShObjMenu* menu = CShObjMenu::CastToCShObjMenu(caller)) {
    return menu->GetSelectionIndex();
  }
  CShObject* object = CShObject::CastToCShObject(caller);
  // An object without a parent gives a null first child, so the loop is skipped and the result is
  // -1.
  CShObject* first = object != nullptr && object->m_pParentObject != nullptr ? object->m_pParentObject->GetChildObject()
                                                                             : nullptr;
  int index = 0;
  for (CShObject* child = first; child != nullptr; ++index) {
    if (child == object) {
      return index;
    }
    // The sibling list may end in null or lead back to the first child; both stop the walk. For
    // children A, B, C and caller C the index goes 0, 1, 2 and 2 is returned.
    child = child->m_pNextSiblingObject != first ? child->m_pNextSiblingObject : nullptr;
  }
  return -1;
}

int ScrInitChangePersonalRoomMenu(CNamedClass*, CTable* params) {
  // Missing parameters count as success with nothing set up, whereas a room that cannot be found
  // returns 0.
  if (params == nullptr) {
    return 1;
  }
  CPersonalRoomComponent* room = gGetNamedPersonalRoom(params);
  if (room == nullptr) {
    return 0;
  }
  gInitPPRMenuView(*room);
  return 1;
}

// Declared ahead because the exit function below calls it to remove the highlight.
int ScrSelectPersonalRoomItemForChange(CNamedClass* caller, CTable* params);

int ScrExitChangePersonalRoomMenu(CNamedClass* caller, CTable* params) {
  if (caller != nullptr && params != nullptr) {
    // Works on a copy so that forcing Select to false does not alter the caller's own parameters,
    // while the entries that name the room are still passed along.
    CTable unselect;
    unselect.CopyTable(*params);
    unselect.AddBoolean(SYSID("Select"), false);
    ScrSelectPersonalRoomItemForChange(caller, &unselect);
  }
  // Exit is called only on an initialised manager, so leaving the screen without one in use is
  // harmless to this path.
  if (CCustomizeManager::Get()->IsInitialized()) {
    CCustomizeManager::Get()->Exit();
  }
  return 1;
}

int LaunchChangePersonalRoomMenu(CNamedClass*, CTable*) {
  CShManager::Get()->ForewardToShellScreen(SYSID("ScrChangePersonalRoomMenu"), 0);
  return 1;
}

int GetPersonalItemByIndex(CNamedClass*, CTable* params) {
  const CPersonalRoomComponent* room = gGetNamedPersonalRoom(params);
  int index = -1;
  // The tests run left to right: room found, index present, index not negative. The last must
  // precede the cast, since -1 as an unsigned long would become a huge index.
  const char* name = room != nullptr && params->TryToGetInteger(kIndex, index) && index >= 0
                         ? room->GetItemNameByIndex(static_cast<unsigned long>(index))
                         : nullptr;
  if (name == nullptr) {
    return 0;
  }
  params->AddString(kValue, name);
  return 1;
}

int GetNumPersonalItems(CNamedClass*, CTable* params) {
  const CPersonalRoomComponent* room = gGetNamedPersonalRoom(params);
  const unsigned count = room != nullptr ? room->GetNumPlacedItems() : 0u;
  // An empty room gives the same 0 as a missing one and writes no Value, so the script must check
  // the result before reading it.
  if (count == 0) {
    return 0;
  }
  params->AddInteger(kValue, static_cast<int>(count));
  return 1;
}

int ScrSelectPersonalRoomItemForChange(CNamedClass* caller, CTable* params) {
  if (caller == nullptr || params == nullptr) {
    return 1;
  }
  CPersonalRoomComponent* room = gGetNamedPersonalRoom(params);
  if (room == nullptr) {
    return 0;
  }
  // Stays false when the parameter is absent, so a call without Select removes the mark.
  bool select = false;
  params->TryToGetBoolean(SYSID("Select"), select);
  const int index = CallerIndex(caller);
  // A caller that is neither a menu nor a listed child has index -1; no item is marked, yet the
  // call still returns 1.
  if (index >= 0) {
    room->MarkItemForModification(static_cast<unsigned long>(index), select);
  }
  return 1;
}

// Starts moving the selected item. Unlike the highlight function above, it accepts only a menu as
// caller, and it returns 0 when there is no selection or no room.
int ScrChoosePersonalRoomItemForChange(CNamedClass* caller, CTable* params) {
  CShObjMenu* menu = caller != nullptr ? CShObjMenu::CastToCShObjMenu(caller) : nullptr;
  if (menu == nullptr || params == nullptr) {
    return 0;
  }
  const int index = menu->GetSelectionIndex();
  CPersonalRoomComponent* room = index >= 0 ? gGetNamedPersonalRoom(params) : nullptr;
  if (room == nullptr) {
    return 0;
  }
  room->ModifyItemPlacement(static_cast<unsigned long>(index));
  gShowPPRPlacementView(*room);
  MovePersonalPokerRoomCamera(true);
  // Hidden last, after the index has been used and the placement view is up; a menu already hidden
  // is not sent the message again.
  if (!menu->m_bHidden) {
    menu->RecvMessage(ShMsg().Hide, 0, nullptr, nullptr, false);
  }
  return 1;
}

// Deletes the highlighted item and rebuilds the list on the entry before it.
void DeleteHighlighted(CPersonalRoomComponent& room, CPad& pad) {
  CShObjMenu* menu = ItemMenu();
  if (menu == nullptr) {
    return;
  }
  // Read before the deletion and the clearing of the menu, because the new selection is worked out
  // from the old one.
  const int index = menu->GetSelectionIndex();
  // Nonzero while the room has an item in placement. It is noted before DeleteItemByIndex so that
  // the failure branch judges the state at the time of the press.
  const bool placing = room.m_iItemForPlacementGeom != 0;
  if (index < 0 || !room.DeleteItemByIndex(static_cast<unsigned long>(index))) {
    // During placement a failed deletion leaves the Y press unconsumed, so ScrPadsPersonalRoom can
    // still see it. Otherwise the press is used up with an error sound.
    if (!placing) {
      gConsumePadPress(pad, PAD_Y);
      PlayShellSound("MenuError");
    }
    return;
  }
  // Consumed so that ScrPadsPersonalRoom, which runs right after this, does not act on the same
  // press.
  gConsumePadPress(pad, PAD_Y);
  gUpdatePPRCounters(room);
  PlayShellSound("MenuSelect");
  // The selection is dropped before the entries it points into, and the list is then refilled from
  // the room's remaining items.
  menu->ClearSelection();
  menu->ClearAllMenuItems();
  PopulateCustomizeMenuItems(menu);
  // Deleting entry 3 selects entry 2; deleting entry 0 selects 0, the item that moved up into its
  // place.
  menu->SelectItemByIndex(index > 0 ? index - 1 : 0);
}

// Screens the A and Y presses for this menu before handing over to the general room controls.
int ScrPadsChangePersonalRoom(CNamedClass* caller, CTable* params) {
  CShObjControl* control = CShObjControl::FromNamedClass(caller);
  CPersonalRoomComponent* room = params != nullptr ? gGetNamedPersonalRoom(params) : nullptr;
  if (room != nullptr && gGetPPRCamera() != nullptr && control->m_pPad != nullptr) {
    CPad& pad = *control->m_pPad;
    CPad& pointer = CInputSys::Get()->m_aMousePad[control->PadIndex()];
    const u32 a = PadBit(PAD_A);
    // The two latches are combined so that A counts from either the pad or the pointer. With no
    // items placed there is nothing to pick up, so both are consumed; otherwise the press is left
    // for the handler below. A takes precedence when A and Y arrive together.
    if (((pad.m_iLatchedUnmapped | pointer.m_iLatchedUnmapped) & a) != 0) {
      if (room->GetNumPlacedItems() == 0) {
        gConsumePadPress(pad, PAD_A);
        gConsumePadPress(pointer, PAD_A);
        PlayShellSound("MenuError");
      }
    } else if ((pad.m_iLatchedUnmapped & PadBit(PAD_Y)) != 0) {
      DeleteHighlighted(*room, pad);
    }
  }
  // Reached even when the room, camera or pad is missing, so the general controls still run with
  // whatever presses were not consumed.
  return ScrPadsPersonalRoom(caller, params);
}

// Functions offered to scripts by name, closed by the null pair. The helpers above, such as
// DeleteHighlighted, are not listed and can be reached only from this code.
CScriptFuncEntry s_aFuncScrChangePersonalRoomMenu[] = {
    {"ScrInitChangePersonalRoomMenu", ScrInitChangePersonalRoomMenu},
    {"ScrExitChangePersonalRoomMenu", ScrExitChangePersonalRoomMenu},
    {"LaunchChangePersonalRoomMenu", LaunchChangePersonalRoomMenu},
    {"GetPersonalItemByIndex", GetPersonalItemByIndex},
    {"GetNumPersonalItems", GetNumPersonalItems},
    {"ScrSelectPersonalRoomItemForChange", ScrSelectPersonalRoomItemForChange},
    {"ScrChoosePersonalRoomItemForChange", ScrChoosePersonalRoomItemForChange},
    {"ScrPadsChangePersonalRoom", ScrPadsChangePersonalRoom},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncScrChangePersonalRoomMenu(s_aFuncScrChangePersonalRoomMenu);

}  // namespace
