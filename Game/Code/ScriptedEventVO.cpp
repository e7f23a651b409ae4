// What the characters and the commentators say in a scripted event: the phrase of a category
// for the situation, never one of the last 50 player phrases spoken, and the commentary
// handlers asked again while they answer that their phrase was heard recently.
#include <cstdio>

#include "Game/Code/AI/PlayerDecision.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/AnimatedCharacterComponent.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/Components/VoiceAnimComponent.h"
#include "Game/Code/GameFlowPredicates.h"
#include "Game/Code/Globals.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/VoiceAnim.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

// The position is the observer number that GetObserverVO takes. FireEvent uses entry 1 of this
// array and of the next, so the two have to stay in the same order.
const u32 CScriptedEventManager::ms_iObserverVoID[kNumObservers] = {
    SYSID("Observer0VO"), 0xEC27152A,           SYSID("Observer2VO"), SYSID("Observer3VO"), SYSID("Observer4VO"),
    SYSID("Observer5VO"), SYSID("Observer6VO"), SYSID("Observer7VO"), SYSID("Observer8VO"), SYSID("Observer9VO")};
const u32 CScriptedEventManager::ms_iObserverAnimID[kNumObservers] = {
    SYSID("Observer0Anim"), 0x49860CFE,           SYSID("Observer2Anim"), SYSID("Observer3Anim"),
    SYSID("Observer4Anim"), SYSID("Observer5Anim"), SYSID("Observer6Anim"), SYSID("Observer7Anim"),
    SYSID("Observer8Anim"), SYSID("Observer9Anim")};

namespace {

const u32 kActorVO = 0x5D38A5F9;
const u32 kCommentaryEvent = 0xFABF5E84;
const u32 kCommentaryList = 0x7F84FD06;
const u32 kDefault = 0xDE7A971B;
const u32 kAllInCategory = 0xF3B521E0;
const u32 kCallCategory = 0xDEEB072B;
// Bounds the repeated questions in GetAnnouncerVO, which would not end if a handler kept answering
// 2.
const int kMaxCommentaryCalls = 10;
const int kThinkingTicks = 5400;

u32 Key(const char* name) { return CStringToID(name); }

CPokerGame* Game() { return gs_Poker.GetGame(); }

bool InHand(const CPokerPlayer* player) { return player != nullptr && !player->m_bIsFolded && player->IsInGame(); }

int Blind() { return Game() != nullptr ? Game()->m_Blind : 0; }

// With a blind of 20, cash of 99 is short and 100 is not. Without a game the blind is 0, so no
// cash of 0 or more counts as short.
bool IsShort(const CPokerPlayer* player) { return player != nullptr && player->GetCash() < 5 * Blind(); }

// With a blind of 20, 200 is big and 199 is not. The zero test is needed because otherwise an
// amount of 0 would count as big when there is no game.
bool IsBig(int amount) { return Blind() != 0 && amount >= 10 * Blind(); }

int SeatOf(const CPokerGame* game, const CPokerPlayer* player) {
  for (int i = 0; game != nullptr && player != nullptr && i < 9; ++i) {
    if (game->GetPlayer(i) == player) {
      return i;
    }
  }
  return -1;
}

// An unseated player or a missing game gives seat -1 and thus false, so PlayerHasBestHand gets
// only seats from 0 to 8.
bool HasBestHand(const CPokerPlayer* player) {
  CPokerGame* game = Game();
  const int seat = SeatOf(game, player);
  return seat >= 0 && game->PlayerHasBestHand(seat);
}

// The buffer name "%s_%s" of a character's phrase.
u32 BufferID(const char* prefix, u32 phrase) {
  // Prefix and phrase go into the id together, so one character's line does not block the same
  // line for another. Names are cut at 127 characters, and two that differ only after that would
  // share an id.
  char name[128];
  std::snprintf(name, sizeof name, "%s_%s", prefix, GetStringFromSysID(phrase));
  return CStringToID(name);
}

CCompositeObject* ObjectOf(const CAbstractComponent* component) {
  return component != nullptr ? component->GetParentObject() : nullptr;
}

}  // namespace

