// The HUD's card, showdown and winner providers, and how any HUD provider finds
// its player. What a player may see of the others' cards is decided here.
#include <cstdio>

#include "Audio/Music.h"
#include "Game/Code/AI/Hand.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PlainName.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/Shell/HUDProviders.h"
#include "Shell/Code/ShObjContainer.h"
#include "Shell/Code/ShObjSprite.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Config/EngineConfig.h"
#include "Table/Table.h"

namespace {

u32 ID(const char* name) { return CStringToID(name); }

// Boolean params of HUDGetCommunityCard. This one asks for a card back only while the card is not
// yet revealed; kBackWithoutCard asks for it then and also when a revealed slot holds no card.
const u32 kBackWhileHidden = 0x3284BF0A;
const u32 kBackWithoutCard = 0x3C8ED38C;
// When this param is true, AnnounceCommCards stays silent and returns 0.
const u32 kSkipAnnouncement = 0x1BC869C8;

// The picture providers answer through params: the image id goes in as "Element" and 1 is
// returned. A provider that returns 0 has added no picture.
int WriteElement(CTable* params, u32 sprite) {
  params->AddSysID(ID("Element"), sprite);
  return 1;
}

// The counterpart of WriteElement for providers of text.
int WriteValue(CTable* params, const char* text) {
  params->AddString(ID("value"), text);
  return 1;
}

// The type id is compared before the cast, so a shell object of another kind gives null just as a
// null caller does.
CShObjSprite* AsSprite(CNamedClass* caller) {
  CShObject* object = CShObject::CastToCShObject(caller);
  return object != nullptr && object->GetType() == ID("CShObjSprite") ? static_cast<CShObjSprite*>(object) : nullptr;
}

// A missing key and a key set to false both read as false. params must not be null.
bool GetBool(const CTable* params, u32 key) {
  bool value = false;
  return params->TryToGetBoolean(key, value) && value;
}

// The player of a card sprite: the seat its hole-card container names, else
// "SeatNum".
CPokerPlayer* CardPlayer(CNamedClass* caller, CTable* params) {
  int seat = -1;
  // The container's index wins over "SeatNum"; a negative index counts as none.
  if (gGetParentsChildrenParameterIndex(caller, seat) && seat >= 0) {
    return gHUDPlayerAtSeat(seat);
  }
  return gGetPlayerFromSeatNumInParams(params);
}

// A card of the hand in the order the game shows it: dealt order in stud.
CCard* HandCard(const CPokerGame& game, const CHand& hand, int slot) {
  // Callers start with slot -1, so a missing "CardIndex" ends here as null.
  if (slot < 0 || slot >= hand.m_CardCount) {
    return nullptr;
  }
  // Stud must keep the dealt order because the slot number tells which cards lie face down; a
  // sorted hand would put open cards in the hidden slots.
  return gHUDIsStudGame(game.m_GameType) ? hand.GetCard(slot) : hand.GetOrderedCard(slot);
}

// The first two and the last of the seven cards are dealt face down; slots 2 to 5 are open to
// everybody.
bool IsStudHoleSlot(int slot) { return slot == 0 || slot == 1 || slot == 6; }

// The grey level goes into all three colour parts: 255 leaves the picture as it is, 100 darkens
// it. The target colour is set to the same value so that the two do not disagree.
void Tint(CShObject* object, u8 grey, f32 scale) {
  object->m_cColor = gColor4(255, grey, grey, grey);
  object->m_cTargetColor = object->m_cColor;
  object->m_fScaleX = object->m_fScaleY = scale;
  object->m_bForceUpdate = 1;
}

// The face of a hole card is shown (outside the winner display).
bool HoleFaceShown(const CPokerGame& game, const CPokerPlayer* player, int slot) {
  const ePokerGameType type = game.m_GameType;
  const bool local = gHUDIsLocalHuman(player);
  // The order of these tests matters: demo mode overrides every game rule, and stud is settled
  // before the rules for the other families.
  if (gIsDemoMode() != 0) {
    return true;
  }
  if (gHUDIsStudGame(type)) {
    // An opponent's slot 3 is always visible, but his slot 6 only in an all-in showdown. The local
    // player's own slot 6 also shows once he has peeked.
    return !IsStudHoleSlot(slot) || (local && game.m_bPeekedAtCards) || game.mNumPlayersInAllInShowDown > 0;
  }
  // Comes before the forehead rule, so in an all-in showdown the local player sees his own card as
  // well.
  if (game.mNumPlayersInAllInShowDown > 0) {
    return true;
  }
  if (gHUDIsForeheadGame(type)) {
    // The usual rule is reversed: the player sees the others' cards but not his own.
    return !local;
  }
  // Opponents' cards stay hidden here, and the local player's own until he peeks.
  return local && game.m_bPeekedAtCards;
}

}  // namespace

