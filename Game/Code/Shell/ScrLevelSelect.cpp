// The level select screen: a menu of the unlockable items of one type (the venues, or the
// invitational events), the ones the player does not own greyed out, and the launches of a
// game at the chosen venue or of the chosen event.
#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/SavedGames.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/Unlockables.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShObject.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

CTable& Global() { return *CTable::s_pGlobalTable; }

int ScrInitLevelSelect(CNamedClass*, CTable*) { return 1; }

int ScrExitLevelSelect(CNamedClass*, CTable*) { return 1; }

int ScrAnyLevelSelectMakeMenu(CNamedClass* caller, CTable* params) {
  CShObject* parent = CShObject::CastToCShObject(caller);
  CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  u32 typeID = 0;
  if (parent == nullptr || params == nullptr || !unlockables.m_bInitialized ||
      !params->TryToGetSysID(SYSID("UnlockableType"), typeID)) {
    return 0;
  }
  unsigned index = 0;
  if (!unlockables.GetArrayIndexFromSysIDForSeriesTable(typeID, index)) {
    return 0;
  }
  int type = static_cast<int>(index);
  if (type == eUNLOCKABLE_LEVELS && CLevelManager::Get()->m_iIsTournament != TOURNAMENT_NONE) {
    type = eUNLOCKABLE_MULTITABLE_LEVELS;
  }
  const CTable* rowTemplate = gShFindTable(*params, SYSID("template"));
  SysAssert(rowTemplate != nullptr, "ScrAnyLevelSelectMakeMenu - no template!\n");
  bool allUnlocked = false;
  params->TryToGetBoolean(SYSID("AllUnlocked"), allUnlocked);
  CTable* rows = Global().AddUniqueTable();
  for (int i = 0; i < unlockables.GetNumUnlockables(type); ++i) {
    CUnlockable item;
    if (!unlockables.GetUnlockableByIndex(i, item, type)) {
      continue;
    }
    CTable* row = rows->AddTableToTail();
    row->CopyTable(*rowTemplate);
    row->AddSysID(SYSID("UnlockableID"), item.GetName());
    const bool enabled = allUnlocked || unlockables.DoesUserHaveUnlockable(item.GetName(), type) != 0;
    const f32 shade = enabled ? 255.0f : 128.0f;
    row->AddVec4f(SYSID("Color"), shade, shade, shade, shade);
    row->AddBoolean(SYSID("Focusable"), enabled);
    CTable* make = nullptr;
    if (!row->TryToGetTable(SYSID("MakeFuncParams"), make)) {
      make = row->AddTable(SYSID("MakeFuncParams"));
    }
    make->AddString(SYSID("ItemString"), item.GetDisplayName());
    // What a string item of the template shows without a make function.
    row->AddString(SYSID("ShowString"), item.GetDisplayName());
  }
  if (rows->m_iNumItems > 0) {
    CShManager::Get()->CreateLayoutFromArray(*rows, parent, true);
  }
  Global().Delete(rows->GetName());
  // A menu focused before its items were made has no selection: its first enabled item is.
  CShObjMenu* menu = CShObjMenu::CastToCShObjMenu(parent);
  if (menu != nullptr && menu->m_pSelection == nullptr && menu->m_pChildObject != nullptr) {
    CShObject* first = menu->m_pChildObject;
    if (first->m_bFocusable) {
      menu->ChangeSelectedItem(first, true);
    } else {
      menu->SelectNextItem(first);
    }
  }
  return 1;
}

// The chosen item of the type: the one the caller (an item, or a menu's selection) names.
bool ChosenItem(CNamedClass* caller, int type, CUnlockable& item) {
  CShObject* object = CShObject::CastToCShObject(caller);
  CShObjMenu* menu = CShObjMenu::CastToCShObjMenu(caller);
  if (menu != nullptr && menu->m_pSelection != nullptr) {
    object = menu->m_pSelection;
  }
  u32 id = 0;
  return object != nullptr && object->m_cTags.TryToGetSysID(SYSID("UnlockableID"), id) &&
         CUnlockablesManager::Get().GetUnlockable(id, item, type);
}

int ScrLevelSelectLaunchLevel(CNamedClass* caller, CTable*) {
  CUnlockable item;
  if (!ChosenItem(caller, eUNLOCKABLE_LEVELS, item)) {
    return 0;
  }
  CLevelManager* levels = CLevelManager::Get();
  if (levels->SetCurrentLevel(item.m_InfoTableID) == 0) {
    SysWarning("Invalid Level %s\n", GetStringFromSysID(item.m_InfoTableID));
    PlayShellSound("MenuError");
    return 0;
  }
  gPlayerManager.AssignPlayersForGame(0, levels->m_PlayerAssignmentMode, levels->GetNumberOfPlayers(), 0, true);
  gTriggerStartofNewGame(SYSID("ScrQuickPlayOptionsMenu"), 0);
  return 1;
}

int ScrLevelSelectLaunchFantasyLevel(CNamedClass* caller, CTable*) {
  CUnlockable item;
  if (!ChosenItem(caller, eUNLOCKABLE_INVITATIONAL_EVENTS, item)) {
    return 0;
  }
  u32 screen = 0;
  if (item.m_pUnlockableTable->TryToGetSysID(SYSID("ShellScreen"), screen)) {
    CShManager::Get()->ForewardToShellScreen(screen, 0);
    PlayShellSound("MenuSelect");
    return 1;
  }
  if (item.m_InfoTableID != 0 &&
      CCareerManager::Get()->SetEventParamenters(item.m_InfoTableID, SAVED_DATA_FANTASY_EVENT) != 0) {
    gTriggerStartofNewGame(SYSID("ScrPlayerInfo"), 0);
    return 1;
  }
  return 0;
}

// The same name as the main menu's table, each file-local.
CScriptFuncEntry s_aFuncScrMainMenu[] = {
    {"ScrInitLevelSelect", ScrInitLevelSelect},
    {"ScrExitLevelSelect", ScrExitLevelSelect},
    {"ScrAnyLevelSelectMakeMenu", ScrAnyLevelSelectMakeMenu},
    {"ScrLevelSelectLaunchFantasyLevel", ScrLevelSelectLaunchFantasyLevel},
    {"ScrLevelSelectLaunchLevel", ScrLevelSelectLaunchLevel},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncScrLevelSelect(s_aFuncScrMainMenu);

}  // namespace
