// The commentary's situations: betting, results, the hosts' lines and the featured card
// player's lines.
#include <cstdio>
#include <cstring>

#include "Game/Code/AI/PlayerDecision.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/Announcer.h"
#include "Game/Code/AnnouncerTables.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/Components/HostCharactersComponent.h"
#include "Game/Code/GameFlowPredicates.h"
#include "Game/Code/Globals.h"
#include "Math/Random.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

const u32 kCheck = 0x0694565B;
const u32 kFold = 0x5FD48C73;
const u32 kAllIn = 0x8CB26642;
const u32 kRaise = 0x827C61D1;
const u32 kBet = 0x3F8EA35D;
const u32 kCall = 0x6C4FD979;
const u32 kWinHand = 0xDAB86B09;
const u32 kLossStillIn = 0x69DD1608;
const u32 kNPCOut = 0x6281B50F;
const u32 kPlayerOut = 0xFBFD053E;
const u32 kPlayerOutBeyondTable = 0xE3EA215B;
const u32 kBumper = 0x77462DEE;
const u32 kWinEvent = 0xED8A1916;
const u32 kQXHints = 0xB76A0AC5;

const u32 kWholeTableChecked = 0xF4772E35;
const u32 kFoldFacingBet = 0x10B92489;
const u32 kNormal = 0xDE7A971B;
const u32 kRaiseCircumstances[] = {0x2EBA039F, 0x42638436, 0x694A5D2E, 0xB6D5998E, 0xD4772505, kNormal};
// The values index kRaiseCircumstances, so both lists must keep one order; NORMAL_RAISE is 5 and
// picks kNormal at the end.
enum { RE_RAISE, MULTIPLE_RAISES, BIG_RAISE, MEDIUM_RAISE, SMALL_RAISE, NORMAL_RAISE };
const u32 kBetAllIn = 0xD972A568;
const u32 kBetBigOpen = 0xAB9D1640;
const u32 kBetOpen = 0xE295392B;
const u32 kBetSmall = 0xA5F0BFB8;
const u32 kBetBig = 0x2B2CC896;
const u32 kAllInCall = 0x83F1BFEB;
const u32 kCallAllInPro = 0xEF532854;
const u32 kMultipleAllIn = 0xF68B5CD1;
const u32 kCallAllIn = 0x1CAA744A;
const u32 kMultipleCalls = 0xB3D99D4C;
const u32 kBigBlind = 0x73AB4EFB;
const u32 kSmallBlind = 0xCE9636D0;
const u32 kBigCall = 0x544519BC;
const u32 kEveryoneFolds = 0xBE426618;
const u32 kSplitPot = 0x61A50E34;
const u32 kSplitFollowUp = 0xA1091C25;
const u32 kFourWay = 0xBEB56824;
const u32 kThreeWay = 0x5244970F;
const u32 kTwoWay = 0xE01EFB03;
const u32 kClose = 0xECFE7E3B;
const u32 kNotClose = 0xB4403BB3;
const u32 kNormalWin = 0x171AEDD4;
const u32 kBigWin = 0xA6B67512;
const u32 kBigLoss = 0x46EA278B;
const u32 kSmallLoss = 0xC660107B;
const u32 kChampionshipNPCOut = 0x4F8752FE;
const u32 kHumanOutChampionship = 0x1D3DCEE5;
const u32 kHumanOut = 0xA70D8AFD;
const u32 kNPCOutList = 0xB96FBC1A;
const u32 kBlindLevelEighth = 0x68083C72;
const u32 kCircuitEvent = 0x0734839F;
const u32 kFirstWin = 0xDFDDAD1D;
const u32 kLaterWin = 0xDE5B3063;
const u32 kFirstWinStat = 0xE244B65A;
const u32 kKioskList = 0x618C1F31;
const u32 kKioskDemoList = 0x36505356;
const u32 kFinalTableFemale = 0xE803DAB4;
const u32 kFinalTable = 0x17CF981F;
const u32 kQXPreFlopWin = 0x74233892;
const int kChampionshipIndex = 4;
const int kBigMultiple = 10;
const int kMediumMultiple = 6;
const int kSmallMultiple = 3;
const int kMaxPlace = 9;

