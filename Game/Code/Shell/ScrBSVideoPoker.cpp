// The pick-five video-poker screen: a visit to the machine, the per-frame update that acts
// on the machine's animation requests (deal, show, spin, flip and swap the eight cards), the
// buttons, the deal style and the screen's texts; and the screen's table of script functions.
#include "Game/Code/Shell/ScrBSVideoPoker.h"

#include <cstdio>

#include "Game/Code/AI/BSPoker.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/Globals.h"
#include "Game/Code/Shell/VideoPokerScreens.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShObjSprite.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

// Key of the global vector that BSVPInitScreen takes as the point the cards are dealt from;
// without it the origin stays (0, 0, 0).
const u32 kDealOrigin = 0x3DED80EE;
const u32 kAnimatedObject = 0x78947267;
const u32 kGreyMorph = 0x19AC9DA8;
const u32 kDealStartMorph = 0x5577212A;
const u32 kHeaderTemplate = 0x7B23706D;
// Number of "BSCardMenu" children cached at the start of a visit. It has to stay above
// kFinishItem, because that index is used on the cache directly.
const int kMenuObjects = 12;
const int kPositions = 10;
const int kCards = CBSPoker::kCards;
const int kFinishItem = 8;

u32 ID(const char* name) { return CStringToID(name); }
CTable& Global() { return *CTable::s_pGlobalTable; }
CBSPoker& Machine() { return gs_BSVideoPoker; }

// The screen's card objects (items 0-7 of "BSCardMenu", item 8 the finish button), each
// card's place and its deal start relative to it.
CShObject* gpBSMenuObjects[kMenuObjects] = {};
CVec3f gInitCardPos[kPositions];
CVec3f gDealCardPos[kPositions];

// A card's picture is the second child of its menu item. The type is compared before the cast, and
// a bad index, an empty slot or another kind of child gives null, which the animation loops take
// as "skip this card".
CShObjSprite* CardSprite(int i) {
  CShObject* item = i >= 0 && i < kCards ? gpBSMenuObjects[i] : nullptr;
  CShObject* sprite = item != nullptr ? item->GetChildByIndex(1) : nullptr;
  return sprite != nullptr && sprite->GetType() == ID("CShObjSprite") ? static_cast<CShObjSprite*>(sprite) : nullptr;
}

// An empty table counts as missing, so a morph returned from here has at least one step.
CTable* GlobalMorph(const char* name) {
  CTable* morph = nullptr;
  return Global().TryToGetTable(ID(name), morph) && morph->m_iNumItems > 0 ? morph : nullptr;
}

// Lets null through, so a caller can chain this onto GlobalMorph and test only the steps it needs.
CTable* MorphStep(CTable* morph, int step) { return morph != nullptr ? morph->GetTableByIndex(step, false) : nullptr; }

// Does nothing when the object or the morph is absent; a screen without this decoration still
// deals its cards.
void RunOnAnimatedObject(u32 morphName) {
  CShObject* object = CShManager::GetShObject(kAnimatedObject, false);
  CTable* morph = nullptr;
  if (object != nullptr && Global().TryToGetTable(morphName, morph)) {
    object->DoMorph(morph, MIS_INTERPOLATE);
  }
}

// Focus and look are changed together, so a greyed item can't be reached and a reachable one isn't
// grey. Null is accepted because a menu with fewer children leaves empty slots in the cache.
void SetItemUsable(CShObject* item, bool usable) {
  if (item == nullptr) {
    return;
  }
  item->RecvMessage(usable ? ShMsg().SetFocusable : ShMsg().SetUnfocusable, 0, nullptr, nullptr, false);
  if (usable) {
    item->UnGreyOut();
  } else {
    item->GreyOut();
  }
  item->m_bForceUpdate = 1;
}

void SelectMenuItem(int index) {
  if (CShObjMenu* menu = CShManager::GetShObjMenu(ID("BSCardMenu"), false)) {
    menu->SelectItemByIndex(index);
  }
}

