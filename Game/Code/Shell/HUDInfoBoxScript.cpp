// The HUD's seat-box script functions: the texts of one seat's player (name,
// money, bet box, status, last action), the pot, the dealer and blind button,
// and the seat boxes built from a template.
#include <cstdio>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PlainName.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/Shell/HUDProviders.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjSprite.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

// Fills the seat boxes of the HUD. ScrHUDMakePlayerMenu builds a table with one box per seat from
// a template, stores the seat number and the names of the provider functions in its parts, and has
// the shell create objects from it. The providers then take the parameter table, find the player
// through its SeatNum, read the live game state and write a "value" text or an "Element" sprite
// back into the same table. They return 1 when something was written and 0 when there is nothing
// to show.
u32 ID(const char* name) { return CStringToID(name); }

// Parameter key, already in id form, under which ScrHUDMakePlayerMenu expects the id of the
// template table. Without it no boxes are built.
const u32 kTemplateKey = 0x178A2755;
const u32 kNoBlindButtons = 0xD48FFFC2;
// Card slots take the template children 4 to 10. In the Menu style the texts follow directly at
// 11, so a larger count would run the card loop into the name, money and button parts.
const int kNumCardSlots = 7;

// Returns 1 so that a provider can end with this call and report that it has a text.
int WriteValue(CTable* params, const char* text) {
  params->AddString(ID("value"), text);
  return 1;
}

int WriteMoney(CTable* params, int amount) {
  char text[256];
  gFormatMoneyStringShort(text, sizeof(text), amount, 1);
  return WriteValue(params, text);
}

// Where a seat box's parts sit in the template, by style.
struct SMenuStyle {
  u32 style;
  // Child indexes in the template array, not ids: reordering a template's children means changing
  // the numbers in ScrHUDMakePlayerMenu as well.
  int name, money, button, action;
  // Position of the slot at child 4; each later slot lies 34 units further along the first axis.
  CVec3f firstCard;
};

// Names the seat in a made part's parameters: Player, and SeatNum, where the
// providers look for it.
void NameSeat(CTable& params, int seat) {
  params.AddInteger(ID("Player"), seat);
  params.AddInteger(ID("SeatNum"), seat);
}

// The seat's ShowStringParams and the provider on the template child at index.
void BindString(CTable& children, int index, const char* function, int seat) {
  // The lookup may come back null, and a template without this part is accepted: the string is
  // just not bound.
  CTable* child = children.GetTableByIndex(index, false);
  if (child == nullptr) {
    return;
  }
  // The provider is stored as the id of its name, not as a function pointer, so the name has to
  // match a row of the HUD's script table.
  child->AddSysID(ID("ShowString"), ID(function));
  NameSeat(*child->AddTable(ID("ShowStringParams")), seat);
}

}  // namespace