bool CScriptedEventManager::InPlayerVOBuffer(u32 id) const {
  // Unused and removed entries hold 0, so an id of 0 would be reported as spoken while such an
  // entry exists.
  for (u32 entry : m_PlayerSpeechBuffer) {
    if (entry == id) {
      return true;
    }
  }
  return false;
}

void CScriptedEventManager::RemoveFromPlayerVOBuffer(u32 id) {
  // Matches are set to 0 in place and the write position does not move, so a freed entry is reused
  // only when the ring comes round to it.
  for (u32& entry : m_PlayerSpeechBuffer) {
    if (entry == id) {
      entry = 0;
    }
  }
}

void CScriptedEventManager::RemoveTimestampFromPlayerVO(CTable* characterPhrases, CTable* category, int count,
                                                        const char* prefix) {
  // Only phrases this character owns are forgotten. Here category is the phrase list itself, and
  // count must not exceed its size.
  for (int i = 0; i < count; ++i) {
    const u32 phrase = category->GetSysIDByIndex(i, false);
    if (characterPhrases->GetItemByName(phrase) != nullptr) {
      RemoveFromPlayerVOBuffer(BufferID(prefix, phrase));
    }
  }
}

bool CScriptedEventManager::IfAllInWasCalled() const {
  const CPokerGame* game = Game();
  const CPokerPlayer* actor = Actor();
  for (int i = 0; game != nullptr && i < 9; ++i) {
    const CPokerPlayer* other = game->GetPlayer(i);
    // The all-in flag alone is not enough: a player whose last decision is PD_NONE is passed over,
    // as is the actor.
    if (other != nullptr && other != actor && other->m_bAllIn && other->GetLastBetDecision() != PD_NONE) {
      return true;
    }
  }
  return false;
}

// The event's entry can take three forms. A text is turned into a phrase id, an id without a
// global table is the phrase itself, and an id with one is a category to choose from. Only the
// last form consults and fills the buffer of spoken phrases, so the other two can repeat freely.
u32 CScriptedEventManager::ChoosePhrase(u32 voKey, CCompositeObject* speaker, bool actor) {
  if (m_pCurrentEvent == nullptr) {
    return 0;
  }
  const char* text = nullptr;
  if (m_pCurrentEvent->TryToGetString(voKey, text)) {
    return CStringToID(text);
  }
  u32 category = 0;
  if (!m_pCurrentEvent->TryToGetSysID(voKey, category)) {
    return 0;
  }
  CTable* categoryTable = CTable::s_pGlobalTable->GetTable(category, false);
  if (categoryTable == nullptr) {
    return category;
  }
  const CVoiceAnimComponent* voice =
      speaker != nullptr ? static_cast<CVoiceAnimComponent*>(speaker->GetComponent(COMPONENT_VOICE_ANIM)) : nullptr;
  CTable* voices = GetAnimSyncedVoicesTable();
  // A character without a voice component or with the prefix "None" has no phrases to look up.
  if (voice == nullptr || voices == nullptr || voice->m_characterPrefixID == Key("None")) {
    return 0;
  }
  CTable* phrases = voices->GetTable(voice->m_characterPrefixID, false);
  if (phrases == nullptr) {
    return 0;
  }
  // An actor's all-in line becomes a call line when another player is already all in.
  // GetCallSubtable tests the same condition first, so it then picks its all-in answer.
  if (actor && category == kAllInCategory && IfAllInWasCalled()) {
    category = kCallCategory;
    categoryTable = CTable::s_pGlobalTable->GetTable(category, false);
    if (categoryTable == nullptr) {
      return 0;
    }
  }
  CTable* list = GetVOTable(category, categoryTable);
  // An empty list has to be caught here, since count is used below as the random range and as a
  // divisor.
  if (phrases->m_iNumItems == 0 || list == nullptr || list->m_iNumItems == 0) {
    SysMessage(actor ? "GetActorVO has an empty table" : "GetObserverVO has an empty table");
    return 0;
  }
  const char* prefix = GetStringFromSysID(voice->m_characterPrefixID);
  const int count = list->m_iNumItems;
  const int start = static_cast<int>(GameRandom.GetRandom(static_cast<u32>(count)));
  // Walks the whole list once from a random start: 5 phrases and start 3 give 3, 4, 0, 1, 2. The
  // first one the character owns and has not spoken lately is taken.
  for (int step = 0; step < count; ++step) {
    const u32 phrase = list->GetSysIDByIndex((start + step) % count, false);
    const u32 id = BufferID(prefix, phrase);
    if (phrases->GetItemByName(phrase) != nullptr && !InPlayerVOBuffer(id)) {
      // The buffer is a ring: after entry 49 the position returns to 0 and the oldest phrase is
      // overwritten.
      m_PlayerSpeechBuffer[m_iBufferIndex] = id;
      m_iBufferIndex = (m_iBufferIndex + 1) % kSpeechBufferSize;
      if (!actor) {
        SysMessage("GetObserverVO - Player VO that is played = %s\n", GetStringFromSysID(phrase));
      }
      return phrase;
    }
  }
  // Nothing was left to say, so the character's phrases of this list are forgotten. This request
  // stays silent, but the next one can choose from them again.
  RemoveTimestampFromPlayerVO(phrases, list, count, prefix);
  return 0;
}