// --- Game families
// ----------------------------------------------------------------------

bool gHUDIsStudGame(ePokerGameType type) {
  return type == PG_SEVEN_CARD_STUD || type == PG_SEVEN_CARD_STUD_HI_LOW || type == PG_RAZZ;
}

bool gHUDIsDrawGame(ePokerGameType type) { return type == PG_5CARD_DRAW || type == PG_JACKSORBETTER_DRAW; }

bool gHUDIsForeheadGame(ePokerGameType type) {
  return type == PG_BLINDMANS_BLUFF || type == PG_INDIAN || type == PG_INDIAN_GUTS;
}

bool gHUDIsGutsGame(ePokerGameType type) { return type == PG_GUTS || type == PG_INDIAN_GUTS; }

bool gHUDIsBlindButtonGame(ePokerGameType type) {
  return !gHUDIsStudGame(type) && type != PG_HORSE && type != PG_GUTS;
}

// --- Seats
// ------------------------------------------------------------------------------

int gHUDPlayerIndexAtSeat(int seat) {
  const CPokerNodeManager& nodes = CGameFlow::Get().m_NodeManager;
  // The seat map is used only with a game running and a player count from 2 to kNumSeats;
  // otherwise the seat counts as empty, which is -1.
  if (gs_Poker.GetGame() == nullptr || nodes.m_iNumPlayers < 2 || nodes.m_iNumPlayers > CPokerHUD::kNumSeats ||
      seat < 0 || seat >= CPokerHUD::kNumSeats) {
    return -1;
  }
  return nodes.GetPlayerIndexBySeatNum(static_cast<unsigned long>(seat));
}

CPokerPlayer* gHUDPlayerAtSeat(int seat) {
  const int index = gHUDPlayerIndexAtSeat(seat);
  // The index is -1 whenever there is no game, so the game pointer is used only when it exists.
  return index >= 0 && index < CPokerHUD::kNumSeats ? gs_Poker.GetGame()->GetPlayer(index) : nullptr;
}

CPokerPlayer* gGetPlayerFromSeatNumInParams(CTable* params) {
  CPokerGame* game = gs_Poker.GetGame();
  if (params == nullptr || game == nullptr) {
    return nullptr;
  }
  int seat = -1;
  // "SeatNum" may be a number or a name. The number is tried first; of the names, "current" is the
  // player on display and "localplayer" the key player.
  if (params->TryToGetInteger(ID("SeatNum"), seat)) {
    return gHUDPlayerAtSeat(seat);
  }
  u32 which = 0;
  if (!params->TryToGetSysID(ID("SeatNum"), which)) {
    return nullptr;
  }
  if (which == ID("current")) {
    return game->GetPlayer(game->m_WhoIsDisplayed);
  }
  if (which == ID("localplayer")) {
    const CPokerPlayer* key = game->GetKeyPlayer();
    return key != nullptr ? game->GetPlayer(key->m_PlayerIndex) : nullptr;
  }
  return nullptr;
}

