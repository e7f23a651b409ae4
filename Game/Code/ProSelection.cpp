/*
 * Lets the player pick which pros sit at a custom game's table and then starts that game's setup.
 * One array of flags, indexed by a pro's place in the pro table, is the shared state behind all of
 * it. InitScrProSelection trims the flags to the seats available, BuildProPlayerSelectionMenu
 * fills the grid with one object per index, GetProSelectionPlayerSprite tints each picture by its
 * flag, and ToggleProSelected changes the flags. FinalizeProsSelected hands the resulting number
 * of players to the level manager and moves on to the next screen.
 */
#include "Game/Code/ProSelection.h"

#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/CareerScript.h"
#include "Game/Code/LevelManager.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

int gProSelectionArray[kNumProSelections];
// Red, green, blue and alpha from 0 to 255. These are starting values that InitScrProSelection may
// replace from the global table.
CVec4f gProSelectOnColor(255.0f, 255.0f, 255.0f, 255.0f);
CVec4f gProSelectOffColor(100.0f, 100.0f, 100.0f, 255.0f);

namespace {

const u32 kGridRow = 0xB66515EA;
const u32 kGridColumn = 0x786D9DA3;
const u32 kLimitBox = 0xA08B68A9;
const u32 kNoneSelectedBox = 0x36133A93;
const u32 kRookie = 0xE5F7E890;

u32 Key(const char* name) { return CStringToID(name); }

// At most one fewer than the game's seats: the player himself takes one.
int SelectionLimit() {
  const int seats = CLevelManager::Get()->GetMaxNumberOfPlayersBasedOnGameType();
  // Six seats allow five pros. Fewer than two seats count as two, so the limit is at least 1 and
  // one opponent can always be picked.
  return (seats < 2 ? 2 : seats) - 1;
}

// Clamps before the cast, because converting a float outside the byte's range is undefined in C++.
u8 ColorByte(f32 value) { return static_cast<u8>(value < 0.0f ? 0.0f : (value > 255.0f ? 255.0f : value)); }

}  // namespace

// An index outside the array counts as not selected, so the -1 of an empty grid cell may be passed
// in.
int gIsProSelected(int index) {
  return index >= 0 && index < kNumProSelections ? gProSelectionArray[index] : 0;
}

int gGetNumSelectedPros() {
  int count = 0;
  for (int selected : gProSelectionArray) {
    count += selected != 0 ? 1 : 0;
  }
  return count;
}

void gClearSelectedPros(int value) {
  for (int& selected : gProSelectionArray) {
    selected = value;
  }
}

// Drops the selected pro with the lowest index, or does nothing when none is selected.
void gRemoveAPro() {
  for (int& selected : gProSelectionArray) {
    if (selected != 0) {
      selected = 0;
      return;
    }
  }
}

int InitScrProSelection(CNamedClass*, CTable*) {
  const int limit = SelectionLimit();
  // The limit depends on the game type, so an earlier selection can be too large for it. Each pass
  // drops one pro and the limit is at least 1, so the loop ends.
  while (gGetNumSelectedPros() > limit) {
    gRemoveAPro();
  }
  CTable::s_pGlobalTable->TryToGetVec4f(Key("SelectedPlayerColor"), gProSelectOnColor);
  CTable::s_pGlobalTable->TryToGetVec4f(Key("NonSelectedPlayerColor"), gProSelectOffColor);
  return 1;
}

// "template" and "list" are names of global tables, not the tables themselves. The failing cases
// return before the working table is added, so there is nothing to clean up for them.
int BuildProPlayerSelectionMenu(CNamedClass* caller, CTable* params) {
  CShObject* parent = CShObject::CastToCShObject(caller);
  if (params == nullptr || parent == nullptr) {
    return 0;
  }
  CTable* global = CTable::s_pGlobalTable;
  const CTable* rowTemplate = global->GetTable(params->GetSysID(Key("template"), false), false);
  if (rowTemplate == nullptr) {
    SysMessage("BuildProPlayerSelectionMenu() is missing a \"template\" parameter!\n");
    return 0;
  }
  const CTable* list = global->GetTable(params->GetSysID(Key("list"), false), false);
  if (list == nullptr) {
    SysMessage("BuildProPlayerSelectionMenu() is missing a \"list\" parameter!\n");
    return 0;
  }
  if (!list->IsArray()) {
    SysMessage("BuildProPlayerSelectionMenu() : List  is not an array!\n");
    return 0;
  }
  CTable* entry = global->AddUniqueTable();
  // The cells are made from one copy, refilled for each index, so the template itself stays
  // unchanged.
  entry->CopyTable(*rowTemplate);
  CTable* make = entry->GetTable(Key("MakeFuncParams"), false);
  if (make == nullptr) {
    make = entry->AddTable(Key("MakeFuncParams"));
  }
  // The end is exclusive: a start of 0 and an end of 4 make the cells 0 to 3.
  const int end = params->GetInteger(Key("indexEnd"), false);
  for (int i = params->GetInteger(Key("indexStart"), false); i < end; ++i) {
    // An index outside the list, an empty or "Unknown" entry and a pro without a table all still
    // make a cell. It gets ProIndex -1, a blank text and no focus, so the later cells keep their
    // grid positions.
    const u32 pro = i >= 0 && i < list->m_iNumItems ? list->GetSysIDByIndex(i, false) : 0;
    const CTable* info = pro != 0 && pro != Key("Unknown") ? gGetPlayerInfoTable(pro) : nullptr;
    const char* name = info != nullptr ? info->GetString(Key("displayName"), false) : nullptr;
    entry->AddSysID(Key("Focusable"), Key(info != nullptr ? "true" : "false"));
    make->AddInteger(Key("ProIndex"), info != nullptr ? i : -1);
    make->AddString(Key("ItemString"), info != nullptr && name != nullptr ? name : " ");
    CShManager::Get()->CreateObjectFromTable(*entry, parent, true);
  }
  global->Delete(entry->GetName());
  return 1;
}

