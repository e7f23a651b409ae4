// Card pictures, the composite-object ids of the scene's characters and the custom-player
// tables.
#include <cstdio>

#include "Game/Code/Globals.h"
#include "Game/Code/Shell/GameOptions.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

u32 gs_idCards[NUM_CARD_IMAGES];
u32 gs_idCardsMedium[NUM_CARD_IMAGES];
u32 gs_idCardsMedium4Color[NUM_CARD_IMAGES];
u32 gs_idCardsSmall[NUM_CARD_IMAGES];
u32 gs_idCardsSmall4Color[NUM_CARD_IMAGES];
u32 gs_PlayerIDs[NUM_PLAYER_SLOTS];
u32 gs_PlayerHeadIDs[NUM_PLAYER_SLOTS];
u32 gs_DealerIDs[NUM_DEALERS];
u32 gs_DealerHeadIDs[NUM_DEALERS];

namespace {

const u32 kLargeBack = 0x7E023C6A;
const u32 kMediumBack = 0x7E6E93F8;
const u32 kMediumBack4Color = 0x92ACE008;
const u32 kSmallBack = 0x545A3687;
const u32 kSmallBack4Color = 0x523CB800;
const u32 kHostsObject = 0x3744E8B8;
// The first three player slots' ids the scene data already uses.
const u32 kFirstPlayerIDs[] = {0xD76CB497, 0x4E65E52D, 0x3962D5BB};

u32 FormatID(const char* format, int a) {
  char name[48];
  std::snprintf(name, sizeof name, format, a);
  return CStringToID(name);
}

// The pictures "<prefix><face><suit>": the sheet images ("CardMed_TH") and the card textures
// of "CardTextureList" ("Card_Th"); both jokers share the given picture and a low ace shows its
// high ace.
void FillCardTable(u32* table, const char* prefix, u32 joker) {
  const char kFaces[] = "23456789TJQKA";
  const char kSuits[] = "CDHS";
  for (int suit = 0; suit < 4; ++suit) {
    for (int face = 0; face < 13; ++face) {
      char name[32];
      std::snprintf(name, sizeof name, "%s%c%c", prefix, kFaces[face], kSuits[suit]);
      table[13 * suit + face] = CStringToID(name);
    }
    table[CCard::CI_AC_LOW + suit] = table[CCard::CI_AC + 13 * suit];
  }
  table[CCard::CI_JOKER1] = table[CCard::CI_JOKER2] = joker;
}

struct SSceneTables {
  SSceneTables() {
    FillCardTable(gs_idCards, "Card_", kLargeBack);
    FillCardTable(gs_idCardsMedium, "CardMed_", SYSID("CardMed_Joker"));
    FillCardTable(gs_idCardsMedium4Color, "CardMed4_", SYSID("CardMed4_Joker"));
    FillCardTable(gs_idCardsSmall, "CardSmall_", kSmallBack);
    FillCardTable(gs_idCardsSmall4Color, "CardSmall4_", kSmallBack4Color);
    for (int i = 0; i < NUM_PLAYER_SLOTS; ++i) {
      gs_PlayerIDs[i] = i < 3 ? kFirstPlayerIDs[i] : FormatID("Player_%d", i);
      gs_PlayerHeadIDs[i] = FormatID("Player_%d_Head", i);
    }
    for (int i = 0; i < NUM_DEALERS; ++i) {
      gs_DealerIDs[i] = FormatID("Dealer_%d", i + 1);
      gs_DealerHeadIDs[i] = FormatID("Dealer_%d_Head", i + 1);
    }
  }
};
const SSceneTables s_cSceneTables;

bool FourColorShown() { return g_bUse4ColorCards && gIsDemoMode() == 0; }


}  // namespace

u32 gCardToImageID(CCard::eCardIndex index, eCardImageSize size) {
  SysAssert(index >= 0 && index < NUM_CARD_IMAGES, "gCardToImageID - card index %d out of range.\n",
            static_cast<int>(index));
  switch (size) {
    case MEDIUM_CARD:
      return (FourColorShown() ? gs_idCardsMedium4Color : gs_idCardsMedium)[index];
    case SMALL_CARD:
      return (FourColorShown() ? gs_idCardsSmall4Color : gs_idCardsSmall)[index];
    default:
      return gs_idCards[index];
  }
}

u32 gCardToImageID(const CCard* card, eCardImageSize size) {
  return card == nullptr ? gCardBackImageID(size) : gCardToImageID(card->m_Index, size);
}

u32 gCardBackImageID(eCardImageSize size) {
  switch (size) {
    case MEDIUM_CARD:
      return gIsDemoMode() == 0 && g_bUse4ColorCards ? kMediumBack4Color : kMediumBack;
    case SMALL_CARD:
      return gIsDemoMode() == 0 && g_bUse4ColorCards ? kSmallBack4Color : kSmallBack;
    default:
      return kLargeBack;
  }
}

int gGetIndexByPlayerID(u32 id) {
  for (int i = 0; i < 9; ++i) {
    if (gs_PlayerIDs[i] == id) {
      return i;
    }
  }
  SysError("gGetIndexByPlayerID - %s is not a seated player.\n", GetStringFromSysID(id));
  return -1;
}

u32 gGetPlayerID(int i) {
  SysAssert(i >= 0 && i < NUM_PLAYER_SLOTS, "iPlayerIndex out of range.\n");
  return gs_PlayerIDs[i];
}

u32 gGetPlayerHeadID(int i) {
  SysAssert(i >= 0 && i < NUM_PLAYER_SLOTS, "iPlayerIndex out of range.\n");
  return gs_PlayerHeadIDs[i];
}

u32 gGetNonPlayerID(int i) { return FormatID("NonPlayer_%d", i); }
u32 gGetNonPlayerHeadID(int i) { return FormatID("NonPlayer_%d_Head", i); }
u32 gGetDealerID(int i) { return gs_DealerIDs[i]; }
u32 gGetDealerHeadID(int i) { return gs_DealerHeadIDs[i]; }
u32 gGetHostsObjectID() { return kHostsObject; }

CTable* gGetCustomizeOptionsFromBlueprint(CTable* blueprint) {
  if (blueprint == nullptr) {
    SysMessage("gGetCustomizeOptionsFromBlueprint - no blueprint given.\n");
  }
  // Looked up on every call, as the blueprint below: a kept pointer would outlive a table that
  // loading data replaces.
  CTable* options = nullptr;
  CTable::s_pGlobalTable->TryToGetTable(SYSID("CustomPlayerOptions"), options);
  SysAssert(options != nullptr, "gpCustomPlayerOptions == NULL in gGetCustomizeOptionFromBlueprint\n");
  return options;
}

// Looked up on every call: loading save data replaces (and frees) the table, so a kept
// pointer could not even be asked for its name.
CTable* gGetCustomPlayerBlueprint() {
  CTable* blueprint = nullptr;
  CTable::s_pGlobalTable->TryToGetTable(SYSID("CustomPlayerBlueprint"), blueprint);
  return blueprint;
}