// Looks at the direct parent only, and leaves index unchanged when it returns false, so callers
// preset it.
bool gGetParentsChildrenParameterIndex(CNamedClass* object, int& index) {
  const CShObject* shell = CShObject::CastToCShObject(object);
  const CShObject* parent = shell != nullptr ? shell->m_pParentObject : nullptr;
  if (parent == nullptr || parent->GetType() != ID("CShObjContainer")) {
    return false;
  }
  index = static_cast<const CShObjContainer*>(parent)->m_iChildrenParameterIndex;
  return true;
}

bool gHUDIsLocalHuman(const CPokerPlayer* player) { return player != nullptr && !player->IsAI() && player->m_bIsLocal; }

// High or low hand, as switched by the second action button. The card pictures, the winning hand
// text and the best score go through here and so switch together. player must not be null.
CHand* gHUDShownHand(CPokerPlayer* player) {
  return CPokerHUD::Get()->m_bDisplayHighHand ? &player->m_HighHand : &player->m_LowHand;
}

int gHUDBestShowdownScore(const CPokerGame& game) {
  const bool high = CPokerHUD::Get()->m_bDisplayHighHand;
  // Starts from the worst score for the direction: high hands climb from 0, low hands come down
  // from the largest int. With no showdown players this start value is returned.
  int best = high ? 0 : 0x7FFFFFFF;
  for (int i = 0; i < game.m_NumShowdownPlayers && i < CPokerHUD::kNumSeats; ++i) {
    CPokerPlayer* player = game.GetShowdownPlayer(i);
    if (player == nullptr) {
      continue;
    }
    const CHand* hand = gHUDShownHand(player);
    // The hand makes the comparison itself, so the loop is the same for high and low.
    if (hand->IsBestHand(hand->m_Score, best)) {
      best = hand->m_Score;
    }
  }
  return best;
}

// --- Cards
// ------------------------------------------------------------------------------

int HUDGetPlayerCard(CNamedClass* caller, CTable* params) {
  const CPokerGame* game = gs_Poker.GetGame();
  if (params == nullptr || caller == nullptr || game == nullptr) {
    return 0;
  }
  CPokerPlayer* player = CardPlayer(caller, params);
  if (player == nullptr) {
    return 0;
  }
  int slot = -1;
  params->TryToGetInteger(ID("CardIndex"), slot);
  const CHand* hand = gHUDShownHand(player);
  const eCardImageSize size = GetBool(params, ID("SmallCard")) ? SMALL_CARD : MEDIUM_CARD;
  const CCard* card = HandCard(*game, *hand, slot);
  if (card == nullptr) {
    return 0;
  }
  const ePokerGameType type = game->m_GameType;
  const bool local = gHUDIsLocalHuman(player);
  bool face;
  // While the winner is on display, the showdown and mucking decide; before that, HoleFaceShown
  // applies the rules of play.
  if (game->m_Nudge.mActiveNudge == NS_DISPLAYING_HAND_WINNER) {
    // With fewer than two players in the showdown a winner need not show, so an opponent's cards
    // appear only if he chose not to muck them.
    face = game->m_NumShowdownPlayers >= 2 || gHUDIsForeheadGame(type) || local || !player->m_MuckCards;
  } else if (gHUDIsDrawGame(type) && !local && gIsDemoMode() == 0) {
    // Opponents in draw games get no picture at all, not even a card back.
    return 0;
  } else {
    face = HoleFaceShown(*game, player, slot);
  }
  if (!face) {
    // A local human who has not peeked at his hold'em cards sees no picture at all.
    if (!gHUDIsStudGame(type) && !gHUDIsForeheadGame(type)) {
      return 0;
    }
    // Only stud and forehead games get this far; there a hidden card still shows its back.
    return WriteElement(params, gCardBackImageID(size));
  }
  // The local player's own hole cards, slots 0, 1 and 6, are darkened to set them apart from his
  // open ones. The scale is kept as it was.
  if (local && gHUDIsStudGame(type) && IsStudHoleSlot(slot)) {
    if (CShObject* object = CShObject::CastToCShObject(caller)) {
      Tint(object, 100, object->m_fScaleX);
    }
  }
  return WriteElement(params, gCardToImageID(card, size));
}