u32 CScriptedEventManager::GetActorVO(int) { return ChoosePhrase(kActorVO, ObjectOf(m_pActorObj), true); }

u32 CScriptedEventManager::GetObserverVO(int observer) {
  if (observer < 0 || observer >= kNumObservers) {
    return 0;
  }
  return ChoosePhrase(ms_iObserverVoID[observer], ObjectOf(m_pObserverObj), false);
}

// A category with a chooser is narrowed to the sub-table for the situation. If that sub-table is
// missing, or the category has no chooser, the category's own table serves as the list.
CTable* CScriptedEventManager::GetVOTable(u32 category, CTable* categoryTable) {
  struct SChooser {
    u32 category;
    u32 (CScriptedEventManager::*choose)();
  };
  static const SChooser kChoosers[] = {
      {0x265BD9E4, &CScriptedEventManager::GetBetSubtable},   {0xED705221, &CScriptedEventManager::GetFoldSubtable},
      {0xDEEB072B, &CScriptedEventManager::GetCallSubtable},  {0x6D610E09, &CScriptedEventManager::GetWinSubtable},
      {0x07ABF5D7, &CScriptedEventManager::GetRaiseSubtable}, {0x38908C4D, &CScriptedEventManager::GetLoseSubtable},
      {0x2EA15732, &CScriptedEventManager::GetBluffSubtable}, {0x3DF5D035, &CScriptedEventManager::GetBanterSubtable}};
  for (const SChooser& chooser : kChoosers) {
    if (chooser.category == category) {
      // The chooser must run only once per request, because GetBluffSubtable changes state when
      // called.
      CTable* sub = categoryTable->GetTable((this->*chooser.choose)(), false);
      return sub != nullptr ? sub : categoryTable;
    }
  }
  return categoryTable;
}

u32 CScriptedEventManager::GetBetSubtable() {
  const CPokerPlayer* actor = Actor();
  // Nothing to pay to stay in selects the special list; an amount due or no actor gives the
  // default.
  return actor != nullptr && actor->ToStayIn() == 0 ? 0xE295392B : kDefault;
}

// The tests are in order of precedence: another player's check followed by a raise, then the key
// player's bet, then the actor's low cash.
u32 CScriptedEventManager::GetFoldSubtable() {
  const CPokerGame* game = Game();
  const CPokerPlayer* actor = Actor();
  for (int i = 0; game != nullptr && i < 9; ++i) {
    const CPokerPlayer* other = game->GetPlayer(i);
    if (other != nullptr && other != actor && other->GetNextToLastBetDecision() == PD_CHECK &&
        other->GetLastBetDecision() == PD_RAISE) {
      return 0xDDC357A4;
    }
  }
  const CPokerPlayer* key = game != nullptr ? game->GetKeyPlayer() : nullptr;
  // Holds in betting round 0 for a key player who has bet and owes nothing. The blinds are left
  // out, as their bets are forced.
  if (key != nullptr && !key->m_bIsFolded && key->m_LastBetAmount > 0 && key->ToStayIn() == 0 && !key->m_bIsBigBlind &&
      !key->m_bIsSmallBlind && game->m_BettingRound == 0) {
    return 0x07B53E50;
  }
  return IsShort(actor) ? 0x0F39AD54 : kDefault;
}

