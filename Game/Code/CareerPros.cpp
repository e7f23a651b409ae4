// What the career reads of the professionals' profiles ("character_profiles").
#include "Game/Code/CareerManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {

const u32 kProfiles = 0x2CCE935E;
// The id that stands for the user's own player; gGetPlayerName answers it without a profile.
const u32 kRookie = 0xE5F7E890;

}  // namespace

CTable* gGetPlayerInfoTable(u32 proId) {
  const CTable* profiles = CTable::s_pGlobalTable->GetTable(kProfiles, false);
  // Null covers three cases alike: no profiles loaded, an id of 0, and an id without a profile.
  return profiles != nullptr && proId != 0 ? profiles->GetTable(proId, false) : nullptr;
}

u32 gGetProCollectorChip(u32 proId) { return gGetProPlayerUnlockableObject(proId, CStringToID("ChipPrize")); }

u32 gGetProPlayerUnlockableObject(u32 proId, u32 key) {
  const CTable* profile = gGetPlayerInfoTable(proId);
  // Stays 0 when the profile or the key is missing, so callers cannot tell the two apart.
  u32 id = 0;
  if (profile != nullptr) {
    profile->TryToGetSysID(key, id);
  }
  return id;
}

bool gGetProPlayerCutScene(u32 proId, u32& out) {
  const CTable* profile = gGetPlayerInfoTable(proId);
  // With no profile, out keeps the value the caller gave it.
  if (profile == nullptr) {
    SysMessage("\ngGetProPlayerCutScene() ..... Pro Player(%s) Blueprint does not exist!\n\n", GetStringFromSysID(proId));
    return false;
  }
  return profile->TryToGetSysID(CStringToID("ProTipCutScenePell"), out);
}

const char* gGetPlayerName(u32 id) {
  // Tested before the lookup, because this name comes from the career manager and not from a
  // profile.
  if (id == kRookie) {
    return CCareerManager::Get()->GetUserCareerName();
  }
  const CTable* profile = gGetPlayerInfoTable(id);
  if (profile == nullptr) {
    return "";
  }
  const char* name = nullptr;
  // The display name is preferred; when it is missing, a message is logged and the plain name is
  // tried. The result here is an empty string if both are missing, not null.
  if (!profile->TryToGetString(CStringToID("displayName"), name)) {
    SysMessage(" -- WARNING - Can't find PLAYER_NAME_STRING_ID for Player %s ----\n", GetStringFromSysID(id));
    profile->TryToGetString(CStringToID("name"), name);
  }
  return name != nullptr ? name : "";
}

bool gAddNewPlayer(u32 id) {
  CTable* used = CTable::s_pGlobalTable->GetTable(CStringToID("StockPlayersUsed"), false);
  // False means either that the id is already listed or that there is no list to add it to; true
  // means that this call added it.
  if (used == nullptr || used->ContainsSysID(id)) {
    return false;
  }
  used->AddSysIDToTail(id);
  return true;
}