int HUDGetCommunityCard(CNamedClass*, CTable* params) {
  const CPokerGame* game = gs_Poker.GetGame();
  if (params == nullptr || game == nullptr) {
    return 0;
  }
  int slot = -1;
  params->TryToGetInteger(ID("CardIndex"), slot);
  const eCardImageSize size = GetBool(params, ID("SmallCard")) ? SMALL_CARD : MEDIUM_CARD;
  const bool backWithoutCard = GetBool(params, kBackWithoutCard);
  // A card may already be in the game before it is revealed on screen; until HUDCommCardIsShown
  // has marked its slot, the face must not be returned.
  if (!CPokerHUD::Get()->IsCommunityCardShown(static_cast<unsigned long>(slot))) {
    return backWithoutCard || GetBool(params, kBackWhileHidden) ? WriteElement(params, gCardBackImageID(size)) : 0;
  }
  // Keeps the -1 of a missing "CardIndex" away from GetCommunityCard.
  const CCard* card = slot >= 0 ? game->GetCommunityCard(slot) : nullptr;
  if (card != nullptr) {
    return WriteElement(params, gCardToImageID(card, size));
  }
  return backWithoutCard ? WriteElement(params, gCardBackImageID(size)) : 0;
}

namespace {

// Where a winner-display slot takes its card from.
enum ESlotKind { SLOT_INVALID, SLOT_EMPTY, SLOT_HOLE, SLOT_COMMUNITY };

// Splits a row of display slots into hole cards, one gap and five community cards. Hold'em has
// holes in 0 and 1, the gap at 2 and the board in 3 to 7; Omaha has holes in 0 to 3, the gap at 4
// and the board in 5 to 9.
ESlotKind WinnerSlot(ePokerGameType type, int slot, int& index) {
  index = slot;
  int holes = 0;
  int total = 0;
  switch (type) {
    case PG_TEXAS_HOLD_EM:
    case PG_TEXAS_HOLD_EM_WC:
    case PG_BLINDMANS_BLUFF:
      holes = 2;
      // The total is the hole cards plus the gap plus five community cards: 2 + 1 + 5 here, 4 + 1
      // + 5 for Omaha.
      total = 8;
      break;
    case PG_OMAHA:
    case PG_OMAHA_HI_LOW:
      holes = 4;
      total = 10;
      break;
    case PG_SEVEN_CARD_STUD:
    case PG_SEVEN_CARD_STUD_HI_LOW:
    case PG_RAZZ:
      // Games without community cards have no gap either, so the slot is the card index directly.
      return slot < 7 ? SLOT_HOLE : SLOT_INVALID;
    case PG_5CARD_DRAW:
    case PG_JACKSORBETTER_DRAW:
      return slot < 5 ? SLOT_HOLE : SLOT_INVALID;
    case PG_INDIAN:
    case PG_INDIAN_GUTS:
      return slot < 1 ? SLOT_HOLE : SLOT_INVALID;
    case PG_GUTS:
      return slot < 2 ? SLOT_HOLE : SLOT_INVALID;
    default:
      SysMessage("HUDGetAnyPlayerCard - CRITICAL ERROR: game type %d has no winner display\n", type);
      return SLOT_INVALID;
  }
  if (slot >= total) {
    return SLOT_INVALID;
  }
  if (slot < holes) {
    return SLOT_HOLE;
  }
  if (slot == holes) {
    return SLOT_EMPTY;
  }
  // Skips the holes and the gap: Omaha slot 7 gives 7 - 4 - 1 = 2, the third community card.
  index = slot - holes - 1;
  return SLOT_COMMUNITY;
}

}  // namespace