u32 CScriptedEventManager::GetCallSubtable() {
  const CPokerPlayer* actor = Actor();
  if (IfAllInWasCalled()) {
    return 0x1CAA744A;
  }
  // The amount has to equal what staying in costs and be big as well: with a blind of 20, a last
  // bet of 200 against 200 due qualifies.
  if (actor != nullptr && actor->m_LastBetAmount == actor->ToStayIn() && IsBig(actor->m_LastBetAmount)) {
    return 0x544519BC;
  }
  return kDefault;
}

u32 CScriptedEventManager::GetRaiseSubtable() {
  const CPokerPlayer* actor = Actor();
  return actor != nullptr && IsBig(actor->m_LastBetAmount) ? 0xA67C0AEC : kDefault;
}

// Several of these conditions can hold at once, so their order is the priority: a split pot hides
// all the others, and low cash is reached last.
u32 CScriptedEventManager::GetWinSubtable() {
  const CPokerGame* game = Game();
  const CPokerPlayer* actor = Actor();
  if (game == nullptr || actor == nullptr) {
    return kDefault;
  }
  const CPokerPlayer* key = game->GetKeyPlayer();
  if (game->IsSplitPot()) {
    return 0x61A50E34;
  }
  // Compares by order, so states after GS_WONGAME in the enum count too.
  if (game->GetState() >= GS_WONGAME) {
    return 0x0008DECE;
  }
  if (actor->m_bAllIn && game->mNumPlayersInAllInShowDown > 1) {
    return 0xD972A568;
  }
  // An all-in winner is kept out of this case, however big the win, and goes on to the tests about
  // the key player.
  if (IsBig(actor->m_WinAmount) && !actor->m_bAllIn) {
    return 0xFD717D35;
  }
  if (InHand(key) && !HasBestHand(key)) {
    return 0x344AE6CB;
  }
  if (key != nullptr && key->GetCash() == 0 && key->IsInGame()) {
    return 0x3B34D345;
  }
  if (key != nullptr && game->m_pLastPlayerFolded == key && key->m_bIsFolded &&
      key->GetLastBetDecision() == PD_FOLD) {
    return 0x7AC8AA7D;
  }
  return IsShort(actor) ? 0x2DCB14F8 : kDefault;
}

// The loser is the observer, not the actor, so this reads the observer's player throughout.
u32 CScriptedEventManager::GetLoseSubtable() {
  const CPokerPlayer* player = m_pObserverObj != nullptr ? m_pObserverObj->m_pPlayer : nullptr;
  const CPokerGame* game = Game();
  if (player == nullptr || game == nullptr) {
    return kDefault;
  }
  if (game->IsSplitPot() && player->m_WinAmount > 0) {
    return 0x61A50E34;
  }
  // All in with nothing won means the player is out of chips, which has its own choice of lists.
  if (player->m_bAllIn && player->m_WinAmount == 0) {
    return GetEliminatedSubtable();
  }
  const CPokerPlayer* key = game->GetKeyPlayer();
  if (player->IsPro()) {
    if (InHand(key) && HasBestHand(key)) {
      return 0xC36541BA;
    }
    const int seat = SeatOf(game, player);
    if (seat >= 0 && m_Vesk.IsChipLeader(seat)) {
      // Compares cash at the start of the hand. A leader who began with 3000 while another had
      // 4000, or also 3000, gets the first list; one who was already ahead of all others gets the
      // second.
      for (int i = 0; i < 9; ++i) {
        const CPokerPlayer* other = game->GetPlayer(i);
        if (other != nullptr && other != player && other->m_StartingHandCash >= player->m_StartingHandCash) {
          return 0x54CF485A;
        }
      }
      return 0xD98C0F04;
    }
  }
  return IsShort(player) ? 0x1BF715AE : kDefault;
}