// The index of a card object: its menu index tag, else its place among its parent's children.
int CardObjectIndex(const CShObject* item) {
  if (item == nullptr || item->m_pParentObject == nullptr) {
    return -1;
  }
  int index = -1;
  if (item->m_cTags.TryToGetInteger(CShObjMenu::kItemIndexTag, index)) {
    return index;
  }
  return item->m_pParentObject->GetChildIndex(item);
}

// The callers are pictures and texts inside a card item, so the index is taken from the caller's
// parent, not from the caller. The result is -1 for a caller that is no shell object or has no
// parent.
int CallerCardIndex(CNamedClass* caller) {
  CShObject* object = CShObject::CastToCShObject(caller);
  return object != nullptr ? CardObjectIndex(object->m_pParentObject) : -1;
}

// The wait between two neighbouring cards: one card's flip time, scaled by the chosen deal style.
// With a flip time of 0.2 and a factor of 0.5 it is 0.1, so in a spin card 3 waits (3 + 1) * 0.1 =
// 0.4.
f32 SpinStagger() { return Machine().m_SingleCardFlipTime * Machine().GetDealTypeTimeFactor(); }

// The deal morph has three steps: jump to the start place, wait, move to the card's own place. The
// same global table serves all the cards, so its first two steps are rewritten for a card just
// before that card's DoMorph. If one of the steps is missing, no card is dealt.
void DealCards(bool allAtOnce) {
  CTable* morph = GlobalMorph("morphDealCard");
  CTable* start = MorphStep(morph, 0);
  CTable* delay = MorphStep(morph, 1);
  const CTable* move = MorphStep(morph, 2);
  if (start == nullptr || delay == nullptr || move == nullptr) {
    return;
  }
  const f32 moveTime = move->GetFloat(ID("Time"), false);
  for (int i = 0; i < kCards; ++i) {
    if (CShObjSprite* sprite = CardSprite(i)) {
      start->AddVec3f(ID("Position"), gDealCardPos[i]);
      // Each card waits until the one before it has finished moving: with a move time of 0.2, card
      // 0 starts at once and card 3 after 0.6. Zero is written as well, since the table still
      // holds the delay of the previous deal.
      delay->AddFloat(ID("Time"), allAtOnce ? 0.0f : static_cast<f32>(i) * moveTime);
      sprite->DoMorph(morph, MIS_FINISHQUEUE);
    }
  }
}

// There is no per-card step to rewrite here, so the cards show together; a missing morph ends the
// loop before its first pass.
void ShowCards() {
  CTable* morph = GlobalMorph("morphShowCard");
  for (int i = 0; i < kCards && morph != nullptr; ++i) {
    if (CShObjSprite* sprite = CardSprite(i)) {
      sprite->DoMorph(morph, MIS_FINISHQUEUE);
    }
  }
}

// The morph on every card, card i's first step waiting (i + firstDelay) staggers; then the
// card's picture for the morph to start from.
void StaggerCards(const char* morphName, int firstDelay, void (*dress)(CShObjSprite&)) {
  CTable* morph = GlobalMorph(morphName);
  CTable* first = MorphStep(morph, 0);
  if (first == nullptr) {
    return;
  }
  const f32 stagger = SpinStagger();
  for (int i = 0; i < kCards; ++i) {
    if (CShObjSprite* sprite = CardSprite(i)) {
      first->AddFloat(ID("Time"), static_cast<f32>(i + firstDelay) * stagger);
      sprite->DoMorph(morph, MIS_FINISHQUEUE);
      dress(*sprite);
    }
  }
}

// The cards turn through random pictures, one after another.
void SpinCards() {
  StaggerCards("morphSpinCard", 1, [](CShObjSprite& sprite) {
    // Gives the sprite a function that supplies its picture while it spins. BSVPChangeCardSprite
    // takes it away again when the real card is to be seen.
    sprite.m_pFuncShow = CShManager::GetFunction(ID("BSVPGetRandomCardSprite"), false);
  });
}