int HUDGetAnyPlayerCard(CNamedClass* caller, CTable* params) {
  CShObjSprite* sprite = AsSprite(caller);
  const CPokerGame* game = gs_Poker.GetGame();
  if (sprite == nullptr || params == nullptr || game == nullptr) {
    return 0;
  }
  CPokerPlayer* player = CardPlayer(caller, params);
  int slot = -1;
  params->TryToGetInteger(ID("CardIndex"), slot);
  // WinnerSlot checks only the upper end of the range, so negative slots have to be refused before
  // it is called.
  if (player == nullptr || slot < 0) {
    return 0;
  }
  const ePokerGameType type = game->m_GameType;
  // The same condition that HUDGetPlayerCard uses for the winner display; the two must change
  // together.
  const bool visible = game->m_NumShowdownPlayers >= 2 || gHUDIsForeheadGame(type) || gHUDIsLocalHuman(player) ||
                       !player->m_MuckCards;
  int index = 0;
  const ESlotKind kind = WinnerSlot(type, slot, index);
  if (kind == SLOT_INVALID || kind == SLOT_EMPTY) {
    return 0;
  }
  const eCardImageSize size =
      g_cEngineConfig.m_eEffectivePlatform == MAJOR_PLATFORM_PSP && GetBool(params, ID("SmallCard")) ? SMALL_CARD
                                                                                                     : MEDIUM_CARD;
  const CCard* card = nullptr;
  bool faceUp = visible;
  if (kind == SLOT_COMMUNITY) {
    card = game->GetCommunityCard(index);
    // Community cards belong to everybody and stay face up even when the player mucks.
    faceUp = true;
  } else {
    CHand* hand = gHUDShownHand(player);
    SysAssert(hand != nullptr, "HUDGetAnyPlayerCard - the player has no hand!\n");
    card = HandCard(*game, *hand, index);
    // A stud player who mucks hides only slots 0, 1 and 6; the four open cards were visible all
    // along.
    faceUp = visible || (gHUDIsStudGame(type) && index >= 2 && index <= 5);
  }
  if (card == nullptr) {
    return 0;
  }
  // Cards outside the winning hand are darkened and shrunk to 0.8. For a mucked hand nothing is
  // dimmed, as that would reveal which hidden cards count. The other branch also restores a sprite
  // that an earlier hand left dimmed.
  if (visible && !player->CardIsInWinningHand(card)) {
    Tint(sprite, 100, 0.8f);
  } else {
    Tint(sprite, 255, 1.0f);
  }
  return WriteElement(params, faceUp ? gCardToImageID(card, size) : gCardBackImageID(size));
}

// --- The all-in showdown
// ----------------------------------------------------------------

namespace {

// The all-in showdown player a sprite or string shows: its container's index,
// else "PlayerIndex"; null unless at least two players are in the showdown.
CPokerPlayer* ShowdownPlayer(CNamedClass* caller, const CTable* params) {
  const CPokerGame* game = gs_Poker.GetGame();
  if (game == nullptr || params == nullptr) {
    return nullptr;
  }
  int index = -1;
  if (!gGetParentsChildrenParameterIndex(caller, index) || index < 0) {
    SysMessage("HUD showdown provider - no container index, using PlayerIndex\n");
    // Reset because the container may have supplied a negative index, which must not survive when
    // "PlayerIndex" is missing.
    index = -1;
    params->TryToGetInteger(ID("PlayerIndex"), index);
  }
  const int count = game->mNumPlayersInAllInShowDown;
  // The index counts the players in the all-in showdown, not the seats, so it is checked against
  // their number.
  if (count < 2 || index < 0 || index >= count || index >= CPokerHUD::kNumSeats) {
    return nullptr;
  }
  return game->GetAllInShowdownPlayer(index);
}

// Cuts off the fraction, so 99.9 becomes 99 and does not pass for a certain win.
int TruncatedPercent(const CPokerPlayer* player) { return static_cast<int>(player->m_DisplayedWinPercentage); }

}  // namespace