// HandleWelcome steps these before reading, so with three items the first welcome takes item 1,
// then 2, then 0.
int gKioskIntroCounter = 0;
int gKioskDemoIntroCounter = 0;

u32 Id(const char* name) { return NoRememberCStringToID(name); }

CCareerEvent* CurrentEvent() {
  return CCareerManager::Get()->m_iCurrentEvent != 0 ? CCareerManager::Get()->GetCurrentEventInfo() : nullptr;
}

bool IsChampionshipEvent() {
  const CCareerEvent* event = CurrentEvent();
  return event != nullptr && event->GetCircuitTourneyIndex() == kChampionshipIndex;
}

// Seats are compared by m_PlayerIndex, not by pointer. A null game or a missing key player gives
// false, but p must not be null.
bool IsKeyPlayerSeat(const CPokerGame* game, const CPokerPlayer* p) {
  const CPokerPlayer* key = game != nullptr ? game->GetKeyPlayer() : nullptr;
  return key != nullptr && key->m_PlayerIndex == p->m_PlayerIndex;
}

bool IsBlindGame(ePokerGameType type) {
  switch (type) {
    case PG_TEXAS_HOLD_EM:
    case PG_TEXAS_HOLD_EM_WC:
    case PG_BLINDMANS_BLUFF:
    case PG_OMAHA:
    case PG_OMAHA_HI_LOW:
    case PG_5CARD_DRAW:
    case PG_JACKSORBETTER_DRAW:
    case PG_INDIAN:
    case PG_INDIAN_GUTS:
      return true;
    default:
      return false;
  }
}

// The first other seated player that match accepts.
template <class TMatch>
CPokerPlayer* FindOpponent(const CPokerGame* game, const CPokerPlayer* p, TMatch match) {
  for (int seat = 0; seat < CPokerGame::kMaxSeats; ++seat) {
    CPokerPlayer* other = game->m_PlayerList[seat];
    if (other != nullptr && other != p && match(*other)) {
      return other;
    }
  }
  return nullptr;
}

}  // namespace

// --- Betting ---------------------------------------------------------------------------

int CAnnouncerVOHandler::HandleCheck(unsigned long key) {
  CPokerGame* g = Game();
  CTable* s = gAnnouncerTable(kCheck);
  if (g == nullptr || s == nullptr || m_pCurrentPlayer == nullptr) {
    return 0;
  }
  // When the checks equal the players still able to bet, the whole round was checked through,
  // which has its own phrases; otherwise the line is about this one player.
  if (m_checkCount == g->mNumActiveNonAllInPlayers) {
    const int skip = g->IsLastBettingRound(g->m_BettingRound) ? 1 : 0;
    return PickAndCopy(gAnnouncerSubTable(s, kWholeTableChecked), skip, key, true);
  }
  return PickAndCopy(GenderTable(kCheck), 0, key, true);
}

int CAnnouncerVOHandler::HandleFold(unsigned long key) {
  CPokerGame* g = Game();
  CTable* gt = GenderTable(kFold);
  if (g == nullptr || gt == nullptr) {
    return 0;
  }
  // Only a player who still owes chips after the first betting round is folding to a bet. In round
  // 0 even a fold with chips to call takes the normal phrases.
  if (m_pCurrentPlayer->ToStayIn() > 0 && g->m_BettingRound != 0) {
    return PickAndCopy(gAnnouncerSubTable(gt, kFoldFacingBet), 0, key);
  }
  return PickAndCopy(gAnnouncerSubTable(gt, kNormal), g->mNumActivePlayersInCurrentHand > 2 ? 0 : 1, key);
}

