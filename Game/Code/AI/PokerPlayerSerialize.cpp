// The player's wire form: his replication groups in increasing bit order, each read
// whole and checked before any of it is applied.
#include <cstring>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AI/ReplicatedGroups.h"
#include "Game/Code/AI/WireRange.h"
#include "NetTransport/CNetBuffer.h"
#include "System/Core/SysAssert.h"

namespace {

// The count comes from the array's own type. No read error is checked here, so callers must test
// m_bReadError before they use the values.
template <int N>
void ReadInts(CNetBuffer& buffer, s32 (&values)[N]) {
  for (s32& value : values) {
    buffer >> value;
  }
}

// --- 0x1 identity -------------------------------------------------------------------

void WriteIdentity(const CPokerPlayer& p, CNetBuffer& buffer) {
  // ReadIdentity must take these fields in exactly this order. Enums and ints are widened to s32
  // so that both ends agree on their size.
  buffer.WriteString(p.m_Name);
  buffer << static_cast<s32>(p.m_usage) << static_cast<s32>(p.m_PlayerIndex) << static_cast<s32>(p.m_SessionPlayerIndex)
         << static_cast<s32>(p.m_Sex) << p.m_peerID << p.m_bIsAI << static_cast<s32>(p.m_Personality);
}

// Follows the pattern of the other readers here: read into locals, test the buffer and the ranges,
// and only then touch the player. A refusal therefore leaves his identity as it was.
bool ReadIdentity(CPokerPlayer& p, CNetBuffer& buffer) {
  char name[CPokerPlayer::kNameSize];
  buffer.ReadString(name, sizeof(name));
  s32 usage = 0, seat = 0, sessionIndex = 0, sex = 0, personality = 0;
  u32 peer = 0;
  bool ai = false;
  buffer >> usage >> seat >> sessionIndex >> sex >> peer >> ai >> personality;
  // SEX_NONE and PERSONALITY_NONE are accepted as unset values, but a seat or session index of -1
  // is refused. The range tests also come before the casts to enum types below.
  if (buffer.m_bReadError != 0 || !gWireInRange(usage, CPokerPlayer::USAGE_NOT_IN_USE, CPokerPlayer::USAGE_OBSERVING) ||
      !gWireInRange(seat, 0, CPokerGame::kMaxSeats - 1) || !gWireInRange(sessionIndex, 0, CPokerSession::kMaxSessionPlayers - 1) ||
      !gWireInRange(sex, SEX_NONE, MAX_SEX_TYPES - 1) ||
      !gWireInRange(personality, PERSONALITY_NONE, MAX_PERSONALITY_TYPES - 1)) {
    return false;
  }
  // Copies the whole array, which relies on m_Name being no larger than kNameSize.
  memcpy(p.m_Name, name, sizeof(p.m_Name));
  p.m_usage = static_cast<CPokerPlayer::EPlayerUsage>(usage);
  p.m_PlayerIndex = seat;
  p.m_SessionPlayerIndex = sessionIndex;
  p.m_Sex = static_cast<eSexType>(sex);
  p.m_peerID = peer;
  p.m_bIsAI = ai;
  p.m_Personality = static_cast<ePersonalityTypes>(personality);
  return true;
}

// --- 0x2 chips ----------------------------------------------------------------------

int CPokerPlayer::* const gs_ChipsInts[] = {
    &CPokerPlayer::m_InitialCash,       &CPokerPlayer::m_CashInCurrentHand, &CPokerPlayer::m_CashInCurrentRound,
    &CPokerPlayer::m_StartingHandCash,  &CPokerPlayer::m_ToStayIn,          &CPokerPlayer::m_TotalBetThisRound,
    &CPokerPlayer::m_LastRaiseAmount,   &CPokerPlayer::m_LastBetAmount,     &CPokerPlayer::m_WinAmount,
    &CPokerPlayer::m_NumRebuys,
};
// The count is taken from the table, so a field added there is written and read without other
// changes. Its position in the table is its position on the wire, and both ends must have the same
// table.
const int kNumChipsInts = sizeof(gs_ChipsInts) / sizeof(gs_ChipsInts[0]);

// The displayed amount is not sent, only whether it has caught up with the real one. With a
// current value of 500, a display of 500.0 sends true and a display of 450.0 sends false.
void WriteChips(const CPokerPlayer& p, CNetBuffer& buffer) {
  buffer << static_cast<s32>(p.m_Cash.mCurrentValue)
         << (p.m_Cash.mDisplayValue == static_cast<float>(p.m_Cash.mCurrentValue));
  for (int CPokerPlayer::*field : gs_ChipsInts) {
    buffer << static_cast<s32>(p.*field);
  }
}

bool ReadChips(CPokerPlayer& p, CNetBuffer& buffer) {
  s32 cash = 0;
  bool displayed = false;
  s32 ints[kNumChipsInts];
  buffer >> cash >> displayed;
  ReadInts(buffer, ints);
  if (buffer.m_bReadError != 0) {
    return false;
  }
  p.m_Cash.mCurrentValue = cash;
  // The real amount is set in either case. Init, which takes the amount afresh, runs only if the
  // sender's display had caught up; otherwise the receiver's own display value is not assigned
  // here.
  p.m_Cash.mNeedRefigure |= CDoubleIntVar::REFIGURE_SET;
  if (displayed) {
    p.m_Cash.Init(cash);
  }
  for (int i = 0; i < kNumChipsInts; ++i) {
    p.*gs_ChipsInts[i] = ints[i];
  }
  return true;
}

// --- 0x4 betting --------------------------------------------------------------------

bool IsDecision(s32 value) { return gWireInRange(value, PD_NONE, MAX_PLAYER_DECISIONS - 1); }

// The order is the contract with ReadBetting: the s32 values with m_Position, a float, in their
// midst, then the three flags.
void WriteBetting(const CPokerPlayer& p, CNetBuffer& buffer) {
  buffer << static_cast<s32>(p.m_IsDecided) << static_cast<s32>(p.m_WhatWouldAIDo) << static_cast<s32>(p.m_Decision)
         << static_cast<s32>(p.m_LastDecision) << static_cast<s32>(p.m_PlayerCurrentRaise)
         << static_cast<s32>(p.m_PlayerBettingPositionIndex) << p.m_Position
         << static_cast<s32>(p.m_CurrentRoundBetNum) << static_cast<s32>(p.m_BettingSubstate)
         << static_cast<s32>(p.m_RoundFolded) << static_cast<s32>(p.m_RoundWentAllIn)
         << static_cast<s32>(p.m_NumPreFlopRaises) << p.m_bIsUp << p.m_bIsFolded << p.m_bAllIn;
}

bool ReadBetting(CPokerPlayer& p, CNetBuffer& buffer) {
  s32 decided = 0, advice = 0, decision = 0, last = 0, raise = 0, position = 0;
  f32 seatPosition = 0.0f;
  s32 betNum = 0, substate = 0, roundFolded = 0, roundAllIn = 0, preFlopRaises = 0;
  bool up = false, folded = false, allIn = false;
  buffer >> decided >> advice >> decision >> last >> raise >> position >> seatPosition >> betNum >> substate >>
      roundFolded >> roundAllIn >> preFlopRaises >> up >> folded >> allIn;
  // The bet number is a count, so it may equal kMaxRoundActions, while the folded round is an
  // index that stops at kMaxRounds - 1. That index may also be -1. The three decisions share one
  // test, which admits PD_NONE.
  if (buffer.m_bReadError != 0 || !gWireInRange(decided, DECISION_NOT_MADE, MAX_DECISION_STATII - 1) ||
      !IsDecision(advice) || !IsDecision(decision) || !IsDecision(last) ||
      !gWireInRange(betNum, 0, CPokerPlayer::kMaxRoundActions) || !gWireInRange(roundFolded, -1, CPokerPlayer::kMaxRounds - 1)) {
    return false;
  }
  p.m_IsDecided = static_cast<eDecisionStatus>(decided);
  p.m_WhatWouldAIDo = static_cast<ePlayerDecision>(advice);
  p.m_Decision = static_cast<ePlayerDecision>(decision);
  p.m_LastDecision = static_cast<ePlayerDecision>(last);
  p.m_PlayerCurrentRaise = raise;
  p.m_PlayerBettingPositionIndex = position;
  p.m_Position = seatPosition;
  p.m_CurrentRoundBetNum = betNum;
  p.m_BettingSubstate = substate;
  p.m_RoundFolded = roundFolded;
  p.m_RoundWentAllIn = roundAllIn;
  p.m_NumPreFlopRaises = preFlopRaises;
  p.m_bIsUp = up;
  p.m_bIsFolded = folded;
  p.m_bAllIn = allIn;
  return true;
}

// --- 0x8 hand -----------------------------------------------------------------------

void WriteHand(const CPokerPlayer& p, CNetBuffer& buffer) {
  // A pointer means nothing on another machine, so m_pCurHand is sent as a flag saying whether it
  // points at the low hand.
  buffer << static_cast<s32>(p.m_PreFlopHandRank) << static_cast<s32>(p.m_HandRank)
         << static_cast<s32>(p.m_MaxNumHandRanks) << static_cast<s32>(p.m_TopHandRank)
         << (p.m_pCurHand == &p.m_LowHand) << p.m_HighHand << p.m_LowHand;
}

// Takes the ranks, the current-hand flag, the high hand and the low hand in the order WriteHand
// sent them. Nothing reaches the player until both hands have been read and their hold marks
// compared.
bool ReadHand(CPokerPlayer& p, CNetBuffer& buffer) {
  s32 ranks[4];
  ReadInts(buffer, ranks);
  bool lowCurrent = false;
  buffer >> lowCurrent;
  // A player who sits at no table yet (a joiner learns of a newcomer before the table seats
  // him) has no deck to read his hands against; the hands warn of any cards they drop.
  CDeck* deck = p.m_pGame != nullptr ? p.m_pGame->GetDeck() : nullptr;
  // The hands are read into copies. If the high hand reads well and the low hand then fails, the
  // player still has both of his old hands.
  CHand high = p.m_HighHand;
  CHand low = p.m_LowHand;
  // The tests run left to right, so the low hand is read only after the high hand succeeded, and
  // neither is tried once the buffer has failed.
  if (buffer.m_bReadError != 0 || !high.Deserialize(buffer, deck) || !low.Deserialize(buffer, deck)) {
    return false;
  }
  // Both hands hold the same cards, so their hold marks agree.
  for (int i = 0; i < CHand::kMaxCards; ++i) {
    // Marks are compared as held or not held, not by exact mode: 1 against 2 agrees, 0 against 1
    // refuses the group.
    if ((high.m_CardHoldMode[i] != 0) != (low.m_CardHoldMode[i] != 0)) {
      SysMessage("CPokerPlayer::Deserialize - %s: hold mark %d differs between high (%d) and low (%d) hands.\n",
                 p.m_Name, i, high.m_CardHoldMode[i], low.m_CardHoldMode[i]);
      return false;
    }
  }
  p.m_PreFlopHandRank = ranks[0];
  p.m_HandRank = ranks[1];
  p.m_MaxNumHandRanks = ranks[2];
  p.m_TopHandRank = ranks[3];
  p.m_HighHand = high;
  p.m_LowHand = low;
  // Must point at the player's own members. The local copies are gone once this method returns.
  p.m_pCurHand = lowCurrent ? &p.m_LowHand : &p.m_HighHand;
  return true;
}

// --- 0x10 seat status ---------------------------------------------------------------

void WriteSeatStatus(const CPokerPlayer& p, CNetBuffer& buffer) {
  buffer << p.m_bHasButton << p.m_bIsBigBlind << p.m_bIsSmallBlind << p.m_bIsSittingOut << p.m_bPendingSittingOut
         << static_cast<s32>(p.m_IsOut) << static_cast<s32>(p.m_ExitState) << static_cast<s32>(p.m_AwardPlace)
         << p.m_WinPercentage;
}

// The out status and exit state are range-checked as plain integers before they become enum
// values. One value out of range refuses the whole group, flags included.
bool ReadSeatStatus(CPokerPlayer& p, CNetBuffer& buffer) {
  bool button = false, big = false, small = false, sittingOut = false, pendingSittingOut = false;
  s32 out = 0, exitState = 0, place = 0;
  f32 win = 0.0f;
  buffer >> button >> big >> small >> sittingOut >> pendingSittingOut >> out >> exitState >> place >> win;
  if (buffer.m_bReadError != 0 || !gWireInRange(out, OS_STILL_PLAYING, MAX_OUT_STATII - 1) ||
      !gWireInRange(exitState, EXIT_NONE, MAX_PLAYER_EXIT_STATES - 1)) {
    return false;
  }
  p.m_bHasButton = button;
  p.m_bIsBigBlind = big;
  p.m_bIsSmallBlind = small;
  p.m_bIsSittingOut = sittingOut;
  p.m_bPendingSittingOut = pendingSittingOut;
  p.m_IsOut = static_cast<eOutStatus>(out);
  p.m_ExitState = static_cast<ePlayerExitState>(exitState);
  p.m_AwardPlace = place;
  p.m_WinPercentage = win;
  return true;
}

// --- 0x20, 0x40, 0x800 and 0x1000: single fields -------------------------------------

template <bool CPokerPlayer::*Field>
void WriteFlag(const CPokerPlayer& p, CNetBuffer& buffer) {
  buffer << p.*Field;
}

// The member pointer is a template argument, so each flag gets its own function with the plain
// signature that the codec table needs. WriteFlag above is its counterpart.
template <bool CPokerPlayer::*Field>
bool ReadFlag(CPokerPlayer& p, CNetBuffer& buffer) {
  bool value = false;
  buffer >> value;
  if (buffer.m_bReadError != 0) {
    return false;
  }
  p.*Field = value;
  return true;
}

void WriteTableMove(const CPokerPlayer& p, CNetBuffer& buffer) { buffer << static_cast<s32>(p.m_NextGameIndex); }

bool ReadTableMove(CPokerPlayer& p, CNetBuffer& buffer) {
  s32 index = 0;
  buffer >> index;
  if (buffer.m_bReadError != 0) {
    return false;
  }
  p.m_NextGameIndex = index;
  return true;
}

// --- 0x100 outs ---------------------------------------------------------------------

void WriteOuts(const CPokerPlayer& p, CNetBuffer& buffer) {
  // The count goes first so that the reader knows how many card bytes follow. A count of -1 is
  // sent as it is and followed by no cards, which ReadOuts accepts.
  buffer << static_cast<s32>(p.m_NumOuts);
  for (int i = 0; i < p.m_NumOuts && i < CPokerPlayer::kMaxOuts; ++i) {
    buffer << static_cast<u8>(p.m_OutList[i]);
  }
}

bool ReadOuts(CPokerPlayer& p, CNetBuffer& buffer) {
  s32 n = 0;
  buffer >> n;
  // Allows -1 as well as 0 to kMaxOuts. For -1 and 0 the loops below do not run; the upper limit
  // keeps the reads inside the outs array.
  if (buffer.m_bReadError != 0 || !gWireInRange(n, -1, CPokerPlayer::kMaxOuts)) {
    return false;
  }
  u8 outs[CPokerPlayer::kMaxOuts] = {};
  for (int i = 0; i < n; ++i) {
    buffer >> outs[i];
    // A byte must be below MAX_CARD_INDEXES before it may be cast to a card index. One bad card
    // refuses the whole list, and the player's own list has not been touched yet.
    if (outs[i] >= CCard::MAX_CARD_INDEXES) {
      return false;
    }
  }
  if (buffer.m_bReadError != 0) {
    return false;
  }
  // The whole list is blanked first so that no old outs remain past the new count. If five outs
  // are replaced by three, entries 3 and 4 end up as CI_UNKNOWN.
  for (CCard::eCardIndex& out : p.m_OutList) {
    out = CCard::CI_UNKNOWN;
  }
  for (int i = 0; i < n; ++i) {
    p.m_OutList[i] = static_cast<CCard::eCardIndex>(outs[i]);
  }
  p.m_NumOuts = n;
  return true;
}

// --- 0x200 and 0x400 statistics -----------------------------------------------------

int CGameStats::* const gs_StatsInts[] = {
    &CGameStats::m_HandsPlayed,     &CGameStats::m_HandsFolded, &CGameStats::m_HandsWon,
    &CGameStats::m_NumShowdowns,    &CGameStats::m_NumShowdownsWon, &CGameStats::m_FlopsSeen,
    &CGameStats::m_FlopsRaised,     &CGameStats::m_NumPlayersTookOut, &CGameStats::m_NumAllIns,
    &CGameStats::m_NumAllInWins,
};
const int kNumStatsInts = sizeof(gs_StatsInts) / sizeof(gs_StatsInts[0]);

// Sends the counters in table order, then the folds for each round. It serves both the game and
// the hand statistics, so the two groups have the same layout.
void WriteStats(const CGameStats& stats, CNetBuffer& buffer) {
  for (int CGameStats::*field : gs_StatsInts) {
    buffer << static_cast<s32>(stats.*field);
  }
  for (int folds : stats.m_HandsFoldedRound) {
    buffer << static_cast<s32>(folds);
  }
}

bool ReadStats(CGameStats& stats, CNetBuffer& buffer) {
  // One array takes both parts, so a single error test covers them. The table has ten counters,
  // which puts the folds for round 0 at ints[10] and those for round 1 at ints[11].
  s32 ints[kNumStatsInts + CGameStats::kNumRounds];
  ReadInts(buffer, ints);
  if (buffer.m_bReadError != 0) {
    return false;
  }
  for (int i = 0; i < kNumStatsInts; ++i) {
    stats.*gs_StatsInts[i] = ints[i];
  }
  for (int i = 0; i < CGameStats::kNumRounds; ++i) {
    stats.m_HandsFoldedRound[i] = ints[kNumStatsInts + i];
  }
  return true;
}

void WriteGameStats(const CPokerPlayer& p, CNetBuffer& buffer) { WriteStats(p.m_GameStats, buffer); }
bool ReadGameStats(CPokerPlayer& p, CNetBuffer& buffer) { return ReadStats(p.m_GameStats, buffer); }
void WriteHandStats(const CPokerPlayer& p, CNetBuffer& buffer) { WriteStats(p.m_HandStats, buffer); }
bool ReadHandStats(CPokerPlayer& p, CNetBuffer& buffer) { return ReadStats(p.m_HandStats, buffer); }

// Serialize and Deserialize both work from this table, so a group's writer and reader are changed
// in one place. A new group needs an entry in bit order, and its reader must consume exactly what
// its writer sends, or the groups after it are read from the wrong position.
const SGroupCodec<CPokerPlayer> gs_GroupCodecs[] = {
    {CPokerPlayer::GROUP_IDENTITY, WriteIdentity, ReadIdentity},
    {CPokerPlayer::GROUP_CHIPS, WriteChips, ReadChips},
    {CPokerPlayer::GROUP_BETTING, WriteBetting, ReadBetting},
    {CPokerPlayer::GROUP_HAND, WriteHand, ReadHand},
    {CPokerPlayer::GROUP_SEAT_STATUS, WriteSeatStatus, ReadSeatStatus},
    {CPokerPlayer::GROUP_MUCK, WriteFlag<&CPokerPlayer::m_MuckCards>, ReadFlag<&CPokerPlayer::m_MuckCards>},
    {CPokerPlayer::GROUP_SYNC, WriteFlag<&CPokerPlayer::m_bWaitingForSync>, ReadFlag<&CPokerPlayer::m_bWaitingForSync>},
    {CPokerPlayer::GROUP_OUTS, WriteOuts, ReadOuts},
    {CPokerPlayer::GROUP_GAME_STATS, WriteGameStats, ReadGameStats},
    {CPokerPlayer::GROUP_HAND_STATS, WriteHandStats, ReadHandStats},
    {CPokerPlayer::GROUP_READY, WriteFlag<&CPokerPlayer::m_bPendingReady>, ReadFlag<&CPokerPlayer::m_bPendingReady>},
    {CPokerPlayer::GROUP_TABLE_MOVE, WriteTableMove, ReadTableMove},
};

}  // namespace

// Passes m_writeFlags as the set of groups to send. The method is const, so sending does not alter
// the player's fields.
bool CPokerPlayer::Serialize(CNetBuffer& buffer) const {
  return gWriteGroups(gs_GroupCodecs, *this, m_writeFlags, buffer);
}

// A reader applies its group before it returns true. If a later group is refused, the groups
// already accepted are not rolled back by these readers.
bool CPokerPlayer::Deserialize(CNetBuffer& buffer) {
  return gReadGroups(gs_GroupCodecs, *this, m_readFlags, buffer, "CPokerPlayer");
}