int HUDGetShowdownPlayerCard(CNamedClass* caller, CTable* params) {
  if (AsSprite(caller) == nullptr) {
    return 0;
  }
  CPokerPlayer* player = ShowdownPlayer(caller, params);
  if (player == nullptr) {
    return 0;
  }
  const ePokerGameType type = gs_Poker.GetGame()->m_GameType;
  int slot = -1;
  params->TryToGetInteger(ID("CardIndex"), slot);
  // The number of own cards per player in the running game; slots from there on are refused.
  // Community cards are not served here.
  int holes = 0;
  eCardImageSize size = MEDIUM_CARD;
  if (type == PG_TEXAS_HOLD_EM || type == PG_TEXAS_HOLD_EM_WC || type == PG_BLINDMANS_BLUFF) {
    holes = 2;
  } else if (type == PG_OMAHA || type == PG_OMAHA_HI_LOW) {
    holes = 4;
  } else if (gHUDIsStudGame(type)) {
    holes = 7;
    // Seven stud cards, and likewise five draw cards, use the small pictures.
    size = SMALL_CARD;
  } else if (gHUDIsDrawGame(type)) {
    holes = 5;
    size = SMALL_CARD;
  } else {
    SysMessage("HUDGetShowdownPlayerCard - CRITICAL ERROR: game type %d has no showdown display\n", type);
    return 0;
  }
  if (slot < 0 || slot >= holes) {
    return 0;
  }
  // Takes the cards in dealt order in every game and always face up, since no visibility rule
  // applies once the players are all in.
  const CCard* card = gHUDShownHand(player)->GetCard(slot);
  return card != nullptr ? WriteElement(params, gCardToImageID(card, size)) : 0;
}

int HUDGetShowdownWinPercentSprite(CNamedClass* caller, CTable* params) {
  SysAssert(AsSprite(caller) != nullptr, "HUDGetShowdownWinPercentSprite - the caller is no sprite!\n");
  const CPokerPlayer* player = ShowdownPlayer(caller, params);
  // The check mark appears only at a full 100 percent, the very case for which
  // HUDGetShowdownWinPercent writes a blank.
  if (player == nullptr || TruncatedPercent(player) != 100) {
    return 0;
  }
  return WriteElement(params, ID("CheckMark"));
}

int HUDGetShowdownWinPercent(CNamedClass* caller, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  // The blank is written whenever there is no figure to show, that is without a player, at 0 or at
  // 100, so a text from before does not remain.
  char text[31] = " ";
  const CPokerPlayer* player = ShowdownPlayer(caller, params);
  if (player != nullptr && player->m_DisplayedWinPercentage > 0.0f && player->m_DisplayedWinPercentage < 100.0f) {
    // A small chance must not read as zero: 0.4 is cut to 0 and shown as 1. A chance of 12.7 with
    // 8 outs gives "12%-8 Outs".
    const int percent = TruncatedPercent(player) < 1 ? 1 : TruncatedPercent(player);
    std::snprintf(text, sizeof(text), "%2d%%-%d Outs", percent, player->m_NumOuts);
  }
  return WriteValue(params, text);
}

int HUDGetShowdownPlayerName(CNamedClass* caller, CTable* params) {
  const CPokerPlayer* player = ShowdownPlayer(caller, params);
  // ShowdownPlayer returns null for null params, so params is valid when the name is written.
  return player != nullptr ? WriteValue(params, CPlainName(player->m_Name).c_str()) : 0;
}

// --- The winner display
// -----------------------------------------------------------------

int HUDGetWinnerString(CNamedClass*, CTable* params) {
  const CPokerGame* game = gs_Poker.GetGame();
  if (params == nullptr || game == nullptr || !game->OkayToDisplayWinner()) {
    return 0;
  }
  // If no player is found, this blank is still written and 1 returned.
  char text[64] = " ";
  const CPokerPlayer* player = gGetPlayerFromSeatNumInParams(params);
  if (player != nullptr) {
    // The amount won separates the winners; without one, guts games say that the player matches
    // the pot and other games show just the name.
    if (player->m_WinAmount > 0) {
      char money[31];
      gFormatMoneyStringShort(money, sizeof(money), player->m_WinAmount, 1);
      // Blind man's bluff breaks the line after the name, the other games keep it on one line.
      std::snprintf(text, sizeof(text), game->m_GameType == PG_BLINDMANS_BLUFF ? "%s\nwins %s" : "%s wins %s",
                    CPlainName(player->m_Name).c_str(), money);
    } else if (gHUDIsGutsGame(game->m_GameType)) {
      std::snprintf(text, sizeof(text), "%s matches the pot", CPlainName(player->m_Name).c_str());
    } else {
      std::snprintf(text, sizeof(text), "%s", CPlainName(player->m_Name).c_str());
    }
  }
  return WriteValue(params, text);
}

