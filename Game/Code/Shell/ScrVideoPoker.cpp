// The video-poker screen: the machine menu, a visit to the machine, the per-frame update
// with the help overlay and the turning cards, the buttons and the screen's texts; and the
// screen's table of script functions.
#include "Game/Code/Shell/ScrVideoPoker.h"

#include "Game/Code/AI/VideoPoker.h"
#include "Game/Code/CareerScript.h"
#include "Game/Code/CollectorChipDisplay.h"
#include "Game/Code/Globals.h"
#include "Game/Code/Shell/HUDScript.h"
#include "Game/Code/Shell/VideoPokerScreens.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjControl.h"
#include "Shell/Code/ShObjSprite.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysID.h"
#include "System/IO/Pad.h"
#include "Table/Table.h"

namespace {

// Connects the video-poker layout to the one machine, gs_VideoPoker. VPInitScreen starts it with
// the visit's credits and bets, VPProcScreen advances it, and the buttons leave marks such as
// m_NeedNewCards and the hold modes for it to act on. In return the machine sets m_DealingMode,
// which VPProcScreen consumes to have gFlipVideoPokerCards turn the cards. The text and sprite
// functions read the machine's state whenever a script asks, and BuildVideoPokerMenu fills the
// menu of games beforehand.
const u32 kScreenControl = 0xBA69537B;
const u32 kAdjustBetSprite = 0x503259A5;
const int kHandCards = 5;

u32 ID(const char* name) { return CStringToID(name); }
CTable& Global() { return *CTable::s_pGlobalTable; }
CVideoPoker& Machine() { return gs_VideoPoker; }

// Remembers what the overlay last did, so its sound, morph and focus change run once per press or
// release and not on every frame.
bool s_bHelpShown = false;

// The bet is open between hands, not while one is being played. The bet buttons, the arrows and
// the "Adjust Bet" prompt all ask here, so they stay in step.
bool BetMayChange() {
  const CVideoPoker::eVPStates state = Machine().m_State;
  return state == CVideoPoker::VP_INIT || state == CVideoPoker::VP_INIT_NEW_HAND || state == CVideoPoker::VP_RESULT;
}

// The card items of "CardMenu"; null past the menu's items.
CShObject* CardItem(int i) {
  CShObject* menu = CShManager::GetShObject(ID("CardMenu"), false);
  return menu != nullptr ? menu->GetChildByIndex(i) : nullptr;
}

CShObjSprite* CardSprite(int i) {
  CShObject* item = CardItem(i);
  // The layout must keep the sprite as the second child of its card item. Anything else there
  // yields null, and the callers skip that card.
  CShObject* sprite = item != nullptr ? item->GetChildByIndex(1) : nullptr;
  return sprite != nullptr && sprite->GetType() == ID("CShObjSprite") ? static_cast<CShObjSprite*>(sprite) : nullptr;
}

void RunMorph(const char* objectName, const char* morphName) {
  CShObject* object = CShManager::GetShObject(ID(objectName), false);
  CTable* morph = nullptr;
  if (object != nullptr && Global().TryToGetTable(ID(morphName), morph)) {
    object->DoMorph(morph, MIS_INTERPOLATE);
  }
}

void FocusMenu(u32 menu) {
  if (CShObject* control = CShManager::GetShObject(kScreenControl, false)) {
    // The menu's id travels as the int argument of the message. The help overlay sends 0 when it
    // opens and the id of "CardMenu" when it closes.
    control->RecvMessage(CShObjControl::kFocusChangeMessage, static_cast<int>(menu), nullptr, nullptr, false);
  }
}

void UpdateHelpOverlay() {
  const CPad* pad = gGetDefaultControlPad();
  // A chip display counts as letting go of the button, so it also closes an overlay that is
  // already up.
  const bool held = pad != nullptr && (pad->m_iHeldNowMapped & PadBit(PAD_R)) != 0 && !gIsDisplayingCollectorChips();
  if (held && !s_bHelpShown) {
    s_bHelpShown = true;
    PlayShellSound("PokerToolsOn");
    RunMorph("HelpArea", "morphFadeInHelp");
    FocusMenu(0);
  } else if (!held && s_bHelpShown) {
    s_bHelpShown = false;
    PlayShellSound("PokerToolsOff");
    RunMorph("HelpArea", "morphFadeOutHelp");
    FocusMenu(ID("CardMenu"));
  }
}

int VPInitScreen(CNamedClass*, CTable*) {
  const SVPVisit visit = gVPCurrentVisit(5);
  int type = 0;
  Global().TryToGetInteger(ID("VPGameType"), type);
  // The stored type may be absent, negative or too large; each case falls back to type 0.
  // MAX_VP_GAME_TYPES itself is already out of range.
  type = type < 0 || type >= CVideoPoker::MAX_VP_GAME_TYPES ? 0 : type;
  // The last argument follows from the minimum bet: a minimum of 5 gives 100.
  Machine().Init(static_cast<CVideoPoker::eVPGameTypes>(type), visit.credits, visit.careerMode, visit.minBet,
                 20 * visit.minBet);
  // One step right after Init, so the machine has moved on before the title and the cards are set
  // up.
  Machine().Proc();
  gVPAppendScreenTitle(Machine().GetGameTypeString());
  for (int i = 0; i < kHandCards; ++i) {
    if (CShObjSprite* sprite = CardSprite(i)) {
      sprite->SetSprite(gCardBackImageID(MEDIUM_CARD));
    }
  }
  // The variable outlives the screen. Left true from an earlier visit, it would make
  // UpdateHelpOverlay fade out an overlay that is not there.
  s_bHelpShown = false;
  return 1;
}

int VPExitScreen(CNamedClass*, CTable*) {
  Machine().Exit();
  return 1;
}

int VPProcScreen(CNamedClass*, CTable*) {
  CVideoPoker& machine = Machine();
  // Runs first, so the checks below see the state of this frame.
  machine.Proc();
  if (machine.m_State == CVideoPoker::VP_WAITING_TO_DISPLAY_COLL_CHIP) {
    gDisplayJustUnlockedUnlockableMessageBox();
    // This is the same mark that the deal button sets, so the machine is pushed on without a
    // press, here and for as long as the chip is displayed.
    machine.m_NeedNewCards = 1;
  } else if (machine.m_State == CVideoPoker::VP_DISPLAYING_COLL_CHIP) {
    machine.m_NeedNewCards = 1;
  }
  UpdateHelpOverlay();
  if (machine.m_DealingMode != 0) {
    const bool holding = machine.m_DealingMode == 1;
    // Cleared before the cards are turned, so each deal is shown once. Mode 1 lets the player hold
    // cards afterwards; any other value except 0 locks them.
    machine.m_DealingMode = 0;
    gFlipVideoPokerCards(holding);
  }
  return 1;
}

int VPHandleDealDrawButton(CNamedClass*, CTable*) {
  if (Machine().m_State == CVideoPoker::VP_GAMEOVER) {
    gPlayErrorSfx();
    return 0;
  }
  // Nothing is dealt here; the machine picks up the mark in its own Proc.
  Machine().m_NeedNewCards = 1;
  PlayShellSound("VPPressDealButton");
  return 1;
}

int VPHandleHoldDiscardButton(CNamedClass* caller, CTable* params) {
  CShObject* object = CShObject::CastToCShObject(caller);
  // Cards can be held only between the deal and the draw, while the machine waits in
  // VP_CHANGE_CARDS.
  if (Machine().m_State != CVideoPoker::VP_CHANGE_CARDS || object == nullptr || params == nullptr) {
    return 0;
  }
  const int card = gGetCardIndexByContainer(object);
  // The index is -1 for an object that is not inside a container, and it could pass 4 in a longer
  // menu; neither may reach the five hold modes.
  if (card >= 0 && card < kHandCards) {
    u8& hold = Machine().m_Hand.m_CardHoldMode[card];
    hold = hold != 0 ? 0 : 1;
    PlayShellSound(hold != 0 ? "PokerToolsLeft" : "PokerToolsRight");
  }
  return 1;
}

int VPCheckToGoBack(CNamedClass*, CTable* params) {
  const CVideoPoker::eVPStates state = Machine().m_State;
  // Leaving is refused in the middle of a hand, and also at the result while m_GotChip is set.
  const bool mayLeave = state == CVideoPoker::VP_INIT || state == CVideoPoker::VP_INIT_NEW_HAND ||
                        state == CVideoPoker::VP_GAMEOVER || (state == CVideoPoker::VP_RESULT && !Machine().m_GotChip);
  return gVPCheckToGoBack(params, mayLeave);
}

int VPIncrementBet(CNamedClass*, CTable*) { return gVPChangeBet(Machine(), BetMayChange(), true); }
int VPDecrementBet(CNamedClass*, CTable*) { return gVPChangeBet(Machine(), BetMayChange(), false); }

int VPChangeCardSprite(CNamedClass* caller, CTable*) {
  CShObject* object = CShObject::CastToCShObject(caller);
  if (object == nullptr || object->GetType() != ID("CShObjSprite")) {
    return 0;
  }
  const CCard* card = Machine().GetCard(gGetCardIndexByContainer(object));
  // Without a card at that place the sprite keeps the image it has.
  if (card != nullptr) {
    static_cast<CShObjSprite*>(object)->SetSprite(gCardToImageID(card, MEDIUM_CARD));
  }
  return 1;
}

int VPGetDrawDealString(CNamedClass*, CTable* params) { return gVPWriteValue(params, Machine().GetMainButtonString()); }

// The card of a per-card provider: the caller's card index, -1 when it is no string object.
int ProviderCard(CNamedClass* caller) {
  CShObject* object = gVPCardStringCaller(caller);
  return object != nullptr ? gGetCardIndexByContainer(object) : -1;
}

int VPGetHoldButtonString(CNamedClass* caller, CTable* params) {
  const int card = ProviderCard(caller);
  return card < 0 ? 0 : gVPWriteValue(params, Machine().GetCardHoldButtonString(card));
}

int VPGetHoldStateString(CNamedClass* caller, CTable* params) {
  const int card = ProviderCard(caller);
  if (card < 0) {
    return 0;
  }
  // The range is tested first, so an index past the fifth card counts as not held and the array is
  // not read.
  const bool held = card < kHandCards && Machine().m_Hand.m_CardHoldMode[card] != 0;
  return gVPWriteValue(params, held ? "HELD" : "");
}

int VPGetCardString(CNamedClass* caller, CTable* params) {
  return gVPCardText(Machine().GetCard(ProviderCard(caller)), params);
}

int VPGetCreditsString(CNamedClass*, CTable* params) {
  return params != nullptr && gVPCreditsText(Machine(), *params) ? 1 : 0;
}

int VPGetBetString(CNamedClass*, CTable* params) { return gVPBetText(Machine(), params); }

int VPGetInfoString(CNamedClass*, CTable* params) {
  // The extra, zeroed character ends the text even when all kInfoStringSize characters are used.
  char text[CVideoPoker::kInfoStringSize + 1] = {};
  Machine().BuildInfoString(text);
  return gVPWriteValue(params, text);
}

bool GameOver() { return Machine().m_State == CVideoPoker::VP_GAMEOVER; }

int VPGetUpArrowSprite(CNamedClass*, CTable* params) { return gVPArrowSprite(params, true, BetMayChange()); }
int VPGetDownArrowSprite(CNamedClass*, CTable* params) { return gVPArrowSprite(params, false, BetMayChange()); }
int VPGetAcceptButtonSprite(CNamedClass* caller, CTable* params) { return gVPAcceptSprite(caller, params, GameOver()); }
int VPGetAcceptButtonString(CNamedClass* caller, CTable* params) { return gVPAcceptText(caller, params, GameOver()); }

int VPGetAdjustBetSprite(CNamedClass* caller, CTable* params) {
  return gVPButtonSprite(caller, params, kAdjustBetSprite, BetMayChange() ? 255 : 0);
}

int VPGetAdjustBetString(CNamedClass* caller, CTable* params) {
  return gVPButtonText(caller, params, "Adjust Bet", BetMayChange() ? 255 : 0);
}

int VPSetVideoPokerType(CNamedClass*, CTable* params) {
  // The second id is the global entry that VPInitScreen reads to decide which game to start.
  return gVPSetGameType(params, ID("VideoPokerGameList"), ID("VPGameType"));
}

int VPMakePayoutTable(CNamedClass* caller, CTable* params) { return gVPMakePayoutTable(caller, params, 0); }

int BuildVideoPokerMenu(CNamedClass* caller, CTable* params) {
  CShObject* menu = CShObject::CastToCShObject(caller);
  if (menu == nullptr || params == nullptr) {
    return 0;
  }
  CTable* rowTemplate = gShFindTable(*params, ID("Template"));
  CTable* games = gShFindTable(*params, ID("GamesList"));
  // The default list of names, used unless the parameters point to another.
  u32 namesKey = ID("VideoPokerGameListStrings");
  params->TryToGetSysID(ID("GamesListStrings"), namesKey);
  CTable* names = nullptr;
  if (rowTemplate == nullptr || games == nullptr || !Global().TryToGetTable(namesKey, names)) {
    return 0;
  }
  CTable rows;
  for (int i = 0; i < games->m_iNumItems; ++i) {
    u32 game = 0;
    const char* name = nullptr;
    // Games and names are matched by position, so the two lists must keep the same order. An entry
    // lacking either one is left out of the menu.
    if (!games->TryToGetSysIDByIndex(i, game) || !names->TryToGetStringByIndex(i, name)) {
      continue;
    }
    CTable* row = rows.AddTableToTail();
    // Each row works on its own copy, so the name and game added below do not go into the
    // template.
    row->CopyTable(*rowTemplate);
    CTable* make = row->GetTable(ID("MakeFuncParams"), false);
    (make != nullptr ? make : row->AddTable(ID("MakeFuncParams")))->AddString(ID("ItemString"), name);
    CTable* events = nullptr;
    // Only the first event of a row receives the game. A template without events still gives a
    // row, but one that passes no game on.
    CTable* first = row->TryToGetTable(ID("Events"), events) ? events->GetTableByIndex(0, false) : nullptr;
    if (first != nullptr) {
      CTable* handler = first->GetTable(ID("HandlerParams"), false);
      handler = handler != nullptr ? handler : first->AddTable(ID("HandlerParams"));
      handler->AddSysID(ID("VPMode"), game);
      // Games started from this menu are marked as not belonging to a career.
      handler->AddSysID(ID("VPIsCareer"), CTable::kFalseID);
    }
  }
  // The layout is built while the local rows still exist; with no valid game the menu is left as
  // it was.
  if (rows.m_iNumItems > 0) {
    CShManager::Get()->CreateLayoutFromArray(rows, menu, true);
  }
  return 1;
}

CScriptFuncEntry s_aFuncScrVideoPoker[] = {
    {"VPInitScreen", VPInitScreen},
    {"VPExitScreen", VPExitScreen},
    {"VPProcScreen", VPProcScreen},
    {"VPHandleDealDrawButton", VPHandleDealDrawButton},
    {"VPHandleHoldDiscardButton", VPHandleHoldDiscardButton},
    {"VPCheckToGoBack", VPCheckToGoBack},
    {"VPIncrementBet", VPIncrementBet},
    {"VPDecrementBet", VPDecrementBet},
    {"VPChangeCardSprite", VPChangeCardSprite},
    {"VPGetDrawDealString", VPGetDrawDealString},
    {"VPGetHoldButtonString", VPGetHoldButtonString},
    {"VPGetHoldStateString", VPGetHoldStateString},
    {"VPGetCardString", VPGetCardString},
    {"VPGetCreditsString", VPGetCreditsString},
    {"VPGetBetString", VPGetBetString},
    {"VPGetInfoString", VPGetInfoString},
    {"VPGetUpArrowSprite", VPGetUpArrowSprite},
    {"VPGetDownArrowSprite", VPGetDownArrowSprite},
    {"VPGetAcceptButtonSprite", VPGetAcceptButtonSprite},
    {"VPGetAcceptButtonString", VPGetAcceptButtonString},
    {"VPGetAdjustBetSprite", VPGetAdjustBetSprite},
    {"VPGetAdjustBetString", VPGetAdjustBetString},
    {"VPSetVideoPokerType", VPSetVideoPokerType},
    {"VPMakePayoutTable", VPMakePayoutTable},
    {"BuildVideoPokerMenu", BuildVideoPokerMenu},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncScrVideoPoker(s_aFuncScrVideoPoker);

}  // namespace

// The morph table must hold three steps in this order: a delay, then the two halves of the turn.
// If one is missing nothing happens, not even the change of focus.
void gFlipVideoPokerCards(bool enableHolding) {
  CTable* morph = nullptr;
  if (!Global().TryToGetTable(ID("morphFlipCard"), morph) || morph->m_iNumItems < 3) {
    return;
  }
  CTable* delayStep = morph->GetTableByIndex(0, false);
  const CTable* firstHalf = morph->GetTableByIndex(1, false);
  const CTable* secondHalf = morph->GetTableByIndex(2, false);
  if (delayStep == nullptr || firstHalf == nullptr || secondHalf == nullptr) {
    return;
  }
  // The items first: greying an item finishes the morphs under it.
  for (int i = 0; i < kHandCards; ++i) {
    if (CShObject* item = CardItem(i)) {
      item->RecvMessage(enableHolding ? ShMsg().SetFocusable : ShMsg().SetUnfocusable, 0, nullptr, nullptr, false);
      if (enableHolding) {
        item->UnGreyOut();
      } else {
        item->GreyOut();
      }
      item->m_bForceUpdate = 1;
    }
  }
  // A card's turn lasts as long as both halves together, so each one starts when the one before it
  // is done. With halves of 0.1 and the second card held, the other four start at 0, 0.2, 0.4 and
  // 0.6.
  const f32 stagger = firstHalf->GetFloat(ID("Time"), false) + secondHalf->GetFloat(ID("Time"), false);
  f32 delay = 0.0f;
  for (int i = 0; i < kHandCards; ++i) {
    CShObjSprite* sprite = CardSprite(i);
    // Held cards stay face up and take up no time in the sequence.
    if (sprite != nullptr && Machine().m_Hand.m_CardHoldMode[i] == 0) {
      // All cards share this one morph table, so the delay has to be written anew just before each
      // DoMorph.
      delayStep->AddFloat(ID("Time"), delay);
      sprite->DoMorph(morph, MIS_FINISHQUEUE);
      sprite->SetSprite(gCardBackImageID(MEDIUM_CARD));
      delay += stagger;
    }
  }
}

// Climbs two levels: the parent is the card item, its parent the menu, and the result is the
// item's place there. A sprite directly inside the third item of "CardMenu" gives 2. An object
// nested one level deeper would give its position within the item instead, so callers must pass
// direct children of an item.
int gGetCardIndexByContainer(CShObject* object) {
  CShObject* parent = object != nullptr ? object->m_pParentObject : nullptr;
  CShObject* container = parent != nullptr ? parent->m_pParentObject : nullptr;
  return container != nullptr ? container->GetChildIndex(parent) : -1;
}