// The cards turn over to their backs, the first at once.
void FlipCards() {
  StaggerCards("morphFlipCard", 0, [](CShObjSprite& sprite) { sprite.SetSprite(gCardBackImageID(MEDIUM_CARD)); });
}

// Sends each sprite to the other's place, as an offset from its own: with a at x 100 and b at x
// 300, a moves by +200 and b by -200. Both sprites are looked up before either one moves, so a
// missing sprite can't leave half a swap. The indices must be below kCards, which
// gBSActOnAnimationRequests checks.
void SwapCards(int a, int b) {
  CTable* morph = GlobalMorph("morphSwapCard");
  CTable* first = MorphStep(morph, 0);
  CShObjSprite* spriteA = CardSprite(a);
  CShObjSprite* spriteB = CardSprite(b);
  if (first == nullptr || spriteA == nullptr || spriteB == nullptr) {
    return;
  }
  first->AddVec3f(ID("Position"), gInitCardPos[b] - gInitCardPos[a]);
  spriteA->DoMorph(morph, MIS_FINISHQUEUE);
  first->AddVec3f(ID("Position"), gInitCardPos[a] - gInitCardPos[b]);
  spriteB->DoMorph(morph, MIS_FINISHQUEUE);
}

int BSVPInitScreen(CNamedClass*, CTable*) {
  // The machine has to be initialised first, as the title, the card places and the flip time below
  // all use it or are stored in it.
  const SVPVisit visit = gVPCurrentVisit(10);
  int type = 0;
  Global().TryToGetInteger(ID("BSVPGameType"), type);
  // A stored type outside the enum falls back to type 0, and so does a missing one.
  type = type < 0 || type >= MAX_BSP_GAME_TYPES ? 0 : type;
  // The last argument is 20 times the minimum bet: a minimum of 5 gives 100.
  Machine().Init(static_cast<eBSPGameTypes>(type), visit.credits, visit.careerMode, visit.minBet, 20 * visit.minBet);
  // Request bits left in m_DealingMode by this call aren't acted on here; they wait for the first
  // BSVPProcScreen, when the menu objects and card places are known.
  Machine().Proc();
  gVPAppendScreenTitle(Machine().GetGameTypeString());
  // Cleared before the lookup, so that without a menu the slots are null instead of pointing at
  // objects of an earlier visit.
  for (CShObject*& object : gpBSMenuObjects) {
    object = nullptr;
  }
  CShObject* menu = CShManager::GetShObject(ID("BSCardMenu"), false);
  for (int i = 0; i < kMenuObjects && menu != nullptr; ++i) {
    gpBSMenuObjects[i] = menu->GetChildByIndex(i);
  }
  CTable* places = nullptr;
  Global().TryToGetTable(ID("BSCardPositions"), places);
  CVec3f origin(0.0f, 0.0f, 0.0f);
  Global().TryToGetVec3f(kDealOrigin, origin);
  for (int i = 0; i < kCards; ++i) {
    // A position list that is missing or shorter than eight entries leaves the remaining cards at
    // a default vector.
    gInitCardPos[i] = places != nullptr && i < places->m_iNumItems ? places->GetVec3fByIndex(i, false) : CVec3f();
    // The deal start is kept relative to the card's place, because the morph's positions are
    // offsets from it: origin (0, 0) and a card at (100, 50) give (-100, -50).
    gDealCardPos[i] = origin - gInitCardPos[i];
  }
  // One flip is steps 1 and 2 together, for example 0.1 + 0.1 = 0.2. Step 0 is left out because it
  // is the wait that StaggerCards writes, and that wait is itself derived from this sum. If either
  // step is missing, the machine keeps the flip time it has.
  CTable* flip = GlobalMorph("morphFlipCard");
  const CTable* firstHalf = MorphStep(flip, 1);
  const CTable* secondHalf = MorphStep(flip, 2);
  if (firstHalf != nullptr && secondHalf != nullptr) {
    Machine().m_SingleCardFlipTime = firstHalf->GetFloat(ID("Time"), false) + secondHalf->GetFloat(ID("Time"), false);
  }
  return 1;
}

