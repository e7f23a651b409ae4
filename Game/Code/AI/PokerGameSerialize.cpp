// The table's wire form: its replication groups in their fixed order. Seats travel as one
// byte (0xFF for none), session players as their session index, cards as their index,
// resolved against the reader's own deck. Each group is read whole and checked before any
// of it is applied.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AI/ReplicatedGroups.h"
#include "Game/Code/AI/WireRange.h"
#include "NetTransport/CNetBuffer.h"

namespace {

const u8 kNoSeat = 0xFF;
// Matches the six cards that GetCommunityCards accepts, so a board taken from the wire does not
// trip its assert.
const int kMaxWireCommunityCards = 6;

// An index outside the table, such as -1, is sent as 0xFF and comes back as -1, so the original
// out-of-range value is not preserved.
u8 SeatByte(int seat) { return (seat >= 0 && seat < CPokerGame::kMaxSeats) ? static_cast<u8>(seat) : kNoSeat; }

// Sends the player's own m_PlayerIndex, not his position in m_PlayerList. The two have to agree,
// because the reader looks him up by position.
u8 PlayerSeatByte(const CPokerPlayer* player) { return player != nullptr ? SeatByte(player->m_PlayerIndex) : kNoSeat; }

u8 CardByte(const CCard* card) { return card != nullptr ? static_cast<u8>(card->m_Index & 0xFF) : 0; }

// A seat byte: 0xFF is -1; anything else must be a seat.
bool ReadSeat(CNetBuffer& buffer, int& seat) {
  u8 b = kNoSeat;
  buffer >> b;
  seat = b == kNoSeat ? -1 : b;
  // The seat is filled in even when this returns false, and may then lie past the table, so
  // callers must test the result before using it as an index.
  return b == kNoSeat || b < CPokerGame::kMaxSeats;
}

// Checks only for the negative case; the seat must already have passed ReadSeat. The lookup uses
// the list as it stands now, so the seats group has to be applied before groups that call this.
CPokerPlayer* SeatPlayer(const CPokerGame& game, int seat) { return seat < 0 ? nullptr : game.m_PlayerList[seat]; }

// The session player a byte names; false when it names none.
bool SessionPlayerOf(const CPokerGame& game, u8 b, CPokerPlayer*& player) {
  // Without a session no byte can be resolved. An index within range whose session slot is empty
  // fails too, leaving the player null.
  const CPokerSession* session = game.m_pPokerSession;
  if (session == nullptr || b >= session->GetMaxSessionPlayers()) {
    return false;
  }
  player = session->GetSessionPlayer(b);
  return player != nullptr;
}

// Entries before a bad byte are already written when this returns false, so callers pass local
// arrays and copy them only on success. Stream errors are left for the caller to check. With n of
// 0 it succeeds even without a deck.
bool ReadCards(const CPokerGame& game, CNetBuffer& buffer, CCard** cards, int n) {
  CDeck* deck = game.GetDeck();
  for (int i = 0; i < n; ++i) {
    u8 b = 0;
    buffer >> b;
    if (deck == nullptr || b >= CCard::MAX_CARD_INDEXES) {
      return false;
    }
    cards[i] = &deck->m_SingleDeckCards[b];
  }
  return true;
}

// Writes no count, so the reader has to learn n from an earlier field or from its own deck.
void WriteCards(CNetBuffer& buffer, CCard* const* cards, int n) {
  for (int i = 0; i < n; ++i) {
    buffer << CardByte(cards[i]);
  }
}

// --- Group 0x1 ----------------------------------------------------------------------

// The integers of the group after the title, in wire order.
int CPokerGame::* const gs_RulesInts[] = {
    &CPokerGame::m_HighLowGameType,
    &CPokerGame::m_MinChipSize,
    &CPokerGame::m_InitialStartingCash,
    &CPokerGame::m_InitialMinLimit,
    &CPokerGame::m_InitialBlind,
    &CPokerGame::m_InitialAnte,
    &CPokerGame::m_AnteStartLevel,
    &CPokerGame::m_InitialCashOnTable,
    &CPokerGame::m_MaxBettingRounds,
    &CPokerGame::m_NumInitialCardsDealt,
    &CPokerGame::m_NumInitialHoleCards,
    &CPokerGame::m_BettingRoundWhenLimitsRaise,
    &CPokerGame::m_MaxRaisesPerRound,
    &CPokerGame::m_MinLimitHandCountModNumber,
    &CPokerGame::m_BlindHandCountModNumber,
    &CPokerGame::m_AnteHandCountModNumber,
    &CPokerGame::m_HORSEGameChangeMod,
    &CPokerGame::m_HorseGameIndex,
};
// ReadRules takes the game index from the last slot, 17 of 18 entries, so m_HorseGameIndex must
// stay at the end of the table. Reordering or adding entries also changes the wire form.
const int kNumRulesInts = sizeof(gs_RulesInts) / sizeof(gs_RulesInts[0]);

// Sends each field at the fixed width of s32. The writer and ApplyInts walk the same table, so a
// field's position in it is its only identity on the wire.
template <int N>
void WriteInts(const CPokerGame& g, CNetBuffer& buffer, int CPokerGame::* const (&fields)[N]) {
  for (int CPokerGame::*field : fields) {
    buffer << static_cast<s32>(g.*field);
  }
}

// Fills a local array and leaves the game alone, which lets the caller check ranges before calling
// ApplyInts.
template <int N>
void ReadInts(CNetBuffer& buffer, s32 (&values)[N]) {
  for (s32& value : values) {
    buffer >> value;
  }
}

// Both arrays share N, so a value array of a different length than its field table does not
// compile.
template <int N>
void ApplyInts(CPokerGame& g, int CPokerGame::* const (&fields)[N], const s32 (&values)[N]) {
  for (int i = 0; i < N; ++i) {
    g.*fields[i] = values[i];
  }
}

void WriteRules(const CPokerGame& g, CNetBuffer& buffer) {
  buffer.WriteString(g.m_Title);
  WriteInts(g, buffer, gs_RulesInts);
  buffer << g.m_NetMaxDecisionTime << static_cast<s32>(g.m_GameType) << static_cast<s32>(g.m_OverallGameType)
         << static_cast<s32>(g.m_LimitType);
}

bool ReadRules(CPokerGame& g, CNetBuffer& buffer) {
  // Sized from the member itself, so the text read here cannot be longer than the title field.
  char title[sizeof(g.m_Title)];
  buffer.ReadString(title, sizeof(title));
  s32 ints[kNumRulesInts];
  ReadInts(buffer, ints);
  u32 decisionTime = 0;
  s32 gameType = 0, overallType = 0, limitType = 0;
  buffer >> decisionTime >> gameType >> overallType >> limitType;
  const s32 horseIndex = ints[kNumRulesInts - 1];
  // The enums are checked as plain integers before they are cast. The game index may be 0 to 4; a
  // 5 refuses the whole group and leaves title and limits as they were.
  if (buffer.m_bReadError != 0 || !gWireInRange(gameType, 0, MAX_POKERGAME_TYPES - 1) ||
      !gWireInRange(overallType, 0, MAX_POKERGAME_TYPES - 1) || !gWireInRange(limitType, 0, MAX_BETLIMIT_TYPES - 1) ||
      !gWireInRange(horseIndex, 0, 4)) {
    return false;
  }
  g.SetTitle(title);
  ApplyInts(g, gs_RulesInts, ints);
  g.m_NetMaxDecisionTime = decisionTime;
  g.m_GameType = static_cast<ePokerGameType>(gameType);
  g.m_OverallGameType = static_cast<ePokerGameType>(overallType);
  g.m_LimitType = static_cast<eBetLimitType>(limitType);
  return true;
}

// --- Group 0x2 ----------------------------------------------------------------------

void WriteState(const CPokerGame& g, CNetBuffer& buffer) {
  buffer << static_cast<s32>(g.m_GamePhase) << static_cast<s32>(g.m_GameState) << static_cast<s32>(g.m_PendingGameState)
         << static_cast<s32>(g.m_PreviousGameState) << static_cast<s32>(g.m_NextDealState)
         << static_cast<s32>(g.m_SubState) << static_cast<s32>(g.m_GameStateBettingRound);
}

bool ReadState(CPokerGame& g, CNetBuffer& buffer) {
  s32 phase = 0, state = 0, pending = 0, previous = 0, nextDeal = 0, subState = 0, round = 0;
  buffer >> phase >> state >> pending >> previous >> nextDeal >> subState >> round;
  const int lastState = MAX_GAME_STATES - 1;
  if (buffer.m_bReadError != 0 || !gWireInRange(phase, GAME_PHASE_HAND_INIT, MAX_GAME_PHASES - 1) ||
      !gWireInRange(state, GS_NONE, lastState) || !gWireInRange(pending, GS_NONE, lastState) ||
      !gWireInRange(previous, GS_NONE, lastState) || !gWireInRange(nextDeal, GS_NONE, lastState)) {
    return false;
  }
  // Fields are assigned directly, here and in the other readers, not through the setters the table
  // uses for its own changes. The readers therefore make no MarkUpdated call for what they have
  // just received.
  g.m_GamePhase = static_cast<eGamePhase>(phase);
  g.m_GameState = static_cast<ePokerGameState>(state);
  g.m_PendingGameState = static_cast<ePokerGameState>(pending);
  g.m_PreviousGameState = static_cast<ePokerGameState>(previous);
  g.m_NextDealState = static_cast<ePokerGameState>(nextDeal);
  g.m_SubState = subState;
  g.m_GameStateBettingRound = round;
  return true;
}

// --- Group 0x10 ---------------------------------------------------------------------

void WriteSeats(const CPokerGame& g, CNetBuffer& buffer) {
  buffer << static_cast<s32>(g.m_MaximumPlayers);
  for (const CPokerPlayer* player : g.m_PlayerList) {
    // Seats carry session indexes, not seat numbers, because the position in the list already
    // gives the seat. A player who is not found in the session, or a table without one, goes out
    // as an empty seat.
    const int index = (player != nullptr && g.m_pPokerSession != nullptr) ? g.m_pPokerSession->FindPlayerIndex(player) : -1;
    buffer << (index < 0 ? kNoSeat : static_cast<u8>(index));
  }
}

bool ReadSeats(CPokerGame& g, CNetBuffer& buffer) {
  s32 maximum = 0;
  buffer >> maximum;
  CPokerPlayer* seats[CPokerGame::kMaxSeats] = {};
  for (CPokerPlayer*& player : seats) {
    u8 b = kNoSeat;
    buffer >> b;
    // 0xFF leaves the slot null as an empty seat. Any other byte must name a session player, and
    // one that does not refuses the group before the table is touched.
    if (b != kNoSeat && !SessionPlayerOf(g, b, player)) {
      return false;
    }
  }
  if (buffer.m_bReadError != 0 || !gWireInRange(maximum, 0, CPokerGame::kMaxSeats)) {
    return false;
  }
  g.m_MaximumPlayers = maximum;
  // Old occupants are detached before the new ones are attached. A player who moves from seat 2 to
  // seat 5 is in both lists, so the reverse order would end with his game cleared. The m_pGame
  // test leaves alone a player who already belongs to another table.
  for (CPokerPlayer* player : g.m_PlayerList) {
    if (player != nullptr && player->m_pGame == &g) {
      player->SetGame(nullptr);
    }
  }
  for (int seat = 0; seat < CPokerGame::kMaxSeats; ++seat) {
    g.m_PlayerList[seat] = seats[seat];
    if (seats[seat] != nullptr) {
      seats[seat]->SetGame(&g);
      // A player whose profile has not arrived gets his AI once it has; never a stop on peer data.
      if (seats[seat]->m_pPlayerProfile != nullptr) {
        seats[seat]->SetupAI(nullptr);
      }
    }
  }
  return true;
}

// --- Group 0x20 ---------------------------------------------------------------------

void WriteObservers(const CPokerGame& g, CNetBuffer& buffer) {
  buffer << static_cast<s32>(g.m_NumObservers);
  for (int i = 0; i < g.m_NumObservers; ++i) {
    // Observers have no seat, so they are named by session index, which the reader passes to
    // GetSessionPlayer.
    buffer << static_cast<u8>(g.m_ObserverList[i]->m_SessionPlayerIndex);
  }
}

bool ReadObservers(CPokerGame& g, CNetBuffer& buffer) {
  s32 n = 0;
  buffer >> n;
  // The count is checked before the loop because it bounds the writes into the local array.
  if (buffer.m_bReadError != 0 || !gWireInRange(n, 0, CPokerGame::kMaxObservers)) {
    return false;
  }
  CPokerPlayer* observers[CPokerGame::kMaxObservers] = {};
  for (int i = 0; i < n; ++i) {
    u8 b = kNoSeat;
    buffer >> b;
    // Unlike the seats, this list has no marker for an empty entry: each counted byte has to name
    // a session player.
    if (!SessionPlayerOf(g, b, observers[i])) {
      return false;
    }
  }
  for (int i = 0; i < g.m_NumObservers; ++i) {
    if (g.m_ObserverList[i] != nullptr && g.m_ObserverList[i]->m_pGame == &g) {
      g.m_ObserverList[i]->SetGame(nullptr);
    }
  }
  // Runs over the full array, not just n, so a shorter list leaves no old entries behind: going
  // from 4 observers to 2 sets slots 2 and 3 to null.
  for (int i = 0; i < CPokerGame::kMaxObservers; ++i) {
    g.m_ObserverList[i] = observers[i];
    if (observers[i] != nullptr) {
      observers[i]->SetGame(&g);
    }
  }
  g.m_NumObservers = n;
  return true;
}

// --- Groups 0x40 and 0x80: a counted list of seated players -------------------------

void WriteSeatList(CNetBuffer& buffer, CPokerPlayer* const* list, int n) {
  buffer << static_cast<s32>(n);
  for (int i = 0; i < n; ++i) {
    buffer << PlayerSeatByte(list[i]);
  }
}

// Players are looked up in m_PlayerList, so the seats must be current first. An entry of 0xFF is
// accepted and still counts: bytes 2, 0xFF, 5 give the player in seat 2, a null and the player in
// seat 5, with a count of 3.
bool ReadSeatList(CPokerGame& g, CNetBuffer& buffer, CPokerPlayer** list, int& count) {
  s32 n = 0;
  buffer >> n;
  if (buffer.m_bReadError != 0 || !gWireInRange(n, 0, CPokerGame::kMaxSeats)) {
    return false;
  }
  CPokerPlayer* players[CPokerGame::kMaxSeats] = {};
  for (int i = 0; i < n; ++i) {
    int seat = -1;
    if (!ReadSeat(buffer, seat)) {
      return false;
    }
    players[i] = SeatPlayer(g, seat);
  }
  // ReadSeat starts from 0xFF and does not look at the error flag, so a byte that could not be
  // read may pass as no seat. This check catches a list that ends early.
  if (buffer.m_bReadError != 0) {
    return false;
  }
  for (int i = 0; i < CPokerGame::kMaxSeats; ++i) {
    list[i] = players[i];
  }
  count = n;
  return true;
}

void WriteJustOut(const CPokerGame& g, CNetBuffer& buffer) {
  WriteSeatList(buffer, g.m_pJustOutPlayer, g.m_NumJustOutPlayers);
}
bool ReadJustOut(CPokerGame& g, CNetBuffer& buffer) {
  return ReadSeatList(g, buffer, g.m_pJustOutPlayer, g.m_NumJustOutPlayers);
}
void WriteNewTournPlayers(const CPokerGame& g, CNetBuffer& buffer) {
  WriteSeatList(buffer, g.m_pNewTournPlayers, g.m_NumNewTournPlayers);
}
bool ReadNewTournPlayers(CPokerGame& g, CNetBuffer& buffer) {
  return ReadSeatList(g, buffer, g.m_pNewTournPlayers, g.m_NumNewTournPlayers);
}

// --- Group 0x100 --------------------------------------------------------------------

void WritePot(const CPokerGame& g, CNetBuffer& buffer) {
  // The flag after the pot tells the reader whether the sender's display had already caught up
  // with the current value of the whole pot.
  const CDoubleIntVar& whole = g.mPot.m_Pot[0];
  buffer << g.mPot << (whole.mDisplayValue == static_cast<float>(whole.mCurrentValue));
}

bool ReadPot(CPokerGame& g, CNetBuffer& buffer) {
  CPot pot = g.mPot;  // the displays run on from where they are
  bool displayed = false;
  buffer >> pot >> displayed;
  if (buffer.m_bReadError != 0) {
    return false;
  }
  // The stream was read into a copy, so a failed read leaves the table's pot and its running
  // display unchanged.
  g.mPot = pot;
  if (displayed) {
    // With the sender's display at rest, the reader's is started afresh at the received value. If
    // the pot is 300 and the local display stood at 220, Init is given 300; without the flag the
    // display carries on from 220.
    g.mPot.m_Pot[0].Init(g.mPot.m_Pot[0].mCurrentValue);
  }
  return true;
}

// --- Group 0x200 --------------------------------------------------------------------

void WriteButton(const CPokerGame& g, CNetBuffer& buffer) {
  // A blind index of -1 travels as 0xFF, so a hand without one of the blinds needs no extra flag.
  buffer << SeatByte(g.m_ButtonPlayerIndex) << SeatByte(g.m_SmallBlindPlayerIndex) << SeatByte(g.m_BigBlindPlayerIndex);
}

bool ReadButton(CPokerGame& g, CNetBuffer& buffer) {
  int button = -1, small = -1, big = -1;
  const bool seats = ReadSeat(buffer, button) & ReadSeat(buffer, small) & ReadSeat(buffer, big);
  // Either blind may be missing, but the button may not: 0xFF in the first byte refuses the group.
  if (buffer.m_bReadError != 0 || !seats || button < 0) {
    return false;
  }
  g.m_ButtonPlayerIndex = button;
  g.m_SmallBlindPlayerIndex = small;
  g.m_BigBlindPlayerIndex = big;
  return true;
}

// --- Group 0x4 ----------------------------------------------------------------------

int CPokerGame::* const gs_BettingInts[] = {
    &CPokerGame::m_Bet,
    &CPokerGame::m_Raise,
    &CPokerGame::m_CurrentRaise,
    &CPokerGame::m_WhoIsUp,
    &CPokerGame::m_WhoIsDisplayed,
    &CPokerGame::m_NumPlayersActiveInGame,
    &CPokerGame::mNumActivePlayersInCurrentHand,
    &CPokerGame::mNumActiveHumanPlayersInCurrentHand,
    &CPokerGame::mNumPlayersBetThisRound,
    &CPokerGame::m_NumPlayersAllIn,
    &CPokerGame::mNumActiveNonAllInPlayers,
    &CPokerGame::m_MinimumBet,
    &CPokerGame::m_MaximumBet,
    &CPokerGame::m_FirstToBetPlayerIndex,
    &CPokerGame::m_NumRaisesThisRound,
};
const int kNumBettingInts = sizeof(gs_BettingInts) / sizeof(gs_BettingInts[0]);
// Positions in gs_BettingInts, counted from 0. They must move with their fields, or ReadBetting
// checks the wrong values. These three hold seats but travel as integers, so ReadSeat does not
// check them.
const int kWhoIsUp = 3, kWhoIsDisplayed = 4, kFirstToBet = 13;

// The seats of the group, sent as bytes.
int CPokerGame::* const gs_BettingSeats[] = {
    &CPokerGame::m_LastPlayerUpIndex,
    &CPokerGame::m_WinningPlayerIndex,
    &CPokerGame::m_LastRaisePlayerIndex,
    &CPokerGame::m_OpeningBetPlayerIndex,
};
const int kNumBettingSeats = sizeof(gs_BettingSeats) / sizeof(gs_BettingSeats[0]);

void WriteBetting(const CPokerGame& g, CNetBuffer& buffer) {
  // Sent as a bool, so a nonzero value other than 1 arrives as 1.
  buffer << (g.m_bAllBettingDone != 0);
  WriteInts(g, buffer, gs_BettingInts);
  for (int CPokerGame::*seat : gs_BettingSeats) {
    buffer << SeatByte(g.*seat);
  }
  buffer << PlayerSeatByte(g.m_pLastPlayerFolded);
}

bool ReadBetting(CPokerGame& g, CNetBuffer& buffer) {
  bool done = false;
  buffer >> done;
  s32 ints[kNumBettingInts];
  ReadInts(buffer, ints);
  int seats[kNumBettingSeats];
  bool valid = true;
  for (int& seat : seats) {
    // Gathers the result without stopping, so the remaining seat bytes and the folded player are
    // still consumed after a bad one. The verdict comes in the one test below.
    valid &= ReadSeat(buffer, seat);
  }
  int folded = -1;
  valid &= ReadSeat(buffer, folded);
  const int lastSeat = CPokerGame::kMaxSeats - 1;
  // -1 is legal for these three and means no seat; the upper end is the last seat, not the number
  // of seats.
  if (buffer.m_bReadError != 0 || !valid || !gWireInRange(ints[kWhoIsUp], -1, lastSeat) ||
      !gWireInRange(ints[kWhoIsDisplayed], -1, lastSeat) || !gWireInRange(ints[kFirstToBet], -1, lastSeat)) {
    return false;
  }
  g.m_bAllBettingDone = done ? 1 : 0;
  ApplyInts(g, gs_BettingInts, ints);
  for (int i = 0; i < kNumBettingSeats; ++i) {
    g.*gs_BettingSeats[i] = seats[i];
  }
  // The pointer is rebuilt from the seat through the reader's own list, so an empty seat or 0xFF
  // gives null.
  g.m_pLastPlayerFolded = SeatPlayer(g, folded);
  return true;
}

// --- Group 0x8 ----------------------------------------------------------------------

int CPokerGame::* const gs_HandInts[] = {
    &CPokerGame::m_NumHands,  &CPokerGame::m_BettingRound, &CPokerGame::m_NumPlayersWinningMoney,
    &CPokerGame::m_NumPlayersWithBestHand, &CPokerGame::m_ForcedBet, &CPokerGame::m_MinLimit,
    &CPokerGame::m_MinLimitInc, &CPokerGame::m_Blind, &CPokerGame::m_BlindInc,
    &CPokerGame::m_Ante, &CPokerGame::m_AllPlayersSittingOut,
};
// Position of m_BettingRound in gs_HandInts; it has to follow the field if the table is reordered.
const int kBettingRound = 1;

void WriteHand(const CPokerGame& g, CNetBuffer& buffer) { WriteInts(g, buffer, gs_HandInts); }

bool ReadHand(CPokerGame& g, CNetBuffer& buffer) {
  // Sized from the field table, so a field added there is read and applied without a change here.
  s32 ints[sizeof(gs_HandInts) / sizeof(gs_HandInts[0])];
  ReadInts(buffer, ints);
  // The round may be -1 as well as 0 to 4, so a check that starts at 0 would refuse a state that
  // is allowed.
  if (buffer.m_bReadError != 0 || !gWireInRange(ints[kBettingRound], -1, 4)) {
    return false;
  }
  ApplyInts(g, gs_HandInts, ints);
  return true;
}

// --- Groups 0x400 and 0x800: the deal position and the shoe -------------------------

void WriteDeal(const CPokerGame& g, CNetBuffer& buffer) {
  // A missing deck or dealer is written as 0 so that the group keeps its two integers and the
  // groups after it stay aligned.
  const CDeck* deck = g.GetDeck();
  buffer << static_cast<s32>(deck != nullptr ? deck->m_DeckIndex : 0)
         << static_cast<s32>(g.m_pDealer != nullptr ? g.m_pDealer->mPlayerCardRoundsDealt : 0);
}

bool ReadDeal(CPokerGame& g, CNetBuffer& buffer) {
  s32 deckIndex = 0, rounds = 0;
  buffer >> deckIndex >> rounds;
  CDeck* deck = g.GetDeck();
  // The reader needs a deck of its own to apply the position to; without one the group is refused
  // even when both numbers are fine.
  if (buffer.m_bReadError != 0 || deck == nullptr || deckIndex < 0 || rounds < 0) {
    return false;
  }
  deck->m_DeckIndex = deckIndex;
  g.m_pDealer->mPlayerCardRoundsDealt = rounds;
  return true;
}

// No count is sent. The reader takes as many bytes as its own deck has cards, so both ends must
// have a deck with the same m_NumTotalCards or the groups that follow are misread.
void WriteShoe(const CPokerGame& g, CNetBuffer& buffer) {
  const CDeck* deck = g.GetDeck();
  const int n = (deck != nullptr && deck->m_ppShuffledCards != nullptr) ? deck->m_NumTotalCards : 0;
  for (int i = 0; i < n; ++i) {
    buffer << CardByte(deck->m_ppShuffledCards[i]);
  }
}

bool ReadShoe(CPokerGame& g, CNetBuffer& buffer) {
  CDeck* deck = g.GetDeck();
  if (deck == nullptr || deck->m_ppShuffledCards == nullptr) {
    return false;
  }
  CCard* shoe[CCard::MAX_CARD_INDEXES * 12];
  const int n = deck->m_NumTotalCards;
  // The size test has to come first: it stops ReadCards from running past the local array, which
  // has room for twelve times MAX_CARD_INDEXES.
  if (n > static_cast<int>(sizeof(shoe) / sizeof(shoe[0])) || !ReadCards(g, buffer, shoe, n) ||
      buffer.m_bReadError != 0) {
    return false;
  }
  for (int i = 0; i < n; ++i) {
    // ReadCards hands out pointers into the single deck, so in a shoe of several decks equal cards
    // are the same object: two entries with index 7 hold one pointer.
    deck->m_ppShuffledCards[i] = shoe[i];
  }
  return true;
}

// --- Groups 0x1000 and 0x2000: community and known cards ----------------------------

void WriteCommunity(const CPokerGame& g, CNetBuffer& buffer) {
  // One count serves all three lists, which therefore have to be equally long: a board of 3 sends
  // 9 card bytes.
  const int n = g.m_NumCommunityCards;
  buffer << static_cast<s32>(n);
  WriteCards(buffer, g.m_CommunityCards, n);
  WriteCards(buffer, g.m_OrderedCommunityCardsHigh, n);
  WriteCards(buffer, g.m_OrderedCommunityCardsLow, n);
  buffer << static_cast<s32>(g.m_CommCardsFlushSuit) << static_cast<s32>(g.m_CommCardsMaxMatchingSuit)
         << static_cast<s32>(g.m_CommCardsMaxInOrder);
}

bool ReadCommunity(CPokerGame& g, CNetBuffer& buffer) {
  s32 n = 0;
  buffer >> n;
  if (buffer.m_bReadError != 0 || !gWireInRange(n, 0, kMaxWireCommunityCards)) {
    return false;
  }
  // Starts out all null, so copying the full length below also clears the slots past n. After a
  // board of 5, a received board of 3 leaves none of the old cards behind.
  CCard* cards[3][CPokerGame::kMaxCommunityCards] = {};
  for (CCard** list : cards) {
    if (!ReadCards(g, buffer, list, n)) {
      return false;
    }
  }
  s32 flushSuit = 0, matchingSuit = 0, inOrder = 0;
  buffer >> flushSuit >> matchingSuit >> inOrder;
  // Checked only after the three summary values, so a stream that ends anywhere in the group
  // leaves the old board whole.
  if (buffer.m_bReadError != 0) {
    return false;
  }
  for (int i = 0; i < CPokerGame::kMaxCommunityCards; ++i) {
    g.m_CommunityCards[i] = cards[0][i];
    g.m_OrderedCommunityCardsHigh[i] = cards[1][i];
    g.m_OrderedCommunityCardsLow[i] = cards[2][i];
  }
  g.m_NumCommunityCards = n;
  g.m_CommCardsFlushSuit = flushSuit;
  g.m_CommCardsMaxMatchingSuit = matchingSuit;
  g.m_CommCardsMaxInOrder = inOrder;
  return true;
}

// The known cards and their ordered copy share one count, so m_OrderedKnownCards must hold as many
// cards as m_KnownCards when this runs.
void WriteKnown(const CPokerGame& g, CNetBuffer& buffer) {
  buffer << static_cast<s32>(g.m_NumKnownCards);
  WriteCards(buffer, g.m_KnownCards, g.m_NumKnownCards);
  WriteCards(buffer, g.m_OrderedKnownCards, g.m_NumKnownCards);
}

bool ReadKnown(CPokerGame& g, CNetBuffer& buffer) {
  s32 n = 0;
  buffer >> n;
  if (buffer.m_bReadError != 0 || !gWireInRange(n, 0, CPokerGame::kMaxKnownCards)) {
    return false;
  }
  CCard* known[CPokerGame::kMaxKnownCards] = {};
  CCard* ordered[CPokerGame::kMaxKnownCards] = {};
  // Both lists are resolved before either is applied, so the ordered cards cannot come from a
  // different update than the plain ones.
  if (!ReadCards(g, buffer, known, n) || !ReadCards(g, buffer, ordered, n) || buffer.m_bReadError != 0) {
    return false;
  }
  for (int i = 0; i < CPokerGame::kMaxKnownCards; ++i) {
    g.m_KnownCards[i] = known[i];
    g.m_OrderedKnownCards[i] = ordered[i];
  }
  g.m_NumKnownCards = n;
  return true;
}

// --- Group 0x4000 -------------------------------------------------------------------

void WriteShowdown(const CPokerGame& g, CNetBuffer& buffer) {
  buffer << static_cast<s32>(g.mNumPlayersInAllInShowDown) << static_cast<s32>(g.m_NumShowdownPlayers)
         << static_cast<s32>(g.m_ExtraShowdowns) << static_cast<s32>(g.m_CurrentShowdownType);
  for (int i = 0; i < g.mNumPlayersInAllInShowDown; ++i) {
    buffer << PlayerSeatByte(g.m_pAllInShowdownPlayers[i]);
  }
  buffer << static_cast<s32>(g.m_ShowdownHandType[0]) << static_cast<s32>(g.m_ShowdownHandType[1]);
  // These two lists go out at full length with 0xFF for empty slots, whatever m_NumShowdownPlayers
  // says. The all-in list above is cut to its count instead.
  for (const auto& list : g.m_pShowdownPlayers) {
    for (const CPokerPlayer* player : list) {
      buffer << PlayerSeatByte(player);
    }
  }
}

bool ReadShowdown(CPokerGame& g, CNetBuffer& buffer) {
  s32 allIn = 0, showdown = 0, extra = 0, type = 0;
  buffer >> allIn >> showdown >> extra >> type;
  if (buffer.m_bReadError != 0 || !gWireInRange(allIn, 0, CPokerGame::kMaxSeats) ||
      !gWireInRange(showdown, 0, CPokerGame::kMaxSeats) || !gWireInRange(type, 0, 1)) {
    return false;
  }
  CPokerPlayer* allInPlayers[CPokerGame::kMaxSeats] = {};
  bool valid = true;
  for (int i = 0; i < allIn; ++i) {
    int seat = -1;
    valid &= ReadSeat(buffer, seat);
    // After a bad byte the seat may lie outside the table, so it is used as an index only while
    // all bytes so far were legal. The loop goes on reading, and the group is refused below.
    allInPlayers[i] = valid ? SeatPlayer(g, seat) : nullptr;
  }
  s32 handType[2] = {};
  buffer >> handType[0] >> handType[1];
  CPokerPlayer* lists[2][CPokerGame::kMaxSeats] = {};
  for (auto& list : lists) {
    for (CPokerPlayer*& player : list) {
      int seat = -1;
      valid &= ReadSeat(buffer, seat);
      player = valid ? SeatPlayer(g, seat) : nullptr;
    }
  }
  if (buffer.m_bReadError != 0 || !valid) {
    return false;
  }
  g.mNumPlayersInAllInShowDown = allIn;
  g.m_NumShowdownPlayers = showdown;
  g.m_ExtraShowdowns = extra;
  g.m_CurrentShowdownType = type;
  for (int i = 0; i < CPokerGame::kMaxSeats; ++i) {
    // Slots past the count keep their former players, so this list is meaningful only up to
    // mNumPlayersInAllInShowDown. The two showdown lists are replaced in full.
    if (i < allIn) {
      g.m_pAllInShowdownPlayers[i] = allInPlayers[i];
    }
    g.m_pShowdownPlayers[0][i] = lists[0][i];
    g.m_pShowdownPlayers[1][i] = lists[1][i];
  }
  g.m_ShowdownHandType[0] = handType[0];
  g.m_ShowdownHandType[1] = handType[1];
  return true;
}

// --- Groups 0x8000 and 0x10000 ------------------------------------------------------

void WriteTournament(const CPokerGame& g, CNetBuffer& buffer) {
  buffer << static_cast<s32>(g.m_TournamentMode) << static_cast<s32>(g.m_InitialTournPlayers)
         << static_cast<s32>(g.m_InitialTournTables) << static_cast<s32>(g.m_CurrentTournTables);
}

bool ReadTournament(CPokerGame& g, CNetBuffer& buffer) {
  s32 mode = 0, players = 0, tables = 0, current = 0;
  buffer >> mode >> players >> tables >> current;
  // Only the mode is held to a range, since it is cast to an enum; the player and table counts are
  // taken as sent.
  if (buffer.m_bReadError != 0 || !gWireInRange(mode, TOURNAMENT_NONE, TOURNAMENT_HEADS_UP_LADDER)) {
    return false;
  }
  g.m_TournamentMode = static_cast<eTournMode>(mode);
  g.m_InitialTournPlayers = players;
  g.m_InitialTournTables = tables;
  g.m_CurrentTournTables = current;
  return true;
}

// m_NeedDispersion is sent as a number because it is more than a yes or no: RemovePlayerFromGame
// sets it to 2, which a bool would turn into 1.
void WriteDispersion(const CPokerGame& g, CNetBuffer& buffer) {
  buffer << static_cast<s32>(g.m_NumPendingDispersionPlayers) << static_cast<s32>(g.m_NumPendingDispersionObservers)
         << static_cast<s32>(g.m_NeedDispersion);
}

bool ReadDispersion(CPokerGame& g, CNetBuffer& buffer) {
  s32 players = 0, observers = 0, need = 0;
  buffer >> players >> observers >> need;
  if (buffer.m_bReadError != 0) {
    return false;
  }
  g.m_NumPendingDispersionPlayers = players;
  g.m_NumPendingDispersionObservers = observers;
  g.m_NeedDispersion = need;
  return true;
}

// The wire order of the groups.
const SGroupCodec<CPokerGame> gs_GroupCodecs[] = {
    {CPokerGame::GROUP_RULES, WriteRules, ReadRules},
    {CPokerGame::GROUP_STATE, WriteState, ReadState},
    {CPokerGame::GROUP_SEATS, WriteSeats, ReadSeats},
    {CPokerGame::GROUP_OBSERVERS, WriteObservers, ReadObservers},
    {CPokerGame::GROUP_JUST_OUT, WriteJustOut, ReadJustOut},
    {CPokerGame::GROUP_NEW_TOURN_PLAYERS, WriteNewTournPlayers, ReadNewTournPlayers},
    {CPokerGame::GROUP_POT, WritePot, ReadPot},
    {CPokerGame::GROUP_BUTTON, WriteButton, ReadButton},
    {CPokerGame::GROUP_BETTING, WriteBetting, ReadBetting},
    {CPokerGame::GROUP_HAND, WriteHand, ReadHand},
    {CPokerGame::GROUP_DEAL, WriteDeal, ReadDeal},
    {CPokerGame::GROUP_SHOE, WriteShoe, ReadShoe},
    {CPokerGame::GROUP_COMMUNITY, WriteCommunity, ReadCommunity},
    {CPokerGame::GROUP_KNOWN, WriteKnown, ReadKnown},
    {CPokerGame::GROUP_SHOWDOWN, WriteShowdown, ReadShowdown},
    {CPokerGame::GROUP_TOURNAMENT, WriteTournament, ReadTournament},
    {CPokerGame::GROUP_DISPERSION, WriteDispersion, ReadDispersion},
};

}  // namespace

// Writing and reading share one table, so both ends need the same group order. GROUP_SEATS must
// stay ahead of the just-out, newcomer, betting and showdown groups, whose readers turn seat bytes
// into players through m_PlayerList.
bool CPokerGame::Serialize(CNetBuffer& buffer) const {
  return gWriteGroups(gs_GroupCodecs, *this, m_writeFlags, buffer);
}

// Each reader applies its group as soon as that group checks out. A later group that fails does
// not undo the earlier ones, so a false result can leave the table partly updated.
bool CPokerGame::Deserialize(CNetBuffer& buffer) {
  return gReadGroups(gs_GroupCodecs, *this, m_readFlags, buffer, "CPokerGame");
}
