// The options menus' set-up and the extra items: the featured professional, a fresh shuffle,
// and the developer's memory reports and table cheats.
#include <initializer_list>

#include "Game/Code/AI/Deck.h"
#include "Game/Code/AI/PlayerDecision.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/Unlockables.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObject.h"
#include "Shell/Code/ShSound.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

const u32 kCareerEventsSettings = 0xBFA8BF7F;

u32 ID(const char* name) { return CStringToID(name); }

int ScrInitSfxOptions(CNamedClass*, CTable*) {
  CShObject* soundtracks = CShManager::GetShObject(ID("CustomSoundtracks"), false);
  SysAssert(soundtracks != nullptr, "ScrInitSfxOptions - no CustomSoundtracks object!\n");
  soundtracks->RecvMessage(ShMsg().Hide, 0, nullptr, nullptr, false);
  soundtracks->RecvMessage(ShMsg().SetUnfocusable, 0, nullptr, nullptr, false);
  return 1;
}

// The options that only a new game can change.
int InitInGameOptionsMenu(CNamedClass*, CTable*) {
  const u32 menu = ID("GameOptionsMenu");
  for (u32 item : {ID("MaxRaisesOption"), ID("NumNPCsOption"), 0x66F4B513u, 0x33E33CE8u}) {
    gHighlightMenuOption(false, item, menu);
  }
  return 1;
}

// Steps through the professionals of ThePros, wrapping, and names the new one in the option.
int SetFeaturedPro(CNamedClass*, CTable* params) {
  CTable* global = CTable::s_pGlobalTable;
  CTable* events = nullptr;
  CTable* pros = nullptr;
  CTable* settings = nullptr;
  if (params == nullptr || GetGameOptionsTable() == nullptr || !global->TryToGetTable(ID("CareerEvents"), events) ||
      !global->TryToGetTable(ID("ThePros"), pros) || pros->m_iNumItems == 0 ||
      !events->TryToGetTable(kCareerEventsSettings, settings)) {
    return 0;
  }
  const u32 featured = settings->GetSysID(ID("FeaturedPro"), false);
  int index = -1;
  for (int i = 0; i < pros->m_iNumItems && index < 0; ++i) {
    u32 pro = 0;
    if (pros->TryToGetSysIDByIndex(i, pro) && pro == featured) {
      index = i;
    }
  }
  if (index < 0) {
    return 0;
  }
  int offset = 0;
  params->TryToGetInteger(ID("offset"), offset);
  index += offset;
  if (index < 0) {
    index = pros->m_iNumItems - 1;
  } else if (index >= pros->m_iNumItems) {
    index = 0;
  }
  u32 pro = 0;
  pros->TryToGetSysIDByIndex(index, pro);
  settings->AddSysID(ID("FeaturedPro"), pro);
  u32 option = 0;
  if (params->TryToGetSysID(ID("option"), option)) {
    const char* name = nullptr;
    const CTable* item = gFindUnlockableByID(pro);
    if (item == nullptr || !item->TryToGetString(ID("DisplayName"), name)) {
      name = "unknown";
    }
    GetGameOptionsTable()->AddString(option, name);
  }
  return 1;
}

int SetRandomizeCards(CNamedClass*, CTable*) {
  ShuffleRandom.GetRandom(101);
  PlayShellSound("MenuMove");
  return 1;
}

// The memory reports themselves are not part of this game.
int DebugMemoryReport(CNamedClass*, CTable*) {
  PlayShellSound("MenuMove");
  return 1;
}

// The focused table's key player, holding exactly two cards, in a game of this console
// alone run by a developer's kit: a cheat may not change a shared game.
CPokerPlayer* CheatPlayer(CPokerGame*& game) {
  game = gs_Poker.GetNumGames() > 0 ? gs_Poker.GetGame() : nullptr;
  if (!g_cEngineConfig.m_bGotExtraMemory || game == nullptr || game->m_netMode != SESSION_LOCAL ||
      CGameFlow::Get().IsNetGame()) {
    return nullptr;
  }
  CPokerPlayer* player = gs_Poker.GetKeyPlayer();
  CHand* hand = player != nullptr ? player->GetCurrentHand() : nullptr;
  return hand != nullptr && hand->m_CardCount == 2 && game->GetDeck() != nullptr ? player : nullptr;
}

// The key player's two cards become the deck's 13th and 26th in unshuffled order.
int Cheat(bool allInToTheLeft) {
  CPokerGame* game = nullptr;
  CPokerPlayer* player = CheatPlayer(game);
  if (player == nullptr) {
    PlayShellSound("MenuError");
    return 0;
  }
  const CDeck* deck = game->GetDeck();
  player->GetCurrentHand()->ReplaceCard(&deck->m_pOrderedDeckCards[12], 0);
  player->GetCurrentHand()->ReplaceCard(&deck->m_pOrderedDeckCards[25], 1);
  if (allInToTheLeft) {
    for (int seat = 0; seat < CPokerGame::kMaxSeats; ++seat) {
      if (game->GetPlayer(seat) == player) {
        CPokerPlayer* left = game->PlayerToLeft(seat);
        if (left != nullptr) {
          left->m_DebugDecision = PD_ALLIN;
        }
        break;
      }
    }
  }
  PlayShellSound("MenuMove");
  return 1;
}

int DebugInGameCheat1(CNamedClass*, CTable*) { return Cheat(false); }
int DebugInGameCheat2(CNamedClass*, CTable*) { return Cheat(true); }

CScriptFuncEntry s_aOptionMenuFunctions[] = {
    {"ScrInitSfxOptions", ScrInitSfxOptions},
    {"InitInGameOptionsMenu", InitInGameOptionsMenu},
    {"SetFeaturedPro", SetFeaturedPro},
    {"SetRandomizeCards", SetRandomizeCards},
    {"DebugDumpMemHeaps", DebugMemoryReport},
    {"DebugDumpMemFrags", DebugMemoryReport},
    {"DebugInGameCheat1", DebugInGameCheat1},
    {"DebugInGameCheat2", DebugInGameCheat2},
    {nullptr, nullptr},
};
CScriptFuncTable s_cOptionMenuFunctions(s_aOptionMenuFunctions);

}  // namespace