int CAnnouncerVOHandler::HandleAllIn(unsigned long key) {
  CPokerGame* g = Game();
  CTable* gt = GenderTable(kAllIn);
  if (g == nullptr || gt == nullptr || g->m_GamePhase == GAME_PHASE_RIVER) {
    return 0;
  }
  // The event is tested first, so the random number is drawn only in the championship; a draw of
  // 30 or less picks "BRW", and higher draws go on to the normal phrases.
  if (IsChampionshipEvent() && EngAsyncRandom.GetRandom(101) <= 30) {
    return PickAndCopy(gAnnouncerSubTable(gt, Id("BRW")), 0, key, true);
  }
  const CPokerPlayer& p = *m_pCurrentPlayer;
  // The two amounts match when this bet is all the player has put in this round; earlier chips in
  // the round make them differ and leave the skip at 0.
  return PickAndCopy(gAnnouncerSubTable(gt, kNormal), p.m_LastBetAmount == p.m_CashInCurrentRound ? 1 : 0, key, true);
}

// Puts the raise in one circumstance, the first match winning: this player has raised before,
// someone else has raised, then the size against the blind. With a blind of 50, 500 is big, 300 to
// 499 medium, 150 to 299 normal, and below 150 small in a no-limit game.
int CAnnouncerVOHandler::HandleRaise(unsigned long key) {
  CPokerGame* g = Game();
  if (g == nullptr || m_pCurrentPlayer == nullptr) {
    return 0;
  }
  CPokerPlayer& p = *m_pCurrentPlayer;
  const int a = p.m_LastBetAmount;
  const int b = g->m_Blind;
  int circumstance = NORMAL_RAISE;
  if (p.m_bRaised) {
    circumstance = RE_RAISE;
  } else if (m_RaiseCount != 0) {
    circumstance = MULTIPLE_RAISES;
  } else if (b != 0 && a >= kBigMultiple * b) {
    circumstance = BIG_RAISE;
  } else if (b != 0 && a >= kMediumMultiple * b) {
    circumstance = MEDIUM_RAISE;
  } else if (b != 0 && a < kSmallMultiple * b && g->m_LimitType == BETLIMIT_NO_LIMIT) {
    circumstance = SMALL_RAISE;
  }
  // Both marks are set before the phrase lookup, so a raise counts for the next one even when
  // there is no phrase to play.
  ++m_RaiseCount;
  p.m_bRaised = true;
  CTable* gt = GenderTable(kRaise);
  return gt != nullptr ? PickAndCopy(gAnnouncerSubTable(gt, kRaiseCircumstances[circumstance]), 0, key) : 0;
}

int CAnnouncerVOHandler::HandleBet(unsigned long key) {
  CPokerGame* g = Game();
  CTable* gt = GenderTable(kBet);
  if (g == nullptr || gt == nullptr) {
    return 0;
  }
  const CPokerPlayer& p = *m_pCurrentPlayer;
  const int a = p.m_LastBetAmount;
  const int b = g->m_Blind;
  const bool noLimit = g->m_LimitType == BETLIMIT_NO_LIMIT;
  // The chips raised as a share of the player's cash. A player with no cash gets 1, which avoids
  // dividing by zero and reads as all-in in a no-limit game.
  const f32 ratio = p.GetCash() == 0 ? 1.0f : static_cast<f32>(p.m_LastRaiseAmount) / static_cast<f32>(p.GetCash());
  // The cases are tried in order: all-in, big opening, opening, then small or big bet. The last
  // two are reached only when ToStayIn is not 0, because a bet with nothing owed is taken by the
  // opening cases.
  u32 circumstance = kNormal;
  int skip = 0;
  if (ratio == 1.0f && noLimit) {
    circumstance = kBetAllIn;
  } else if (p.ToStayIn() == 0 && b != 0 && a >= kBigMultiple * b) {
    circumstance = kBetBigOpen;
  } else if (p.ToStayIn() == 0) {
    circumstance = kBetOpen;
  } else if (a < kSmallMultiple * b && noLimit) {
    circumstance = kBetSmall;
  } else if (a >= kBigMultiple * b && noLimit) {
    circumstance = kBetBig;
    skip = g->mNumActivePlayersInCurrentHand <= 2 ? 1 : 0;
  }
  return PickAndCopy(gAnnouncerSubTable(gt, circumstance), skip, key);
}

