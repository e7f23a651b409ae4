// What the seated players' blueprints ask of the scene, in the global table for the level
// loader: per player (in the lists of its sex and professional status) its heap set, scene
// object, model file, custom-player model, meshes and texture swaps, and the master list of
// every mesh any seated player needs.
#include <cstdio>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/CharacterBlueprints.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
const u32 kBlueprintArray = 0xAD96255F;
const u32 kMasterMeshList = 0xE1AA9E4C;
const u32 kMeshLists[4] = {0x0FE5D930, 0x05739839, 0xA788CB81, 0x5857B831};
const char* const kModelFiles[4] = {"Players/Custom_Player.vqd", "Players/Custom_Player_F.vqd",
                                    "Players/Custom_Player_Pros.vqd", "Players/Custom_Player_Pros_F.vqd"};
const u32 kTextureSwapLists[4] = {0xEF2A32B6, 0x10F54106, 0x6041CB0F, 0xB761D090};
const u32 kEntrySwapsKey = 0xEAF6D496;
const u32 kAllocDescSetKey = 0xD202D8F8;
const u32 kModelIdKey = 0xC5BE93F8;

CTable& Global() { return *CTable::s_pGlobalTable; }

// 0 male, 1 female, 2 male professional, 3 female professional.
int Kind(const CTable& blueprint) {
  u32 pro = 0, gender = 0;
  blueprint.TryToGetSysID(SYSID("IsPro"), pro);
  blueprint.TryToGetSysID(SYSID("Gender"), gender);
  return (pro == SYSID("Yes") ? 2 : 0) + (gender == SYSID("Female") ? 1 : 0);
}

// The player's entry table in list, named "Player<seat>".
CTable* AddEntry(u32 list, int seat, const CPokerPlayer& player, const CTable& blueprint, int kind) {
  char name[32];
  std::snprintf(name, sizeof(name), "Player%d", seat);
  CTable* entry = Global().GetTable(list, true)->AddTable(CStringToID(name));
  std::snprintf(name, sizeof(name), "PlayerAllocDescSet%d", seat);
  entry->AddSysID(kAllocDescSetKey, CStringToID(name));
  entry->AddSysID(SYSID("modelName"), gGetPlayerID(player.m_SessionPlayerIndex));
  entry->AddString(SYSID("fileName"), kModelFiles[kind]);
  entry->AddSysID(kModelIdKey, gGetBaseBodyID(&blueprint));
  return entry;
}

// Each seated player of the focused table with its blueprint.
template <class Visit>
void ForEachSeatedPlayer(unsigned long table, Visit visit) {
  CTable* blueprints = Global().GetTable(kBlueprintArray, false);
  const CPokerGame* game = gs_Poker.GetGame(static_cast<int>(table));
  // Without the customisation options no blueprint names meshes or swaps.
  if (blueprints == nullptr || game == nullptr || Global().GetTable(SYSID("CustomPlayerOptions"), false) == nullptr) {
    return;
  }
  for (int seat = 0; seat < CGameFlow::kMaxSeats; ++seat) {
    const CPokerPlayer* player = game->GetPlayer(seat);
    CTable* blueprint = player != nullptr ? blueprints->GetTableByIndex(player->m_SessionPlayerIndex, false) : nullptr;
    if (blueprint != nullptr) {
      visit(seat, *player, *blueprint);
    }
  }
}

// The blueprint's list as the blueprint helper builds it, into a list emptied first.
template <class Build>
const CTable& BlueprintList(u32 list, CTable& blueprint, Build build) {
  Global().AddTable(list);
  build(&blueprint);
  return *Global().GetTable(list, true);
}
}  // namespace

void CGameFlow::CreateMasterMeshList() {
  CTable* master = Global().AddTable(kMasterMeshList);
  for (u32 list : kMeshLists) {
    Global().AddTable(list);
  }
  ForEachSeatedPlayer(m_NodeManager.m_uFocusedTable, [master](int seat, const CPokerPlayer& player, CTable& blueprint) {
    const int kind = Kind(blueprint);
    CTable* entry = AddEntry(kMeshLists[kind], seat, player, blueprint, kind);
    const CTable& meshes = BlueprintList(kBlueprintMeshList, blueprint, gCreateMeshListFromBlueprint);
    for (int i = 0; i < meshes.m_iNumItems; ++i) {
      const u32 mesh = meshes.GetItemByIndex(i)->GetName();
      entry->AddInteger(mesh, 0);
      master->AddInteger(mesh, 0);
    }
  });
}

void CGameFlow::CreateTextureLists() {
  for (u32 list : kTextureSwapLists) {
    Global().AddTable(list);
  }
  ForEachSeatedPlayer(m_NodeManager.m_uFocusedTable, [](int seat, const CPokerPlayer& player, CTable& blueprint) {
    const int kind = Kind(blueprint);
    CTable* swaps = AddEntry(kTextureSwapLists[kind], seat, player, blueprint, kind)->AddTable(kEntrySwapsKey);
    swaps->CopyTable(BlueprintList(kBlueprintTextureSwapList, blueprint, gCreateTextureSwapListFromBlueprint));
  });
}