int ScrHUDMakePlayerMenu(CNamedClass* caller, CTable* params) {
  u32 templateName = 0;
  if (params == nullptr || !params->TryToGetSysID(kTemplateKey, templateName)) {
    return 0;
  }
  CTable* layout = nullptr;
  if (!CTable::s_pGlobalTable->TryToGetTable(templateName, layout)) {
    return 0;
  }
  // The parts are reached by index below, which needs an array.
  SysAssert(layout->IsArray(), "Template %s isn't an array!\n", GetStringFromSysID(templateName));
  // Menu is preset and stands when the parameters name no style.
  u32 style = ID("Menu");
  params->TryToGetSysID(ID("Style"), style);
  CTable* align = nullptr;
  params->TryToGetTable(ID("ItemAlign"), align);
  CVec3f size;
  params->TryToGetVec3f(ID("ItemSize"), size);
  const CPokerGame* game = gs_Poker.GetGame();
  // Without a game two dealt rounds are assumed. The count matters only for the Overhead style,
  // where it shifts the first card.
  const int rounds = game != nullptr ? game->GetPlayerCardRoundsDealt() : 2;

  SMenuStyle layoutOf;
  if (style == ID("Menu")) {
    layoutOf = {style, 11, 12, 13, 14, CVec3f(100.0f, 0.0f, 0.0f)};
  } else if (style == ID("Overhead")) {
    // The row of cards starts further left the more rounds are dealt: 2 rounds give -32, so the
    // cards lie at -32 and 2; 5 rounds give -80.
    layoutOf = {style, 2, 3, 0, 11, CVec3f(-16.0f * static_cast<f32>(rounds), 30.0f, 0.0f)};
  } else {
    // An unknown style ends here, before the global table gets its temporary entry, so there is
    // nothing to clean up.
    SysError("Unsupported Menu Type %s\n", GetStringFromSysID(style));
    return 0;
  }

  // The description of the boxes lives in the global table under a unique name only while this
  // function runs; it is deleted below by that name.
  CTable* boxes = CTable::s_pGlobalTable->AddUniqueTable();
  CTable* array = boxes->AddTable(ID("Boxes"));
  // Boxes are made for all seats without asking who sits there. An empty seat is left to the
  // providers, which return 0 when they find no player.
  for (int seat = 0; seat < CPokerHUD::kNumSeats; ++seat) {
    CTable* box = array->AddTableToTail();
    box->AddSysID(ID("Type"), ID("CShObjContainer"));
    box->AddVec3f(ID("size"), size);
    CTable* boxAlign = box->AddTable(ID("Align"));
    if (align != nullptr) {
      boxAlign->CopyTable(*align);
    } else {
      boxAlign->AddSysIDToTail(ID("left"));
      boxAlign->AddSysIDToTail(ID("top"));
    }
    CTable* children = box->AddTable(ID("Children"));
    // The template has to be copied in before the seat's data is added, because the parts are then
    // found by their index among these children.
    children->CopyTable(*layout);
    CVec3f position = layoutOf.firstCard;
    for (int slot = 4; slot < 4 + kNumCardSlots; ++slot) {
      if (CTable* card = children->GetTableByIndex(slot, false)) {
        NameSeat(*card, seat);
        card->AddVec3f(ID("position"), position);
      }
      // The position moves on even when the slot holds no card, so a gap in the template doesn't
      // shift the later cards. In the Menu style slot 4 is at 100, slot 5 at 134 and slot 10 at
      // 304.
      position.mAxis[0] += 34.0f;
    }
    BindString(*children, layoutOf.name, "HUDGetPlayerName", seat);
    BindString(*children, layoutOf.money, "HUDGetPlayerMoney", seat);
    BindString(*children, layoutOf.action, "HUDGetPlayerActionText", seat);
    if (CTable* button = children->GetTableByIndex(layoutOf.button, false)) {
      button->AddSysID(ID("ShowSprite"), ID("HUDGetButtonIfDealer"));
      NameSeat(*button, seat);
      button->AddBoolean(ID("SmallButton"), true);
    }
  }
  CShManager::Get()->CreateLayoutFromArray(*array, CShObject::CastToCShObject(caller), true);
  // Only after the shell has created the layout: array lies inside this table and goes with it.
  CTable::s_pGlobalTable->Delete(boxes->GetName());
  return 1;
}

int HUDGetPlayerName(CNamedClass*, CTable* params) {
  const CPokerPlayer* player = gGetPlayerFromSeatNumInParams(params);
  // The plain name is a temporary that lives to the end of this statement, long enough for
  // WriteValue to read its text. A found player also proves that params isn't null.
  return player != nullptr ? WriteValue(params, CPlainName(player->m_Name).c_str()) : 0;
}

int HUDGetPlayerMoney(CNamedClass*, CTable* params) {
  const CPokerPlayer* player = gGetPlayerFromSeatNumInParams(params);
  return player != nullptr ? WriteMoney(params, player->GetDisplayedCash()) : 0;
}

int HUDGetPotValue(CNamedClass*, CTable* params) {
  const CPokerGame* game = gs_Poker.GetGame();
  // The pot belongs to no seat, so params is tested here instead of through the player lookup.
  return params != nullptr && game != nullptr ? WriteMoney(params, game->GetDisplayedPot(0)) : 0;
}

int HUDGetCashInRound(CNamedClass*, CTable* params) {
  const CPokerPlayer* player = gGetPlayerFromSeatNumInParams(params);
  const CPokerGame* game = gs_Poker.GetGame();
  if (player == nullptr) {
    return 0;
  }
  const bool guts = gHUDIsGutsGame(game->m_GameType);
  // Fold, check and pass take precedence over money: a player who bet and then folded shows FOLD,
  // not his amount.
  switch (player->GetLastBetDecision()) {
    case PD_FOLD:
      return WriteValue(params, player->m_bIsSittingOut ? "SITTING OUT" : "FOLD");
    case PD_CHECK:
      return WriteValue(params, guts ? "IN" : "CHECK");
    case PD_CANT_OPEN:
      return WriteValue(params, "PASS");
    default:
      break;
  }
  const int inRound = player->m_CashInCurrentRound;
  if (inRound <= 0) {
    return 0;
  }
  const ePlayerDecision last = player->m_LastDecision;
  // Players with a blind are left out, so that theirs can be shown as an amount below.
  if (last == PD_ANTED && !player->m_bIsBigBlind && !player->m_bIsSmallBlind) {
    return WriteValue(params, guts ? " " : game->m_ProgressiveHandCount > 0 ? "RE-ANTE" : "ANTE");
  }
  // A blind that also paid an ante in the first betting round shows the two apart. With an ante of
  // 5 and 15 in the round the text is "ANTE + " and the formatted 10. If the ante is the whole
  // amount, the plain figure is shown.
  if ((last == PD_SMALLBLIND || last == PD_BIGBLIND) && game->m_BettingRound == 0 && game->m_Ante > 0 &&
      game->m_Ante < inRound) {
    char money[24];
    gFormatMoneyStringShort(money, sizeof(money), inRound - game->m_Ante, 1);
    char text[31];
    // The sizes fit exactly: 7 characters of "ANTE + ", up to 23 of money and the terminator make
    // 31.
    std::snprintf(text, sizeof(text), "ANTE + %s", money);
    return WriteValue(params, text);
  }
  char text[63];
  gFormatMoneyStringShort(text, sizeof(text), inRound, 1);
  return WriteValue(params, text);
}