// Chooses between two families of phrases: calls with an all-in involved, and ordinary calls.
// Either may set m_pSecondaryPlayer to a fitting pro; when none matches, it keeps its old value.
int CAnnouncerVOHandler::HandleCall(unsigned long key) {
  CPokerGame* g = Game();
  CTable* gt = GenderTable(kCall);
  if (g == nullptr || gt == nullptr) {
    return 0;
  }
  CPokerPlayer& p = *m_pCurrentPlayer;
  CTable* r = nullptr;
  int skip = 0;
  if (p.m_bAllIn || g->m_NumPlayersAllIn > 0) {
    CTable* t = gAnnouncerSubTable(gt, kAllInCall);
    if (t == nullptr) {
      PlaySilence();
      return 0;
    }
    CPokerPlayer* pro = FindOpponent(g, &p, [](const CPokerPlayer& o) { return o.IsPro() && o.m_bAllIn; });
    if (pro != nullptr) {
      m_pSecondaryPlayer = pro;
    }
    // This default holds for an m_AllInCount of 0. With 1 the phrase is kCallAllIn; with 2 or more
    // it is kMultipleAllIn if the caller is all-in too, else kCallAllIn. The championship draw and
    // an all-in pro come before all of these.
    u32 circumstance = kBetAllIn;
    if (IsChampionshipEvent() && EngAsyncRandom.GetRandom(101) <= 20) {
      circumstance = Id("BRW");
    } else if (pro != nullptr) {
      circumstance = kCallAllInPro;
    } else if (m_AllInCount > 1 && p.m_bAllIn) {
      circumstance = kMultipleAllIn;
    } else if (m_AllInCount > 0) {
      circumstance = kCallAllIn;
    }
    r = gAnnouncerSubTable(t, circumstance);
    ++m_AllInCount;
  } else {
    const int a = p.m_LastBetAmount;
    const int b = g->m_Blind;
    u32 circumstance = kNormal;
    // m_iCallCount grows at the end of this method, and only when a phrase was copied, so two
    // announced calls make the third a multiple call.
    if (p.m_iCallCount > 1) {
      circumstance = kMultipleCalls;
    } else if (IsBlindGame(g->m_GameType) && g->m_BettingRound == 0 && g->m_Raise == 0 && a < kSmallMultiple * b &&
               (p.m_bIsBigBlind || p.m_bIsSmallBlind)) {
      // These phrases need a first-round call with no raise, under three blinds, from a player in
      // a blind seat; one marked as both counts as the big blind.
      circumstance = p.m_bIsBigBlind ? kBigBlind : kSmallBlind;
    } else if (a >= kBigMultiple * b) {
      // Looks for a pro who owes nothing, to become the secondary player; without one, the same
      // list is read with a skip of 2.
      CPokerPlayer* pro = FindOpponent(
          g, &p, [](const CPokerPlayer& o) { return o.IsPro() && o.ToStayIn() == 0 && o.m_IsOut < OS_SEAT_INITIALLY_EMPTY; });
      circumstance = kBigCall;
      if (pro != nullptr) {
        m_pSecondaryPlayer = pro;
      } else {
        skip = 2;
      }
    }
    r = gAnnouncerSubTable(gt, circumstance);
  }
  const int result = PickAndCopy(r, skip, key);
  if (result == 1) {
    ++p.m_iCallCount;
  }
  return result;
}

// --- Results ---------------------------------------------------------------------------