int GetProSelectionPlayerSprite(CNamedClass* caller, CTable* params) {
  CShObject* object = CShObject::CastToCShObject(caller);
  if (params == nullptr || object == nullptr) {
    return 0;
  }
  const CTable* pros = gGetProPlayerTable();
  // An index outside the pro table, such as the -1 of an empty cell, falls back to the rookie's
  // entry for its picture.
  const int index = params->GetInteger(Key("ProIndex"), false);
  const u32 pro = pros != nullptr && index >= 0 && index < pros->m_iNumItems ? pros->GetSysIDByIndex(index, false)
                                                                              : kRookie;
  const CTable* info = pro != Key("Unknown") ? gGetPlayerInfoTable(pro) : nullptr;
  if (info == nullptr) {
    return 0;
  }
  params->AddSysID(Key("element"), info->GetSysID(Key("sprite"), false));
  const CVec4f& tint = gIsProSelected(index) != 0 ? gProSelectOnColor : gProSelectOffColor;
  // The colour is packed with alpha first, so axis 3 goes ahead of axes 0, 1 and 2.
  object->m_cColor = gColor4(ColorByte(tint.mAxis[3]), ColorByte(tint.mAxis[0]), ColorByte(tint.mAxis[1]),
                             ColorByte(tint.mAxis[2]));
  object->m_bForceUpdate = 1;
  return 1;
}

int ToggleProSelected(CNamedClass* caller, CTable* params) {
  if (caller == nullptr || params == nullptr) {
    return 0;
  }
  const int mode = params->GetInteger(Key("mode"), false);
  // Mode 1 clears the selection and mode 2 selects every pro. Neither needs a grid position, so
  // both are done before it is read.
  if (mode == 1 || mode == 2) {
    gClearSelectedPros(mode == 2 ? 1 : 0);
    return 1;
  }
  const CTable* global = CTable::s_pGlobalTable;
  // The grid position is read from the global table and counted row by row: row 1, column 2 is
  // kProSelectionColumns + 2.
  const int index = global->GetInteger(kGridRow, false) * kProSelectionColumns + global->GetInteger(kGridColumn, false);
  if (index < 0 || index >= kNumProSelections) {
    SysMessage("ToggleProSelected() - grid position %d names no pro\n", index);
    return 1;
  }
  // Taking a pro out is always allowed. The limit matters only when adding one, and when it is
  // reached the message box is shown and the flags stay as they are.
  if (gProSelectionArray[index] != 0) {
    gProSelectionArray[index] = 0;
  } else if (gGetNumSelectedPros() < SelectionLimit()) {
    gProSelectionArray[index] = 1;
  } else {
    gShowCareerMessageBox(kLimitBox);
  }
  return 1;
}

int FinalizeProsSelected(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  const int selected = gGetNumSelectedPros();
  if (selected == 0) {
    // If the message box can't be shown, the first pro is selected instead. Either way the screen
    // stays for now, and a later call goes on once something is selected.
    if (!gShowCareerMessageBox(kNoneSelectedBox)) {
      gProSelectionArray[0] = 1;
    }
    return 1;
  }
  CLevelManager* levels = CLevelManager::Get();
  // The player himself takes the extra seat: three pros make a table of four.
  levels->SetNumberOfPlayers(selected + 1);
  levels->m_PlayerAssignmentMode = PM_ASSIGN_ALL_PROS_USER_SELECTABLE;
  // The number of players and the assignment mode are set before the custom game's parameters are
  // applied.
  levels->SetGameParameters(levels->GetCurrentCustomGameParameters());
  u32 screen = 0;
  // The next screen is optional. Without "GotoScreen", or with 0, the game is set up and the shell
  // stays where it is.
  if (params->TryToGetSysID(Key("GotoScreen"), screen) && screen != 0) {
    CShManager::Get()->SetPendingShellScreen(screen);
  }
  return 1;
}
