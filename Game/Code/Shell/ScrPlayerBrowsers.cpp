// The pro and stock player browsers of the player editor: moving through the menu shows each
// blueprint on the browser's character, choosing one takes it over as the custom player's.
#include <cstdio>

#include "Assets/SceneLights.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/CustomizeManager.h"
#include "Game/Code/Globals.h"
#include "Game/Code/Shell/ScrEditPlayerMenu.h"
#include "Game/Code/Shell/ShObjPokerPlayer.h"
#include "Game/Code/Unlockables.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjMenu.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {
// Previews pro and stock blueprints on the character "Custom_Player" and copies the chosen one
// into the custom player's blueprint. The two refresh functions share gPlayerMenuRefreshAnyModel
// and remember the last blueprint, and for pros the last player, in the global table.
// CheckToSelectProPlayer and the two save functions take no choice from their caller: they read
// those remembered entries, so a refresh has to come first.
const u32 kLastPro = 0x29E53C1E;
const u32 kLastProBlueprint = 0xB2A684AB;
const u32 kLastStockBlueprint = 0x2318E1E0;
const u32 kChooseProBox = 0xB3F309BC;
const u32 kChooseOwnedProBox = 0xD900D98D;

CTable* Global() { return CTable::s_pGlobalTable; }

// An entry that was never set reads as 0, which the callers treat as no player or no blueprint.
u32 GlobalID(u32 key) {
  u32 value = 0;
  Global()->TryToGetSysID(key, value);
  return value;
}

void PutGlobalID(u32 key, u32 value) {
  Global()->Delete(key);
  Global()->AddSysID(key, value);
}

void Show(CShObject* object, bool shown) {
  object->RecvMessage(shown ? ShMsg().Unhide : ShMsg().Hide, 0, nullptr, nullptr, false);
}

// The chip of a pro that the player owns none of shows the lock.
bool ProChipOwned(u32 chip) { return CUnlockablesManager::Get().DoesUserHaveUnlockable(chip, -1) > 0; }

// The editor's character at its base position raised by height, and every scene light with it.
void RaiseCustomPlayer(CShObjPokerPlayer& custom, f32 height) {
  // Measured from m_BasePos and not from the present position, so browsing through many players
  // does not add up their heights.
  custom.Set3DPos(custom.m_BasePos + CVec3f(0.0f, height, 0.0f));
  if (CSceneLights* lights = CSceneLights::m_pCurrentLightSet) {
    // The loop below adds to the present light positions, so they must be put back first. Heights
    // of 0.1 and then 0.2 should leave a light 0.2 above its base, not 0.3. Index 1 is the same
    // axis that the character is raised along.
    lights->ResetLights();
    for (u32 i = 0; i < lights->m_NumLights; ++i) {
      lights->GetLightByIndex(i)->position.mAxis[1] += height;
    }
  }
}
}  // namespace

int LaunchProPlayersMenu(CNamedClass*, CTable*) {
  CShManager::Get()->ForewardToShellScreen(SYSID("ScrProPlayers"), 0);
  return 1;
}

int LaunchStockPlayersMenu(CNamedClass*, CTable*) {
  CShManager::Get()->ForewardToShellScreen(SYSID("ScrStockPlayers"), 0);
  return 1;
}

int ScrInitProPlayersMenu(CNamedClass*, CTable*) { return 1; }

int ScrInitStockPlayerMenu(CNamedClass*, CTable*) { return 1; }

// Two characters are involved: the one named by the "Player" parameter and "Custom_Player".
// blueprintId goes in as the fallback and comes out as the blueprint of the selected item, if that
// has one, so the caller can remember it. Returns 0 when the menu or either character is not
// usable.
int gPlayerMenuRefreshAnyModel(CNamedClass* caller, CTable* params, unsigned long& blueprintId, unsigned long player) {
  CShObjMenu* menu = CShObjMenu::CastToCShObjMenu(caller);
  u32 name = 0;
  CShObject* object = params != nullptr && params->TryToGetSysID(SYSID("Player"), name)
                          ? CShManager::GetShObject(name, false)
                          : nullptr;
  // The type is compared before the static_cast below, which checks nothing itself.
  if (menu == nullptr || object == nullptr || object->GetType() != SYSID("CShObjPokerPlayer")) {
    return 0;
  }
  CShObjPokerPlayer* shown = static_cast<CShObjPokerPlayer*>(object);
  if (menu->m_pSelection != nullptr) {
    u32 id = 0;
    // The two tags are read independently; a missing one leaves the caller's value in force.
    if (menu->m_pSelection->m_cTags.TryToGetSysID(SYSID("ProBlueprint"), id)) {
      blueprintId = id;
    }
    if (menu->m_pSelection->m_cTags.TryToGetSysID(SYSID("PlayerID"), id)) {
      player = id;
    }
  }
  // The stock browser passes player 0, so unless the item carries a "PlayerID" the chip is 0, and
  // neither the remembered pro nor the lock is touched.
  const u32 chip = player != 0 ? gGetProCollectorChip(static_cast<u32>(player)) : 0;
  if (chip != 0) {
    // Stored before the checks further down, so the pro is remembered even when the character
    // cannot be dressed.
    PutGlobalID(kLastPro, static_cast<u32>(player));
    if (CShObject* lock = CShManager::GetShObject(SYSID("PlayerLocked"), false)) {
      Show(lock, !ProChipOwned(chip));
    }
  }
  CTable* blueprint = Global()->GetTable(static_cast<u32>(blueprintId), true);
  // The common options table serves blueprints that do not name their own.
  u32 optionsId = SYSID("CustomPlayerOptions");
  blueprint->TryToGetSysID(SYSID("Customize_Options"), optionsId);
  CTable* options = Global()->GetTable(optionsId, true);
  CShObject* customObject = CShManager::GetShObject(SYSID("Custom_Player"), false);
  if (customObject == nullptr) {
    return 0;
  }
  CShObjPokerPlayer* custom = CShObjPokerPlayer::FromNamedClass(customObject);
  if (custom->m_pCompObj == nullptr || shown->m_pCompObj == nullptr) {
    return 0;
  }
  // Hidden and paused while its parts are exchanged. Both flags are cleared after Dress, so a
  // return added in between would leave the character invisible.
  custom->m_pCompObj->m_bIsPause = custom->m_pCompObj->m_bIsHidden = 1;
  f32 height = 0.0f;
  blueprint->TryToGetFloat(SYSID("Height"), height);
  RaiseCustomPlayer(*custom, height);
  custom->Dress(blueprint);
  custom->m_pCompObj->m_bIsPause = custom->m_pCompObj->m_bIsHidden = 0;
  CCustomizeManager& manager = *CCustomizeManager::Get();
  // Init and Exit enclose the work on the model. The visual properties go to the body of the
  // "Player" object, whereas Dress worked on "Custom_Player".
  manager.Init(blueprint, options, nullptr);
  manager.SetModelVisualProperties(shown->m_pPokerPlayer->m_pBodyGeom);
  manager.Exit();
  shown->Update();
  return 1;
}