int CAnnouncerVOHandler::HandlePlayerWinHand(unsigned long key) {
  CPokerGame* g = Game();
  if (g == nullptr) {
    return 0;
  }
  CPokerPlayer* keyPlayer = g->GetKeyPlayer();
  // The key player's loss goes before another player's win: if he is still in the hand without the
  // best cards, he becomes m_pCurrentPlayer and the loss handler takes over. That change stays
  // after the return.
  if (keyPlayer != nullptr && !keyPlayer->m_bIsFolded && keyPlayer->m_IsOut <= OS_ABOUT_TO_GO_OUT &&
      !g->PlayerHasBestHand(keyPlayer->m_PlayerIndex)) {
    m_pCurrentPlayer = keyPlayer;
    return HandlePlayerLossStillIn(key);
  }
  CTable* gt = GenderTable(kWinHand);
  if (gt == nullptr) {
    return 0;
  }
  CPokerPlayer& p = *m_pCurrentPlayer;
  CTable* r = nullptr;
  int skip = 0;
  // One showdown player means that the others folded, so there are no hands to compare and the
  // split count starts afresh.
  if (g->m_NumShowdownPlayers == 1) {
    r = gAnnouncerSubTable(gt, kEveryoneFolds);
    m_SplitCounter = 0;
  } else if (g->IsSplitPot() && g->m_GameType != PG_OMAHA_HI_LOW && g->m_GameType != PG_SEVEN_CARD_STUD_HI_LOW) {
    CTable* sp = gAnnouncerSubTable(gt, kSplitPot);
    const int n = g->GetNumPlayersWithSameHand((g->m_HighLowGameType & 1) != 0);
    // The counter works as a toggle: 0 announces the split by its number of players and sets 1;
    // the next split win takes the follow-up phrase and sets 0 again.
    if (m_SplitCounter != 0) {
      r = gAnnouncerSubTable(sp, kSplitFollowUp);
      m_SplitCounter = 0;
    } else {
      r = gAnnouncerSubTable(sp, n == 4 ? kFourWay : n == 3 ? kThreeWay : kTwoWay);
      m_SplitCounter = 1;
    }
  } else {
    m_SplitCounter = 0;
    if (EngAsyncRandom.GetRandom(101) < 50) {
      CPokerPlayer* second = g->m_NumShowdownPlayers >= 2 ? g->GetShowdownPlayer(1) : nullptr;
      if (second == nullptr) {
        return 0;
      }
      // Hand types are compared as numbers: types 3 and 3 differ by 0, which counts as close,
      // while 4 against 3 gives 1 and is not close.
      if (p.GetHandType() - second->GetHandType() < 1) {
        r = gAnnouncerSubTable(gt, kClose);
        skip = IsKeyPlayerSeat(g, &p) ? 0 : 1;
      } else {
        r = gAnnouncerSubTable(gt, kNotClose);
        skip = p.IsPro() ? 1 : 0;
      }
    } else {
      // Profit as a share of what the player had at stake. With 500 in the hand, 1500 displayed
      // and a win of 1500, the ratio is 1000 / 2000 = 0.5, a normal win; a win of 2500 gives 1.0,
      // a big one.
      const f32 stake = static_cast<f32>(p.m_CashInCurrentHand + p.GetDisplayedCash());
      const f32 ratio = static_cast<f32>(p.m_WinAmount - p.m_CashInCurrentHand) / stake;
      if (ratio <= 0.75f) {
        r = gAnnouncerSubTable(gt, kNormalWin);
        skip = IsChipLeader(p.m_PlayerIndex) ? 0 : 1;
      } else {
        r = gAnnouncerSubTable(gt, kBigWin);
      }
    }
  }
  if (gAnnouncerTable(static_cast<u32>(key)) == nullptr) {
    return 0;
  }
  return PickAndCopy(r, skip, key);
}

int CAnnouncerVOHandler::HandlePlayerLossStillIn(unsigned long key) {
  CPokerGame* g = Game();
  if (EmptiedEntry(key) == nullptr || g == nullptr) {
    return 0;
  }
  CTable* gt = GenderTable(kLossStillIn);
  if (gt == nullptr) {
    return 0;
  }
  CPokerPlayer& p = *m_pCurrentPlayer;
  const int sum = p.m_CashInCurrentHand + p.GetDisplayedCash();
  // The part of his chips that the player put into this hand. 300 put in with 100 left gives 0.75,
  // already a big loss; a sum of 0 is given 50, which falls on the same side without dividing by
  // zero.
  const f32 ratio = sum == 0 ? 50.0f : static_cast<f32>(p.m_CashInCurrentHand) / static_cast<f32>(sum);
  CPokerPlayer* first = g->m_NumShowdownPlayers > 0 ? g->GetShowdownPlayer(0) : nullptr;
  if (first == nullptr) {
    return 0;
  }
  u32 circumstance = kSmallLoss;
  // Close means that the winner's hand type is no higher than the loser's, and a loser with type 0
  // never counts as close. Failing that, a draw picks between kNotClose and a phrase by the size
  // of the loss.
  if (first->GetHandType() - p.GetHandType() < 1 && p.GetHandType() > 0) {
    circumstance = kClose;
  } else if (EngAsyncRandom.GetRandom(101) < 50) {
    circumstance = kNotClose;
  } else if (ratio >= 0.75f) {
    circumstance = kBigLoss;
  }
  return PickAndCopy(gAnnouncerSubTable(gt, circumstance), 0, key);
}

