// The script functions of the poker tools overlay: its texts (outs, chance of
// an out, hand rank, best possible hand, pot odds), the gate on the tools
// unlockable and the requests that open the overlays.
#include <cstdio>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/PlainName.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/PokerHUDOuts.h"
#include "Game/Code/Shell/HUDScript.h"
#include "Game/Code/Unlockables.h"
#include "Shell/Code/ShEvents.h"
#include "Shell/Code/ShObject.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

// Writes the texts of the poker tools overlay and serves its switches. Each text function formats
// into a local buffer and hands the result back under "value" in the script's own parameter table;
// a result of 0 means nothing was written. The outs and hand rank texts read figures already
// stored on the key player, while the pot odds follow the player who is to act. The remaining
// functions switch pages by an unlockable, set request flags on CGameFlow, or answer the script
// with a Yes or No event.
const u32 kUnlockableParam = 0x05342624;
const int kTextSize = 256;

u32 ID(const char* name) { return CStringToID(name); }

// Returns 1 so that a text function can end with this call and report success to the script.
int WriteValue(CTable& params, const char* text) {
  params.AddString(ID("value"), text);
  return 1;
}

// The key player of a table in focus, or null.
CPokerPlayer* KeyPlayer() {
  CPokerGame* game = gs_Poker.GetGame();
  return game != nullptr ? game->GetKeyPlayer() : nullptr;
}

// False without a game as well as for another game type. The texts therefore test the key player
// first, since a key player implies a game.
bool ToolsGame() {
  const CPokerGame* game = gs_Poker.GetGame();
  return game != nullptr && gIsPokerToolsGame(game->m_GameType);
}

// Makes the child focusable and un-greyed, or unfocusable and greyed; the
// grey-out runs only on a change.
void SetFocusable(CShObject* child, bool focusable) {
  if (child == nullptr) {
    return;
  }
  if ((child->m_bFocusable != 0) != focusable) {
    if (focusable) {
      child->UnGreyOut();
    } else {
      child->GreyOut();
    }
    // Sent only together with a change of state, so repeated calls do not flood the child with
    // messages.
    child->RecvMessage(focusable ? ShMsg().SetFocusable : ShMsg().SetUnfocusable, 0, nullptr, nullptr, false);
  }
  // Requested even when the state was already right.
  child->m_bForceUpdate = 1;
}

// The key names a parameter, and that parameter's value is the child's name. A missing parameter
// gives null, which SetFocusable ignores, so a script may name only one of the two pages.
CShObject* NamedChild(const CShObject& object, const CTable& params, const char* key) {
  u32 name = 0;
  return params.TryToGetSysID(ID(key), name) ? object.GetChildByName(name) : nullptr;
}

// The flag is passed as a pointer to member, which lets the tools and the help request share this
// code.
int SetRequest(CTable* params, u8 CGameFlow::*request) {
  if (params == nullptr) {
    return 0;
  }
  // A call without "request" raises the flag; only an explicit false clears it.
  bool wanted = true;
  params->TryToGetBoolean(ID("request"), wanted);
  CGameFlow::Get().*request = wanted ? 1 : 0;
  return 1;
}

}  // namespace

int SetChildrenObjectsFocusableState(CShObject* object, CTable* params) {
  u32 unlockable = 0;
  // An id of 0 counts as a missing parameter, and both pages then keep their state.
  if (params == nullptr || !params->TryToGetSysID(kUnlockableParam, unlockable) || unlockable == 0) {
    return 0;
  }
  const bool have = CUnlockablesManager::Get().DoesUserHaveUnlockable(unlockable, eUNLOCKABLE_POKER_TOOLS) != 0;
  // A null object still ends in 1: the result tells that the parameters were usable, not that a
  // page changed.
  if (object != nullptr) {
    SetFocusable(NamedChild(*object, *params, "ToolScreen"), have);
    SetFocusable(NamedChild(*object, *params, "HintScreen"), !have);
  }
  return 1;
}

int HUDInitOutsOverlay(CNamedClass* caller, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  // The result is ignored on purpose of order only: the outs help screen is set up even when no
  // unlockable was given.
  SetChildrenObjectsFocusableState(CShObject::CastToCShObject(caller), params);
  CPokerHUD::Get()->InitOutsHelpScreen(false);
  return 1;
}

int HUDGetOutsString(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  // This text stands when there is no key player.
  char text[kTextSize] = "Outs";
  const CPokerPlayer* key = KeyPlayer();
  if (key != nullptr && !ToolsGame()) {
    std::snprintf(text, sizeof(text), "Outs only available in Texas Hold 'em games");
  } else if (key != nullptr && key->IsInHand() && key->m_NumOuts >= 0) {
    // A negative count means there is no figure and leads to N/A below, while 0 is a real count
    // and prints as "0 Outs for" the player.
    std::snprintf(text, sizeof(text), "%d Outs for %s", key->m_NumOuts, CPlainName(key->m_Name).c_str());
  } else if (key != nullptr) {
    std::snprintf(text, sizeof(text), "Outs for %s : N/A", CPlainName(key->m_Name).c_str());
  }
  return WriteValue(*params, text);
}