u32 CScriptedEventManager::GetEliminatedSubtable() {
  const CPokerGame* game = Game();
  const CPokerPlayer* player = m_pObserverObj != nullptr ? m_pObserverObj->m_pPlayer : nullptr;
  const CPokerPlayer* key = game != nullptr ? game->GetKeyPlayer() : nullptr;
  for (int i = 0; game != nullptr && i < 9; ++i) {
    const CPokerPlayer* other = game->GetPlayer(i);
    if (other == nullptr || other == player) {
      continue;
    }
    // This test does not depend on the seat, so it is settled at the first other player found. A
    // key player with the best hand therefore comes before any pro.
    if (key != nullptr && HasBestHand(key)) {
      return 0x3948509A;
    }
    if (other->IsPro() && HasBestHand(other)) {
      return 0x070255AF;
    }
  }
  return 0x80D4421B;
}

u32 CScriptedEventManager::GetBluffSubtable() {
  // The flag flips on each call, so requests alternate between the two lists, beginning with the
  // first. It is shared by all speakers, and an extra call would put line and response out of
  // step.
  m_bBluffStatus = !m_bBluffStatus;
  return m_bBluffStatus ? 0x6E93C683 : Key("response");
}

u32 CScriptedEventManager::GetBanterSubtable() {
  const CPokerGame* game = Game();
  const CPokerPlayer* actor = Actor();
  for (int i = 0; game != nullptr && i < 9; ++i) {
    const CPokerPlayer* other = game->GetPlayer(i);
    // An unfolded player other than the actor has to exceed the limit: 5401 ticks count, 5400 do
    // not. This comes before the actor's low cash and the key player.
    if (other != nullptr && other != actor && !other->m_bIsFolded && other->m_Ticks > kThinkingTicks) {
      return Key("WAITING");
    }
  }
  if (IsShort(actor)) {
    return Key("short");
  }
  const CPokerPlayer* key = game != nullptr ? game->GetKeyPlayer() : nullptr;
  return key != nullptr && !key->m_bIsFolded ? Key("Player") : kDefault;
}

int CScriptedEventManager::GetAnnouncerVO() {
  u32 commentary = 0;
  if (m_pCurrentEvent == nullptr || !m_pCurrentEvent->TryToGetSysID(kCommentaryEvent, commentary) ||
      !gOkayForVeskOrPellToTalk()) {
    return 0;
  }
  struct SHandler {
    u32 event;
    int (CAnnouncerVOHandler::*handle)(unsigned long);
  };
  static const SHandler kHandlers[] = {
      {0x0694565B, &CAnnouncerVOHandler::HandleCheck},  {0x5FD48C73, &CAnnouncerVOHandler::HandleFold},
      {0x827C61D1, &CAnnouncerVOHandler::HandleRaise},  {0x6C4FD979, &CAnnouncerVOHandler::HandleCall},
      {0x3F8EA35D, &CAnnouncerVOHandler::HandleBet},    {0x8CB26642, &CAnnouncerVOHandler::HandleAllIn},
      {0xDAB86B09, &CAnnouncerVOHandler::HandlePlayerWinHand}, {0x6281B50F, &CAnnouncerVOHandler::HandleNPCOut}};
  for (const SHandler& handler : kHandlers) {
    // The last handler in the table applies only to career games; elsewhere its event finds no
    // other row and the result is 0.
    if (handler.event != commentary || (commentary == 0x6281B50F && !gIsCareerGame(Game()))) {
      continue;
    }
    int answer = 0;
    // Answer 2 asks the same handler again, up to ten times; any other answer ends the loop. The
    // handlers work on the player that FireEvent set beforehand.
    for (int call = 0; call < kMaxCommentaryCalls; ++call) {
      answer = (m_Vesk.*handler.handle)(kCommentaryList);
      if (answer != 2) {
        break;
      }
    }
    CTable* phrases = CTable::s_pGlobalTable->GetTable(kCommentaryList, false);
    // Only answer 1 starts the hosts. After ten answers of 2 nothing is played and 2 is returned.
    if (answer == 1 && phrases != nullptr) {
      m_Vesk.StartHostsVO(phrases);
    }
    return answer;
  }
  return 0;
}