// Routes an exit by finishing place. Places that fit at one table, or lie below the money limit,
// go to HandlePlayerOut; the others get a general phrase. With nine per table and a money limit of
// 5, place 9 goes there and place 10 does not.
int CAnnouncerVOHandler::HandleNPCOut(unsigned long key) {
  CPokerGame* g = Game();
  if (m_pCurrentPlayer == nullptr) {
    return 0;
  }
  const int place = m_pCurrentPlayer->m_AwardPlace;
  const CCareerEvent* event = CurrentEvent();
  const int perTable = event != nullptr ? event->GetMaxPlayersPerTable() : kMaxPlace;
  if (place < CCareerManager::Get()->GetCurrentEventMinPlaceToWinMoney() || place <= perTable) {
    return HandlePlayerOut(key, place);
  }
  CTable* entry = EmptiedEntry(key);
  if (entry == nullptr) {
    return 0;
  }
  if (IsKeyPlayerSeat(g, m_pCurrentPlayer) && IsChampionshipEvent()) {
    CTable* fixed = gAnnouncerTable(kChampionshipNPCOut);
    if (fixed == nullptr) {
      return 0;
    }
    entry->CopyTable(*fixed);
    return 1;
  }
  return PickAndCopy(GenderTable(kNPCOut), 0, key);
}

// Accepts places 1 to 9. With six players per table, places 7 to 9 take the beyond-table phrases,
// and places 1 to 6 each have their own phrase.
int CAnnouncerVOHandler::HandlePlayerOut(unsigned long key, int place) {
  CPokerGame* g = Game();
  if (place < 1 || place > kMaxPlace || m_pCurrentPlayer == nullptr) {
    return 0;
  }
  const CCareerEvent* event = CurrentEvent();
  const int perTable = event != nullptr ? event->GetMaxPlayersPerTable() : kMaxPlace;
  if (place > perTable) {
    return PickAndCopy(GenderTable(kPlayerOutBeyondTable), 0, key);
  }
  CTable* s = gAnnouncerTable(kPlayerOut);
  u32 list = kNPCOutList;
  if (IsKeyPlayerSeat(g, m_pCurrentPlayer) && IsChampionshipEvent()) {
    list = kHumanOutChampionship;
    // Second place in the championship leaves a winner to talk about, so m_pCurrentPlayer moves to
    // him when there is one, and the gender table below follows him. g is not null here, because
    // IsKeyPlayerSeat gives false without a game.
    if (place == 2 && g->GetGameWinner() != nullptr) {
      m_pCurrentPlayer = g->GetGameWinner();
    }
  } else if (IsKeyPlayerSeat(g, m_pCurrentPlayer)) {
    list = kHumanOut;
  }
  CTable* gt = gAnnouncerGenderTable(gAnnouncerSubTable(s, list), m_pCurrentPlayer);
  // The place's own phrase: place 1 is the ninth, place 9 the first.
  CTable* phrase = gAnnouncerTableAt(gt, kMaxPlace - place);
  if (phrase == nullptr) {
    PlaySilence();
    return 0;
  }
  return CopyPicked(phrase, key, false);
}

int CAnnouncerVOHandler::HandlePlayerWinEvent(unsigned long key) {
  CTable* s = gAnnouncerTable(kWinEvent);
  if (s == nullptr || m_pCurrentPlayer == nullptr) {
    return 0;
  }
  CTable* phrase = nullptr;
  if (IsChampionshipEvent()) {
    phrase = gAnnouncerGenderTable(gAnnouncerSubTable(s, Id("BRW")), m_pCurrentPlayer);
  } else {
    CTable* ce = gAnnouncerSubTable(s, kCircuitEvent);
    phrase = gAnnouncerSubTable(ce, CCareerManager::Get()->GetStat(kFirstWinStat, 1) == 1 ? kFirstWin : kLaterWin);
  }
  if (phrase == nullptr) {
    PlaySilence();
    return 0;
  }
  return CopyInto(key, phrase);
}