int BSVPExitScreen(CNamedClass*, CTable*) {
  Machine().Exit();
  return 1;
}

// The machine runs first and leaves its animation wishes as bits in m_DealingMode, so they are
// acted on in the same frame. The bits are cleared before that, so a request starts its morphs
// once and not again every frame.
int BSVPProcScreen(CNamedClass*, CTable*) {
  Machine().Proc();
  const int requests = Machine().m_DealingMode;
  if (requests != 0) {
    Machine().m_DealingMode = 0;
    gBSActOnAnimationRequests(requests);
  }
  return 1;
}

// Only raises a flag on the machine; no card changes here. When the game is over the press is
// refused with the error sound.
int BSVPHandleDealDrawButton(CNamedClass*, CTable*) {
  if (Machine().m_State == CBSPoker::VP_GAMEOVER) {
    gPlayErrorSfx();
    return 0;
  }
  Machine().m_NeedNewCards = 1;
  return 1;
}

// Picks are taken only while the player picks or swaps: afterwards they would change what
// the machine has already scored.
int BSVPHandleHoldDiscardButton(CNamedClass* caller, CTable* params) {
  const CBSPoker::eBSPStates state = Machine().m_State;
  if (caller == nullptr || params == nullptr ||
      (state != CBSPoker::VP_PICK_5CARDS && state != CBSPoker::VP_SWAP_2CARDS)) {
    return 0;
  }
  const int card = CallerCardIndex(caller);
  // A caller that belongs to none of the eight cards changes nothing, yet the press still counts
  // as handled.
  if (card >= 0 && card < kCards) {
    u8& pick = Machine().m_Hand.m_CardHoldMode[card];
    // One button both picks and releases: the mark flips between 0 and 1, and the sound tells
    // which way it went.
    pick = pick != 0 ? 0 : 1;
    PlayShellSound(pick != 0 ? "PokerToolsLeft" : "PokerToolsRight");
  }
  return 1;
}

// The player may leave between hands or when the game is over. On the result he may leave only
// while m_GotChip is zero.
int BSVPCheckToGoBack(CNamedClass*, CTable* params) {
  const CBSPoker::eBSPStates state = Machine().m_State;
  const bool mayLeave = state == CBSPoker::VP_INIT || state == CBSPoker::VP_INIT_NEW_HAND ||
                        state == CBSPoker::VP_GAMEOVER || (state == CBSPoker::VP_RESULT && !Machine().m_GotChip);
  return gVPCheckToGoBack(params, mayLeave);
}

int BSVPIncrementBet(CNamedClass*, CTable*) { return gVPChangeBet(Machine(), Machine().OkayToChangeBet(), true); }
int BSVPDecrementBet(CNamedClass*, CTable*) { return gVPChangeBet(Machine(), Machine().OkayToChangeBet(), false); }

// Ends a card's random pictures and shows its real face. The show function is removed first, even
// if the machine has no card for this place; in that case the sprite keeps the picture it has.
int BSVPChangeCardSprite(CNamedClass* caller, CTable*) {
  CShObject* object = CShObject::CastToCShObject(caller);
  if (object == nullptr || object->GetType() != ID("CShObjSprite")) {
    return 0;
  }
  CShObjSprite* sprite = static_cast<CShObjSprite*>(object);
  sprite->m_pFuncShow = nullptr;
  const CCard* card = Machine().Get8CardIndexCard(CallerCardIndex(caller));
  if (card != nullptr) {
    sprite->SetSprite(gCardToImageID(card, MEDIUM_CARD));
  }
  return 1;
}