int HUDGetOutsPercentString(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  char text[kTextSize] = " ";
  const CPokerPlayer* key = KeyPlayer();
  if (key != nullptr && ToolsGame()) {
    const int board = gs_Poker.GetGame()->m_NumCommunityCards;
    const int unseen = CHand::GetNumUnseenDeckCards();
    if (key->IsInHand() && key->m_NumOuts >= 0) {
      // Guards the division; with no unseen cards the text stays blank. For example, 9 outs among
      // 47 unseen cards print as "9/47 = 19.1%".
      if (unseen > 0) {
        std::snprintf(text, sizeof(text), "Chance of hitting an Out\n%d/%d = %3.1f%%  ", key->m_NumOuts, unseen,
                      100.0 * key->m_NumOuts / unseen);
      }
    } else if (board >= 5) {
      // Reached only without a usable count. With one to four board cards neither message applies
      // and the text stays a single space.
      std::snprintf(text, sizeof(text), "No cards remain to be drawn");
    } else if (board == 0) {
      std::snprintf(text, sizeof(text), "Outs only valid after the flop");
    }
  }
  return WriteValue(*params, text);
}

int HUDHandRankString(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  char text[kTextSize] = " ";
  const CPokerPlayer* key = KeyPlayer();
  if (key != nullptr && !ToolsGame()) {
    std::snprintf(text, sizeof(text), "Hand rank only available in Texas Hold 'em games");
  } else if (key != nullptr && key->IsInHand() && key->m_HandRank > 0 && key->m_MaxNumHandRanks > 0) {
    // Both the rank and the total must be above 0; otherwise the player sees N/A.
    std::snprintf(text, sizeof(text), "Your hand rank is %d out of %d possible hands", key->m_HandRank,
                  key->m_MaxNumHandRanks);
  } else if (key != nullptr) {
    std::snprintf(text, sizeof(text), "N/A");
  }
  return WriteValue(*params, text);
}

int HUDHandRankBestHandString(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  char text[kTextSize] = " ";
  CPokerPlayer* key = KeyPlayer();
  // Unlike the hand rank text, this one stays blank in other game types or without a rank.
  if (key != nullptr && ToolsGame() && key->IsInHand() && key->m_TopHandRank > 0) {
    std::snprintf(text, sizeof(text), "The best possible hand right now is %s",
                  key->GetCurrentHand()->GetHandTypeText(key->m_TopHandRank, 1));
  }
  return WriteValue(*params, text);
}

int HUDGetPotOdds(CNamedClass*, CTable* params) {
  const CPokerGame* game = gs_Poker.GetGame();
  // Pot odds exist only during betting. In other states the function returns 0 and leaves "value"
  // unwritten.
  CPokerPlayer* up = game != nullptr && game->GetState() == GS_BETTING ? game->GetWhoIsUp() : nullptr;
  if (params == nullptr || up == nullptr) {
    return 0;
  }
  const int stay = game->PlayerToStayIn(up);
  const float odds = game->FigureBettingPlayerPotOdds();
  char pot[63];
  char stayText[63];
  char text[kTextSize];
  gFormatMoneyStringShort(pot, sizeof(pot), game->GetPot(0), 1);
  // The odds are shown only when there is something to pay: odds of 3.5 with 20 to pay print as
  // "3.5 : 1", while an amount of 0 takes the free branch whatever the odds are.
  if (odds >= 0.0f && stay >= 1) {
    gFormatMoneyStringShort(stayText, sizeof(stayText), stay, 1);
    std::snprintf(text, sizeof(text), "Pot: %s   To Stay In: %s\nPot Odds for %s\n%3.1f : 1", pot, stayText,
                  CPlainName(up->m_Name).c_str(), odds);
  } else {
    std::snprintf(text, sizeof(text), "Pot: %s   To Stay In: Nothing\nPot Odds for %s\nNone - It's free to stay in",
                  pot, CPlainName(up->m_Name).c_str());
  }
  return WriteValue(*params, text);
}

int HUDHandleEventOnAllowPokerTools(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  const CLevelManager* level = CLevelManager::Get();
  // The level's flag counts only in a net game; a local game answers Yes whatever the flag holds.
  const bool refused = level->IsNetGame() && !level->m_bAllowPokerTools;
  return HandleEventOnObject(ID(refused ? "No" : "Yes"), nullptr, params);
}

int HUDRequestPokerTools(CNamedClass*, CTable* params) {
  return SetRequest(params, &CGameFlow::m_bRequestingPokerTools);
}

int HUDRequestHelp(CNamedClass*, CTable* params) { return SetRequest(params, &CGameFlow::m_bRequestingHelp); }

int HUDSetChildrenObjectsFocusableState(CNamedClass* caller, CTable* params) {
  CShObject* object = CShObject::CastToCShObject(caller);
  // A missing object is an error here, whereas HUDInitOutsOverlay lets it pass and goes on.
  if (object == nullptr || params == nullptr) {
    SysMessage("HUDSetChildrenObjectsFocusableState - ERROR! No caller or no parameters\n");
    return 0;
  }
  return SetChildrenObjectsFocusableState(object, params);
}
