/*
 * Turns direction presses into moves between the centre item and its arms. HandleInputEvent reads
 * the selection index and, at the centre, the betting choices open to the player, then selects an
 * item by name. SelectItemByName refuses items that cannot take the focus, so a press may change
 * nothing.
 */
#include "Game/Code/Shell/ShObjMenuQuad.h"

#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PokerHUD.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

namespace {
u32 ID(const char* name) { return CStringToID(name); }
}  // namespace

u32 CShObjMenuQuad::GetType() const {
  static const u32 s_iType = ID("CShObjMenuQuad");
  return s_iType;
}

CShObjMenuQuad* CShObjMenuQuad::FromObject(CShObject* object) {
  // Compares the exact type id, so a derived class that reports its own id gives null.
  return object != nullptr && object->GetType() == ID("CShObjMenuQuad") ? static_cast<CShObjMenuQuad*>(object)
                                                                        : nullptr;
}

int CShObjMenuQuad::Init(const CTable& table) {
  if (m_bInitialized) {
    SysMessage("Already initialized!\n");
    Exit();
  }
  return CShObjMenu::Init(table);
}

int CShObjMenuQuad::SelectItemByName(u32 name) {
  CShObject* item = GetChildByName(name);
  if (item == nullptr || !item->m_bFocusable || item == m_pSelection) {
    return 0;
  }
  return ChangeSelectedItem(item, true);
}

int CShObjMenuQuad::HandleInputEvent(u32 event) {
  const CPokerGame* game = gs_Poker.GetGame();
  if (game != nullptr) {
    // The index is read once, so one press makes at most one move. The choices are needed just at
    // the centre; on an arm they stay 0.
    const int s = GetSelectionIndex();
    const int choices = s == 0 ? gMenubarBettingChoices(*game) : 0;
    const u32 centre = ID("HMenuItem_Dashes");
    if (event == ID("Up")) {
      if (s == 3) {
        SelectItemByName(centre);
      } else if (s == 0 && (choices & BET_CHOICE_ALLIN) != 0) {
        SelectItemByName(ID("HMenuItem_Allin"));
      }
    } else if (event == ID("Down")) {
      if (s == 1) {
        SelectItemByName(centre);
      } else if (s == 0 && (choices & BET_CHOICE_FOLD) != 0) {
        SelectItemByName(ID("HMenuItem_Fold"));
      }
    } else if (event == ID("left")) {
      if (s == 2) {
        SelectItemByName(centre);
      } else if (s == 0 && (choices & BET_CHOICE_CALL) != 0) {
        SelectItemByName(ID("HMenuItem_Call"));
      } else if (s == 0 && (choices & BET_CHOICE_CHECK) != 0) {
        SelectItemByName(ID("HMenuItem_Check"));
      }
    } else if (event == ID("right")) {
      if (s == 4 || s == 5) {
        SelectItemByName(centre);
      } else if (s == 0 && (choices & BET_CHOICE_RAISE) != 0) {
        SelectItemByName(ID("HMenuItem_Raise"));
      }
    }
  }
  // Goes to CShObject, not CShObjMenu, so the plain menu's own handling of the event is skipped.
  return CShObject::HandleInputEvent(event);
}

CShObject* AllocCShObjMenuQuad(const char*) { return new CShObjMenuQuad; }