int CAnnouncerVOHandler::HandleBumper(unsigned long key) {
  CPokerGame* g = Game();
  CTable* s = gAnnouncerTable(kBumper);
  if (g == nullptr || s == nullptr) {
    return 0;
  }
  // Blind level from the hand count: with 10 hands per level, hand 81 gives 80 / 10 = 8 and the
  // kBlindLevelEighth list, hand 71 gives 7 and the normal one. When no hand count per level is
  // set, 1 is used, which avoids dividing by zero.
  const int level = g->m_BlindHandCountModNumber > 0 ? (g->m_NumHands - 1) / g->m_BlindHandCountModNumber : 1;
  CTable* phrase = PickPhrase(gAnnouncerSubTable(s, level % 8 == 0 ? kBlindLevelEighth : kNormal), 0);
  if (phrase == nullptr) {
    return 0;
  }
  return CopyPicked(phrase, key, true);
}

// --- Hosts -----------------------------------------------------------------------------

int CAnnouncerVOHandler::HandleWelcome(unsigned long key) {
  // Picks the opening line by mode: a kiosk rotates through a list, a career event brings its own
  // intro, and other games give 0.
  CTable* entry = EmptiedEntry(key);
  if (entry == nullptr) {
    return 0;
  }
  CTable* phrase = nullptr;
  if (gIsKiosk360Version()) {
    const bool demo = gIsDemoMode() != 0;
    CTable* list = gAnnouncerTable(demo ? kKioskDemoList : kKioskList);
    int& counter = demo ? gKioskDemoIntroCounter : gKioskIntroCounter;
    if (list == nullptr || list->m_iNumItems == 0) {
      return 0;
    }
    // An empty list was turned away above, so the modulo never divides by zero.
    counter = (counter + 1) % list->m_iNumItems;
    u32 name = 0;
    if (list->TryToGetSysIDByIndex(counter, name)) {
      phrase = gAnnouncerTable(name);
    }
  } else if (gIsCareerGame(Game()) && CurrentEvent() != nullptr) {
    phrase = CurrentEvent()->GetEventIntroVO();
  }
  if (phrase == nullptr) {
    return 0;
  }
  entry->CopyTable(*phrase);
  return 1;
}

int CAnnouncerVOHandler::HandleFinalTableWelcome(unsigned long key) {
  CPokerGame* g = Game();
  const CCareerEvent* event = CurrentEvent();
  if (!gIsCareerGame(g) || event == nullptr) {
    return 0;
  }
  const CPokerPlayer* keyPlayer = g != nullptr ? g->GetKeyPlayer() : nullptr;
  CTable* phrase = nullptr;
  // A female key player gets her own phrase if the event has one; otherwise the common one is
  // used.
  if (keyPlayer != nullptr && keyPlayer->m_Sex == SEX_FEMALE) {
    phrase = event->GetAnyTable(kFinalTableFemale);
  }
  if (phrase == nullptr) {
    phrase = event->GetAnyTable(kFinalTable);
  }
  CTable* entry = EmptiedEntry(key);
  if (entry == nullptr || phrase == nullptr) {
    return 0;
  }
  entry->CopyTable(*phrase);
  return entry->m_iNumItems > 0 ? 1 : 0;
}

int CAnnouncerVOHandler::HandleOutros(unsigned long key) {
  if (IsChampionshipEvent()) {
    return 0;
  }
  CTable* entry = EmptiedEntry(key);
  const CCareerEvent* event = CurrentEvent();
  const char* outro = event != nullptr ? event->GetEventOutroVO() : nullptr;
  if (entry == nullptr || outro == nullptr) {
    return 0;
  }
  // The entry is a host id followed by the line to say, so the two appends must keep this order.
  entry->AddSysIDToTail(gs_HostEnumIDs[0]);
  entry->AddStringToTail(outro);
  return 1;
}

// --- Featured card player --------------------------------------------------------------