int ScrProPlayerMenuRefreshModel(CNamedClass* caller, CTable* params) {
  unsigned long blueprint = GlobalID(kLastProBlueprint);
  const int result = gPlayerMenuRefreshAnyModel(caller, params, blueprint, GlobalID(kLastPro));
  // Written back whatever the result, as the selected item may have changed the id before a later
  // check failed.
  PutGlobalID(kLastProBlueprint, static_cast<u32>(blueprint));
  return result;
}

int ScrStockPlayerMenuRefreshModel(CNamedClass* caller, CTable* params) {
  u32 given = 0;
  if (params != nullptr) {
    params->TryToGetSysID(SYSID("ProBlueprint"), given);
  }
  // A blueprint given in the parameters takes the place of the remembered one for this call and is
  // not stored, so SaveStockPlayerModelAsCustomPlayer still uses the earlier choice.
  unsigned long blueprint = given != 0 ? given : GlobalID(kLastStockBlueprint);
  const int result = gPlayerMenuRefreshAnyModel(caller, params, blueprint, 0);
  if (given == 0) {
    PutGlobalID(kLastStockBlueprint, static_cast<u32>(blueprint));
  }
  return result;
}

int gSetNewCustomPlayerBlueprint(unsigned long blueprintId) {
  const CTable* source = Global()->GetTable(static_cast<u32>(blueprintId), true);
  CTable* target = gGetCustomPlayerBlueprint();
  if (source == nullptr || target == nullptr) {
    return 0;
  }
  char name[128] = "";
  const char* kept = nullptr;
  if (target->TryToGetString(SYSID("displayName"), kept)) {
    // The name is copied out because the target is emptied below. It is cut at 127 characters, and
    // a target without a name gets an empty one.
    std::snprintf(name, sizeof(name), "%s", kept);
  }
  u32 voice = 0;
  target->TryToGetSysID(SYSID("Voice"), voice);
  const u32 gender = source->GetSysID(SYSID("Gender"), false);
  // The voice survives only if the gender stays the same. A male target taking a female blueprint
  // gets VF1; a change to any other gender gives VM4. The comparison must come before the copy
  // overwrites the target's gender.
  if (gender != target->GetSysID(SYSID("Gender"), false)) {
    voice = RememberCStringToID(gender == SYSID("female") ? "VF1" : "VM4");
  }
  // Emptying first drops entries that the source does not have. The copy then brings the source's
  // name and voice, which are replaced by the kept ones.
  target->DeleteAllItems();
  target->CopyTable(*source);
  target->Delete(SYSID("displayName"));
  target->AddString(SYSID("displayName"), name);
  target->Delete(SYSID("Voice"));
  // With no voice to keep, the target ends up without a "Voice" entry and does not inherit the
  // source's.
  if (voice != 0) {
    target->AddSysID(SYSID("Voice"), voice);
  }
  return 1;
}

int SaveStockPlayerModelAsCustomPlayer(CNamedClass*, CTable*) {
  return gSetNewCustomPlayerBlueprint(GlobalID(kLastStockBlueprint));
}

int SaveProPlayerModelAsCustomPlayer(CNamedClass*, CTable*) {
  // Unlike the stock version, this also sends the shell back to the editor, and does so before the
  // blueprint is copied.
  CShManager::Get()->BackwardToShellScreen(SYSID("ScrEditPlayerMenu"));
  return gSetNewCustomPlayerBlueprint(GlobalID(kLastProBlueprint));
}

int CheckToSelectProPlayer(CNamedClass*, CTable*) {
  u32 box = kChooseProBox;
  const u32 chip = gGetProCollectorChip(GlobalID(kLastPro));
  // A pro without a chip gets the same box as one whose chip is not owned.
  if (chip != 0 && ProChipOwned(chip)) {
    box = kChooseOwnedProBox;
  }
  CTable* table = nullptr;
  if (Global()->TryToGetTable(box, table)) {
    CShManager::Get()->m_cScreenMessageBox.NewMessage(*table);
  }
  return 1;
}