// The blinds are tested before the button, so a player who has both the small blind and the button
// counts as small blind. HUDGetButtonIfDealer therefore looks at m_bHasButton again when blind
// buttons are switched off.
eHUDButton gHUDButtonOf(const CPokerPlayer& player) {
  const CPokerGame* game = gs_Poker.GetGame();
  if (game == nullptr || !gHUDIsBlindButtonGame(game->m_GameType)) {
    return HUD_BUTTON_NONE;
  }
  if (player.m_bIsBigBlind) {
    return HUD_BUTTON_BIG_BLIND;
  }
  if (player.m_bIsSmallBlind) {
    return HUD_BUTTON_SMALL_BLIND;
  }
  return player.m_bHasButton ? HUD_BUTTON_DEALER : HUD_BUTTON_NONE;
}

int HUDGetButtonIfDealer(CNamedClass*, CTable* params) {
  const CPokerPlayer* player = gGetPlayerFromSeatNumInParams(params);
  if (player == nullptr) {
    return 0;
  }
  bool noBlinds = false;
  params->TryToGetBoolean(kNoBlindButtons, noBlinds);
  const eHUDButton button = gHUDButtonOf(*player);
  u32 sprite = 0;
  // With blind buttons switched off, a blind shows the dealer sprite if he also has the button,
  // and otherwise nothing. With them on, the blind's own sprite wins.
  if (button == HUD_BUTTON_DEALER || (noBlinds && button != HUD_BUTTON_NONE)) {
    sprite = player->m_bHasButton ? kHUDDealerButton : 0;
  } else if (button != HUD_BUTTON_NONE) {
    // The button is 1 or 2 here, the big or the small blind, and serves directly as index into the
    // four sprites.
    sprite = kHUDBlindButtons[button];
  }
  if (sprite == 0) {
    return 0;
  }
  params->AddSysID(ID("Element"), sprite);
  return 1;
}

int HUDGetPlayerStatusText(CNamedClass*, CTable* params) {
  const CPokerPlayer* player = gGetPlayerFromSeatNumInParams(params);
  if (player == nullptr) {
    return 0;
  }
  // Folded is tested first, so a player who is both folded and out reads FOLD.
  if (player->m_bIsFolded) {
    return WriteValue(params, "FOLD");
  }
  // Compares by the order of the enum: states up to and including OS_ABOUT_TO_GO_OUT give no text,
  // later ones give OUT. A new state has to be placed with that in mind.
  return player->m_IsOut > OS_ABOUT_TO_GO_OUT ? WriteValue(params, "OUT") : 0;
}

int HUDGetPlayerActionText(CNamedClass*, CTable* params) {
  const CPokerPlayer* player = gGetPlayerFromSeatNumInParams(params);
  if (player == nullptr) {
    return 0;
  }
  char text[64];
  player->GetLastDecisionStringShort(text);
  return WriteValue(params, text);
}

int HUDUpdatePlayerVoiceIcon(CNamedClass* caller, CTable*) {
  CShObject* object = CShObject::CastToCShObject(caller);
  SysAssert(object != nullptr && object->GetType() == ID("CShObjSprite"),
            "HUDUpdatePlayerVoiceIcon - the caller is no sprite!\n");
  int seat = -1;
  SysAssert(object->m_cTags.TryToGetInteger(ID("Seat"), seat),
            "HUDUpdatePlayerVoiceIcon - Tag 'Seat' not found on object!\n");
  int status = 0;
  object->m_cTags.TryToGetInteger(ID("Status"), status);
  return 1;
}