int CAnnouncerVOHandler::PlayQXLine(unsigned long eventId, int& index) {
  // Reads the list's lines in turn, with index as the caller's place in it. index moves only after
  // a line was found, and three lines play as 0, 1, 2, 0.
  CTable* list = gAnnouncerTable(static_cast<u32>(eventId));
  if (list == nullptr || list->m_iNumItems == 0) {
    return 0;
  }
  if (index >= list->m_iNumItems) {
    index = 0;
  }
  const char* line = nullptr;
  if (!list->TryToGetStringByIndex(index, line)) {
    return 0;
  }
  SetCurrentStream(line);
  ++index;
  return 1;
}

int CAnnouncerVOHandler::HandleQXFlop(unsigned long eventId) { return PlayQXLine(eventId, m_cfFlopIndex); }
int CAnnouncerVOHandler::HandleQXTurn(unsigned long eventId) { return PlayQXLine(eventId, m_cfTurnIndex); }
int CAnnouncerVOHandler::HandleQXRiver(unsigned long eventId) { return PlayQXLine(eventId, m_cfRiverIndex); }
int CAnnouncerVOHandler::HandleQXSplitPot(unsigned long eventId) { return PlayQXLine(eventId, m_cfSplitPotIndex); }

int CAnnouncerVOHandler::HandleQXPlayerWinHand(unsigned long eventId) {
  CPokerGame* g = Game();
  CTable* t = gAnnouncerTable(static_cast<u32>(eventId));
  if (g == nullptr || t == nullptr || m_pCurrentPlayer == nullptr) {
    return 0;
  }
  CPokerPlayer& p = *m_pCurrentPlayer;
  const int k = p.m_SessionPlayerIndex;
  const char* line = nullptr;
  if (g->m_NumShowdownPlayers == 1) {
    CTable* e = gAnnouncerSubTable(t, kEveryoneFolds);
    if (g->m_BettingRound == 0) {
      line = gAnnouncerRandomString(gAnnouncerSubTable(e, kQXPreFlopWin));
    } else if (k >= 0 && k < 4) {
      CTable* list = gAnnouncerTableAt(e, k);
      if (list != nullptr && list->m_iNumItems > 0) {
        // The stored counter is brought into range first, as this list may be shorter than it; the
        // player's next win then takes the next line. k was limited to 0 to 3 before it indexes
        // the counters.
        m_HGWinCounter[k] %= list->m_iNumItems;
        list->TryToGetStringByIndex(m_HGWinCounter[k], line);
        m_HGWinCounter[k] = (m_HGWinCounter[k] + 1) % list->m_iNumItems;
      }
    }
  } else {
    // At a showdown the winner's index picks the list and his hand type is the position of the
    // line in it, so these lists must follow the numbering of hand types.
    CTable* list = gAnnouncerTableAt(gAnnouncerSubTable(t, kNormal), k);
    if (list != nullptr) {
      list->TryToGetStringByIndex(p.GetHandType(), line);
    }
  }
  if (line == nullptr) {
    return 0;
  }
  SetCurrentStream(line);
  return 1;
}

int CAnnouncerVOHandler::HandleQXHoldem(unsigned long eventId) {
  CTable* h = gAnnouncerTable(kQXHints);
  CPokerGame* g = Game();
  CPokerPlayer* keyPlayer = g != nullptr ? g->GetKeyPlayer() : nullptr;
  if (h == nullptr || keyPlayer == nullptr) {
    return 0;
  }
  // The hint decision goes only into the log; the line is a random one from the list for eventId.
  SysMessage(" ~~~~~~~~~~~  AI HINT 3 for %s = %s\n", keyPlayer->m_Name,
             gGetDecisionString(keyPlayer->GetFinalHintDecision(true)));
  const char* line = gAnnouncerRandomString(gAnnouncerSubTable(h, static_cast<u32>(eventId)));
  if (line == nullptr) {
    PlaySilence();
    return 0;
  }
  // The stream name is the line with "QX_" before it; snprintf cuts it to the size of
  // m_CurrentStream rather than overrunning.
  std::snprintf(m_CurrentStream, sizeof m_CurrentStream, "QX_%s", line);
  return 1;
}