int HUDGetWinningHandString(CNamedClass*, CTable* params) {
  const CPokerGame* game = gs_Poker.GetGame();
  if (params == nullptr || game == nullptr || !game->OkayToDisplayWinner()) {
    return 0;
  }
  // A single player left means nobody had to show a hand, so the text gives the reason instead and
  // no seat is needed.
  if (game->m_NumShowdownPlayers == 1) {
    return WriteValue(params, game->m_AllPlayersSittingOut != 0 ? "All Others Sitting Out" : "All Others Fold");
  }
  CPokerPlayer* player = gGetPlayerFromSeatNumInParams(params);
  return player != nullptr ? WriteValue(params, gHUDShownHand(player)->GetHandTypeText()) : 0;
}

// --- Revealed community cards
// -----------------------------------------------------------

int HUDCommCardIsShown(CNamedClass*, CTable* params) {
  // Marks the card as revealed; from then on HUDGetCommunityCard returns its face.
  int index = -1;
  if (params == nullptr || !params->TryToGetInteger(ID("CommCardIndex"), index) || index < 0) {
    return 0;
  }
  CPokerHUD::Get()->SetCommunityCardShown(static_cast<unsigned long>(index), true);
  return 1;
}

// Speaks the community cards just revealed: index 0 stands for the whole flop of three cards, 3
// for the fourth card and 4 for the fifth.
int AnnounceCommCards(CNamedClass*, CTable* params) {
  if (params == nullptr || GetBool(params, kSkipAnnouncement)) {
    return 0;
  }
  // 0 means silence; 2 makes every phrase use INF_OSKEL in place of the inflection asked for.
  const int allowed = gAreAnnouncersAllowed(1);
  const CPokerGame* game = gs_Poker.GetGame();
  int index = -1;
  if (allowed == 0 || game == nullptr || !params->TryToGetInteger(ID("CommCardIndex"), index)) {
    return 0;
  }
  CAnnouncerVOHandler& commentator = CScriptedEventManager::Get()->m_Vesk;
  const char* phrases[3] = {nullptr, nullptr, nullptr};
  int count = 1;
  const auto phrase = [&](int card, eVOInflections inflection, const char*& out) {
    // The phrase comes back through out, and the assert holds that each announced card has one;
    // the cards must therefore be in the game before this runs.
    const int found = commentator.GetCardChain(game->GetCommunityCard(card), allowed == 2 ? INF_OSKEL : inflection, &out);
    SysAssert(found != 0 && out != nullptr, "Unknown card detected\n");
  };
  if (index == 0) {
    // Cleared once before the three flop cards, and left as it is for the later single cards.
    commentator.m_iDeuceFlag = 0;
    // The order of the phrases is the order of speaking: two cards with a falling tone, then the
    // last with a rising one.
    phrase(0, INF_VESK_SHORT_DOWN, phrases[0]);
    phrase(1, INF_VESK_SHORT_DOWN, phrases[1]);
    phrase(2, INF_VESK_SHORT_UP, phrases[2]);
    count = 3;
  } else {
    phrase(index == 3 ? 3 : 4, INF_VESK_NORMAL_UP, phrases[0]);
  }
  // Only the first count entries are filled, three for the flop and one otherwise; the rest stay
  // null.
  gPlayVoiceOverChain(phrases, count, E_VOICE2);
  return 1;
}