// The show function of a spinning card, called through the pointer that SpinCards sets. A draw
// below 60 gives the back and any other a random face, so 59 shows the back and 60 a card. The
// picture is handed back under "Element".
int BSVPGetRandomCardSprite(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  const CCard* card = ShuffleRandom.GetRandom(101) < 60 ? nullptr : Machine().GetAnyRandomCard();
  params->AddSysID(ID("Element"), card != nullptr ? gCardToImageID(card, MEDIUM_CARD) : gCardBackImageID(MEDIUM_CARD));
  return 1;
}

int BSVPGetDrawDealString(CNamedClass*, CTable* params) { return gVPWriteValue(params, Machine().GetMainButtonString()); }

// Joins two checks into one number: the card's index for a caller that may ask for a card's text,
// and -1 for any other. The texts below take a negative result as "not mine" and write nothing.
int ProviderCard(CNamedClass* caller) { return gVPCardStringCaller(caller) != nullptr ? CallerCardIndex(caller) : -1; }

int BSVPGetHoldButtonString(CNamedClass* caller, CTable* params) {
  const int card = ProviderCard(caller);
  return card < 0 ? 0 : gVPWriteValue(params, Machine().GetCardHoldButtonString(card));
}

// The button already says "Selected", "Swap" or "Best": the held line stays empty.
int BSVPGetHoldStateString(CNamedClass* caller, CTable* params) {
  return ProviderCard(caller) < 0 ? 0 : gVPWriteValue(params, "");
}

int BSVPGetCardString(CNamedClass* caller, CTable* params) {
  return gVPCardText(Machine().Get8CardIndexCard(ProviderCard(caller)), params);
}

// The shared credit texts get the first try; what they don't answer is looked up here by "index".
// 4 is the hands played, 5 the winning hands, 6 those marked correct; a missing index stays -1 and
// is refused. Numbers are padded to three places, so 7 becomes "  7".
int BSVPGetCreditsString(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  if (gVPCreditsText(Machine(), *params)) {
    return 1;
  }
  int index = -1;
  params->TryToGetInteger(ID("index"), index);
  const int counts[] = {Machine().m_HandCount, Machine().m_NumWinningHands, Machine().m_NumWinningHandsCorrect};
  if (index < 4 || index > 6) {
    return 0;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%3d", counts[index - 4]);
  return gVPWriteValue(params, text);
}

int BSVPGetBetString(CNamedClass*, CTable* params) { return gVPBetText(Machine(), params); }

int BSVPGetInfoString(CNamedClass*, CTable* params) {
  // One character longer than the machine's text and filled with zeros, which leaves room for the
  // terminator.
  char text[CBSPoker::kInfoStringSize + 1] = {};
  Machine().BuildInfoString(text);
  return gVPWriteValue(params, text);
}

bool GameOver() { return Machine().m_State == CBSPoker::VP_GAMEOVER; }

int BSVPGetUpArrowSprite(CNamedClass*, CTable* params) { return gVPArrowSprite(params, true, Machine().OkayToChangeBet()); }
int BSVPGetDownArrowSprite(CNamedClass*, CTable* params) {
  return gVPArrowSprite(params, false, Machine().OkayToChangeBet());
}
int BSVPGetAcceptButtonSprite(CNamedClass* caller, CTable* params) {
  return gVPAcceptSprite(caller, params, GameOver());
}
int BSVPGetAcceptButtonString(CNamedClass* caller, CTable* params) { return gVPAcceptText(caller, params, GameOver()); }

// The picture comes from the "sprite" parameter, and without it nothing is written. The last
// argument follows the betting rule: 255 while the bet may change, 0 while it may not.
int BSVPGetAdjustBetSprite(CNamedClass* caller, CTable* params) {
  u32 sprite = 0;
  if (params == nullptr || !params->TryToGetSysID(ID("sprite"), sprite)) {
    return 0;
  }
  return gVPButtonSprite(caller, params, sprite, Machine().OkayToChangeBet() ? 255 : 0);
}

int BSVPGetAdjustBetString(CNamedClass* caller, CTable* params) {
  const char* text = nullptr;
  if (params == nullptr || !params->TryToGetString(ID("text"), text)) {
    return 0;
  }
  return gVPButtonText(caller, params, text, Machine().OkayToChangeBet() ? 255 : 0);
}

// The choice goes under the key that BSVPInitScreen reads, so it has to be made before the screen
// starts.
int BSVPSetVideoPokerType(CNamedClass*, CTable* params) {
  return gVPSetGameType(params, ID("BSVideoPokerGameList"), ID("BSVPGameType"));
}

int BSVPMakePayoutTable(CNamedClass* caller, CTable* params) {
  return gVPMakePayoutTable(caller, params, kHeaderTemplate);
}

int ScrBSInitMenu(CNamedClass*, CTable*) { return 1; }

// Scripts use this to move the selection to a place that may be closed. If the finish button is
// the target but can't take the focus, "AltSelectionIndex" is used in its place; without that
// parameter the index stays 8.
int BSHandleVariableMenuSelection(CNamedClass*, CTable* params) {
  u32 name = 0;
  int index = 0;
  if (params == nullptr || !params->TryToGetSysID(ID("Menu"), name) ||
      !params->TryToGetInteger(ID("SelectionIndex"), index)) {
    return 0;
  }
  CShObjMenu* menu = CShManager::GetShObjMenu(name, false);
  if (menu == nullptr) {
    return 0;
  }
  const CShObject* item = menu->GetChildByIndex(index);
  if (index == kFinishItem && (item == nullptr || !item->m_bFocusable)) {
    params->TryToGetInteger(ID("AltSelectionIndex"), index);
  }
  menu->SelectItemByIndex(index);
  return 1;
}

// "Mode" 1 has the machine pick the top five cards and leaves the deal style alone. Any other call
// advances the style by one, but only while the bet may change, so the timing can't shift in the
// middle of a hand. 1 is returned only when the style advanced.
int BSChangeDealType(CNamedClass*, CTable* params) {
  int mode = 0;
  if (params != nullptr && params->TryToGetInteger(ID("Mode"), mode) && mode == 1) {
    Machine().SelectTop5Cards();
    return 0;
  }
  if (!Machine().OkayToChangeBet()) {
    return 0;
  }
  Machine().IncDealType(1);
  ShEmitInterfaceSound(kVPBetSound, 100.0f);
  return 1;
}

int BSDisplayDealType(CNamedClass* caller, CTable* params) {
  if (gVPCardStringCaller(caller) == nullptr) {
    return 0;
  }
  const int type = Machine().m_DealType;
  // A type outside the name list shows a blank, which keeps the lookup inside the array.
  return gVPWriteValue(params, type >= 0 && type < MAX_BS_DEAL_TYPES ? pBSDealTypeStrings[type] : " ");
}

int BSDoNothing(CNamedClass*, CTable*) { return 1; }

// The names are the link to the callers: SpinCards itself finds BSVPGetRandomCardSprite by its
// name's ID, so renaming an entry breaks such a lookup without a compile error. The null row marks
// the end and has to stay last.
CScriptFuncEntry s_aFuncScrBSVideoPoker[] = {
    {"BSVPInitScreen", BSVPInitScreen},
    {"BSVPExitScreen", BSVPExitScreen},
    {"BSVPProcScreen", BSVPProcScreen},
    {"BSVPHandleDealDrawButton", BSVPHandleDealDrawButton},
    {"BSVPHandleHoldDiscardButton", BSVPHandleHoldDiscardButton},
    {"BSVPCheckToGoBack", BSVPCheckToGoBack},
    {"BSVPIncrementBet", BSVPIncrementBet},
    {"BSVPDecrementBet", BSVPDecrementBet},
    {"BSVPChangeCardSprite", BSVPChangeCardSprite},
    {"BSVPGetRandomCardSprite", BSVPGetRandomCardSprite},
    {"BSVPGetDrawDealString", BSVPGetDrawDealString},
    {"BSVPGetHoldButtonString", BSVPGetHoldButtonString},
    {"BSVPGetHoldStateString", BSVPGetHoldStateString},
    {"BSVPGetCardString", BSVPGetCardString},
    {"BSVPGetCreditsString", BSVPGetCreditsString},
    {"BSVPGetBetString", BSVPGetBetString},
    {"BSVPGetInfoString", BSVPGetInfoString},
    {"BSVPGetUpArrowSprite", BSVPGetUpArrowSprite},
    {"BSVPGetDownArrowSprite", BSVPGetDownArrowSprite},
    {"BSVPGetAcceptButtonSprite", BSVPGetAcceptButtonSprite},
    {"BSVPGetAcceptButtonString", BSVPGetAcceptButtonString},
    {"BSVPGetAdjustBetSprite", BSVPGetAdjustBetSprite},
    {"BSVPGetAdjustBetString", BSVPGetAdjustBetString},
    {"BSVPSetVideoPokerType", BSVPSetVideoPokerType},
    {"BSVPMakePayoutTable", BSVPMakePayoutTable},
    {"ScrBSInitMenu", ScrBSInitMenu},
    {"BSHandleVariableMenuSelection", BSHandleVariableMenuSelection},
    {"BSChangeDealType", BSChangeDealType},
    {"BSDisplayDealType", BSDisplayDealType},
    {"BSDoNothing", BSDoNothing},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncScrBSVideoPoker(s_aFuncScrBSVideoPoker);

}  // namespace

// Bits can be combined, and the order of the blocks decides the outcome: 25 is 16 + 8 + 1, so the
// cards are greyed, made usable again and then dealt. The cached menu objects must have been
// filled by BSVPInitScreen; empty slots are skipped.
void gBSActOnAnimationRequests(int requests) {
  if ((requests & kBSRequestGrey) != 0) {
    for (int i = 0; i < kCards; ++i) {
      SetItemUsable(gpBSMenuObjects[i], false);
    }
    RunOnAnimatedObject(kGreyMorph);
  }
  if ((requests & kBSRequestEnable) != 0) {
    for (int i = 0; i < kCards; ++i) {
      SetItemUsable(gpBSMenuObjects[i], true);
    }
    // The selection moves to a card before the finish button is closed, so that it doesn't rest on
    // an item that can't take the focus.
    SelectMenuItem(6);
    SetItemUsable(gpBSMenuObjects[kFinishItem], false);
  }
  if ((requests & kBSRequestSwap) != 0) {
    const CBSPoker& machine = Machine();
    // Bounded by the machine's count and by the size of its list. A pair with a card outside 0 to
    // 7 is passed over, since the numbers index the place table.
    for (int i = 0; i < machine.m_NumCardSwaps && i < CBSPoker::kMaxCardSwaps; ++i) {
      const int a = machine.m_CardSwapList[i][0];
      const int b = machine.m_CardSwapList[i][1];
      if (a >= 0 && a < kCards && b >= 0 && b < kCards) {
        SwapCards(a, b);
      }
    }
    // The button has to be usable before it is selected. The return then drops any deal bits sent
    // with the swap: 20 (4 + 16) swaps but doesn't deal.
    SetItemUsable(gpBSMenuObjects[kFinishItem], true);
    SelectMenuItem(kFinishItem);
    return;
  }
  // One comparison finds all four card animations, because deal is the lowest of their bits and
  // the bits beneath it add up to 15 at most. Only one of them runs, by the order of the tests: 48
  // (16 + 32) deals and doesn't spin.
  if (requests >= kBSRequestDeal) {
    RunOnAnimatedObject(kDealStartMorph);
    if ((requests & kBSRequestDeal) != 0) {
      DealCards((requests & kBSRequestAllAtOnce) != 0);
    } else if ((requests & kBSRequestShow) != 0) {
      ShowCards();
    } else if ((requests & kBSRequestSpin) != 0) {
      SpinCards();
    } else if ((requests & kBSRequestFlip) != 0) {
      FlipCards();
    }
  }
}
