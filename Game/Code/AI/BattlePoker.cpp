/*
 * Runs a timed game in which players turn up and take cards from a shared table, moved along by
 * one status that most calls check before acting. Players join before StartGame, which prepares
 * the deck and goes through EndRound to the wait for a round. StartNextRound begins play, Update
 * ends it on time or when the hands are full, and EndRound then banks the scores and either waits
 * again or names the game winner. ClearGame returns to the unstarted state, where players can be
 * changed. Each change reported to the screen goes out as an event on the table given to
 * StartGame.
 */
#include "Game/Code/AI/BattlePoker.h"

#include "Game/Code/AI/HandTypes.h"
#include "Shell/Code/ShEvents.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"

CBattlePokerGameParams::CBattlePokerGameParams()
    : iRoundTimeMS(30000),
      iMaxRounds(5),
      iCardHideTimeMS(3000),
      iShuffleTimeMS(100),
      iWinningHandAward(5),
      iSplitPotAward(2),
      aScorePerHandType() {
  // By default a hand type is worth its index plus one, so even the lowest type earns a point.
  for (int i = 0; i < MAX_TRUE_HAND_TYPES; ++i) {
    aScorePerHandType[i] = i + 1;
  }
}

CBattlePokerPlayer::CBattlePokerPlayer()
    : m_bIsActive(false), m_iPlayerIndex(kNone), m_iPadIndex(kNone), m_iScore(0), m_iRoundScore(0) {
  m_hand.ClearHand(1);
}

// Without free, the slot keeps its pad and stays active, so the same players can start another
// game.
void CBattlePokerPlayer::Reset(bool free) {
  m_hand.ClearHand(1);
  m_iScore = 0;
  m_iRoundScore = 0;
  if (free) {
    m_bIsActive = false;
    m_iPlayerIndex = kNone;
    m_iPadIndex = kNone;
  }
}

// The single game object is built on the first call.
CBattlePoker* CBattlePoker::Get() {
  static CBattlePoker s_Game;
  return &s_Game;
}

CBattlePoker::CBattlePoker()
    : m_eStatus(STATUS_NOT_STARTED),
      m_pEvents(nullptr),
      m_deck(nullptr, 52, 1),
      m_aCardStatus(),
      m_aCardRevealTime(),
      m_iGameTimer(0),
      m_iNumPlayers(0),
      m_iNumCardsTaken(0),
      m_iCurrentRound(0),
      m_iNumRoundWinners(0),
      m_apRoundWinners(),
      m_pGameWinner(nullptr),
      m_bPaused(false) {
  TurnAllCardsDown();
}

CBattlePoker::~CBattlePoker() { ClearGame(); }

// Takes the lowest free slot. It fails once a game has started, when the pad already has a player,
// or when all slots are in use.
bool CBattlePoker::AddPlayer(u32 pad) {
  if (m_eStatus != STATUS_NOT_STARTED || GetPlayerByPadIndex(pad) != nullptr) {
    return false;
  }
  for (u32 i = 0; i < MAX_BATTLE_POKER_PLAYERS; ++i) {
    CBattlePokerPlayer& player = m_aPlayers[i];
    if (!player.m_bIsActive) {
      player.Reset(false);
      player.m_bIsActive = true;
      player.m_iPadIndex = pad;
      player.m_iPlayerIndex = i;
      ++m_iNumPlayers;
      return true;
    }
  }
  return false;
}

bool CBattlePoker::RemovePlayerByPadIndex(u32 pad) {
  CBattlePokerPlayer* player = GetPlayerByPadIndex(pad);
  if (m_eStatus != STATUS_NOT_STARTED || player == nullptr) {
    return false;
  }
  // Only this slot is freed; the other players keep their indices, and AddPlayer can fill the gap
  // later.
  player->Reset(true);
  --m_iNumPlayers;
  return true;
}

bool CBattlePoker::ClearAllPlayers() {
  if (m_eStatus != STATUS_NOT_STARTED) {
    return false;
  }
  for (CBattlePokerPlayer& player : m_aPlayers) {
    player.Reset(true);
  }
  m_iNumPlayers = 0;
  return true;
}

CBattlePokerPlayer* CBattlePoker::GetPlayer(u32 i) {
  return i < MAX_BATTLE_POKER_PLAYERS && m_aPlayers[i].m_bIsActive ? &m_aPlayers[i] : nullptr;
}

CBattlePokerPlayer* CBattlePoker::GetPlayerByPadIndex(u32 pad) {
  for (CBattlePokerPlayer& player : m_aPlayers) {
    if (player.m_bIsActive && player.m_iPadIndex == pad) {
      return &player;
    }
  }
  return nullptr;
}

// Needs at least two players and an unstarted game; after a finished game, ClearGame must come
// first.
bool CBattlePoker::StartGame(const CBattlePokerGameParams& params, CTable* events) {
  if (m_eStatus != STATUS_NOT_STARTED || m_iNumPlayers < 2) {
    return false;
  }
  m_params.iRoundTimeMS = params.iRoundTimeMS;
  m_params.iMaxRounds = params.iMaxRounds;
  m_params.iCardHideTimeMS = params.iCardHideTimeMS;
  m_params.iShuffleTimeMS = params.iShuffleTimeMS;
  m_params.iWinningHandAward = params.iWinningHandAward;
  m_params.iSplitPotAward = params.iSplitPotAward;
  for (int i = 0; i < MAX_TRUE_HAND_TYPES; ++i) {
    m_params.aScorePerHandType[i] = params.aScorePerHandType[i];
  }
  // The pointer is kept for later events, so the table must stay valid while the game runs.
  m_pEvents = events;
  // The deck's allocations go to the logical game heap; the pop must follow so that later
  // allocations do not land there.
  MemPushHeap(SYSID("HeapLogicalGame"));
  m_deck.InitDeckForGame(52, 1);
  MemPopHeap();
  // EndRound only acts in this status. Calling it here clears the table and fires the round-ready
  // event through the same path used between rounds.
  m_eStatus = STATUS_ROUND_OVER;
  EndRound();
  return true;
}

void CBattlePoker::Update() {
  if (m_bPaused) {
    return;
  }
  // Converts the frame time to whole milliseconds, dropping the fraction: 0.0166 becomes 16.
  const u32 ms = static_cast<u32>(1000.0f * CSystem::s_pCSystem->m_LastFrameTime);
  if (m_eStatus == STATUS_AWAITING_ROUND_START) {
    m_iGameTimer += ms;
    // While waiting, the deck is reshuffled at each interval. Shuffling stops when play starts,
    // which keeps table positions tied to the same cards throughout a round.
    if (m_iGameTimer >= m_params.iShuffleTimeMS) {
      m_deck.Shuffle(1);
      m_iGameTimer = 0;
    }
  } else if (m_eStatus == STATUS_ROUND_PLAYING) {
    m_iGameTimer += ms;
    // Play ends early once every hand is full, for example after 15 cards with three players.
    if (m_iNumCardsTaken >= kHandCards * m_iNumPlayers || m_iGameTimer > m_params.iRoundTimeMS) {
      m_iGameTimer = 0;
      // Winners are found before the event fires, so its handler can already read them.
      DetermineRoundWinners();
      m_eStatus = STATUS_ROUND_OVER;
      FireEvent(kEventRoundOver);
    } else if (m_params.iCardHideTimeMS != 0) {
      for (u32 i = 0; i < kTableCards; ++i) {
        // A card turned up at 1000 ms with a hide time of 3000 goes face down again at 4000. The
        // subtraction cannot wrap, since reveal times come from this same timer, which only grows
        // during play.
        if (m_aCardStatus[i] == BPCS_FACEUP && m_iGameTimer - m_aCardRevealTime[i] >= m_params.iCardHideTimeMS) {
          m_aCardStatus[i] = BPCS_FACEDOWN;
          m_aCardRevealTime[i] = 0;
        }
      }
    }
  }
}

void CBattlePoker::ClearGame() {
  m_eStatus = STATUS_NOT_STARTED;
  m_iCurrentRound = 0;
  ClearRoundWinners();
  m_pGameWinner = nullptr;
  TurnAllCardsDown();
  for (CBattlePokerPlayer& player : m_aPlayers) {
    // Players stay in their slots, so m_iNumPlayers is left as it is.
    player.Reset(false);
  }
  m_deck.TermDeckForGame();
  m_bPaused = false;
}

EBattlePokerCardStatus CBattlePoker::GetCardStatus(u32 i) const { return i < kTableCards ? m_aCardStatus[i] : BPCS_INVALID; }

// The first click turns a card up and a second takes it. The second may come from another player,
// so a revealed card is open to everyone. A player with five cards can do neither.
bool CBattlePoker::PlayerClicksCard(CBattlePokerPlayer* player, u32 i) {
  if (player == nullptr || i >= kTableCards || player->m_hand.m_CardCount >= static_cast<int>(kHandCards) ||
      m_deck.m_ppShuffledCards == nullptr) {
    return false;
  }
  switch (m_aCardStatus[i]) {
    case BPCS_FACEDOWN:
      m_aCardStatus[i] = BPCS_FACEUP;
      m_aCardRevealTime[i] = m_iGameTimer;
      return true;
    case BPCS_FACEUP:
      m_aCardStatus[i] = BPCS_TAKEN;
      m_aCardRevealTime[i] = 0;
      // The table position is also the index into the shuffled deck.
      player->m_hand.DealCard(m_deck.m_ppShuffledCards[i]);
      ++m_iNumCardsTaken;
      return true;
    default: return false;
  }
}

// Adds hand-type points for each player holding cards, then finds the highest score and awards the
// winners. Points go to m_iRoundScore, which EndRound later banks, so this must run once per
// round.
void CBattlePoker::DetermineRoundWinners() {
  ClearRoundWinners();
  int values[MAX_BATTLE_POKER_PLAYERS] = {};
  for (CBattlePokerPlayer& player : m_aPlayers) {
    if (!player.m_bIsActive) {
      continue;
    }
    // A list starting with null means there are no board cards; the hand is scored alone.
    CCard* noBoard[1] = {nullptr};
    player.m_hand.ScoreMyHand(noBoard);
    if (player.m_hand.m_CardCount > 0) {
      player.m_iRoundScore += m_params.aScorePerHandType[gGetTrueHandType(player.m_hand.m_Type)];
      values[player.m_iPlayerIndex] = player.m_hand.m_Score;
    }
  }
  int best = 0;
  int count = 0;
  for (const CBattlePokerPlayer& player : m_aPlayers) {
    if (!player.m_bIsActive) {
      continue;
    }
    const int value = values[player.m_iPlayerIndex];
    // A higher score restarts the count and an equal one adds to it: 500, 700, 700 ends with a
    // count of 2.
    if (value > best) {
      best = value;
      count = 1;
    } else if (value == best) {
      ++count;
    }
  }
  for (CBattlePokerPlayer& player : m_aPlayers) {
    if (!player.m_bIsActive || values[player.m_iPlayerIndex] != best) {
      continue;
    }
    m_apRoundWinners[m_iNumRoundWinners++] = &player;
    // A sole winner gets the full award, and the search can stop; tied players each get the split
    // award.
    if (count == 1) {
      player.m_iRoundScore += m_params.iWinningHandAward;
      break;
    }
    player.m_iRoundScore += m_params.iSplitPotAward;
  }
}

CBattlePokerPlayer* CBattlePoker::GetRoundWinner(u32 i) { return i < m_iNumRoundWinners ? m_apRoundWinners[i] : nullptr; }

// Banks round scores and clears hands, winners and table. Round winners must therefore be read
// between the round-over event and this call.
bool CBattlePoker::EndRound() {
  if (m_eStatus != STATUS_ROUND_OVER) {
    return false;
  }
  for (CBattlePokerPlayer& player : m_aPlayers) {
    if (player.m_bIsActive) {
      player.m_iScore += player.m_iRoundScore;
      player.m_iRoundScore = 0;
      player.m_hand.ClearHand(1);
    }
  }
  ClearRoundWinners();
  TurnAllCardsDown();
  m_iNumCardsTaken = 0;
  m_iGameTimer = 0;
  // m_iCurrentRound counts rounds started, so with the default of 5 the game ends when the fifth
  // round is closed.
  if (m_iCurrentRound != m_params.iMaxRounds) {
    m_eStatus = STATUS_AWAITING_ROUND_START;
    FireEvent(kEventRoundReady);
    return true;
  }
  // Every slot takes part; a free one counts with the 0 it holds, and the lower slot wins ties.
  m_pGameWinner = &m_aPlayers[0];
  for (CBattlePokerPlayer& player : m_aPlayers) {
    if (player.m_iScore > m_pGameWinner->m_iScore) {
      m_pGameWinner = &player;
    }
  }
  m_eStatus = STATUS_GAME_OVER;
  FireEvent(kEventGameOver);
  return true;
}

bool CBattlePoker::StartNextRound() {
  if (m_eStatus != STATUS_AWAITING_ROUND_START) {
    return false;
  }
  // Drops the time counted towards the next shuffle, so the round clock and reveal times start
  // from 0.
  m_iGameTimer = 0;
  ++m_iCurrentRound;
  m_eStatus = STATUS_ROUND_PLAYING;
  return true;
}

u32 CBattlePoker::GetRoundTimeRemaining() const {
  switch (m_eStatus) {
    case STATUS_AWAITING_ROUND_START: return m_params.iRoundTimeMS;
    // This does not go below zero, because Update leaves the playing status as soon as the timer
    // passes the limit.
    case STATUS_ROUND_PLAYING: return m_params.iRoundTimeMS - m_iGameTimer;
    default: return 0;
  }
}

// Pausing makes Update return early, which freezes the round clock, card hiding and shuffling.
bool CBattlePoker::PauseGame(bool pause) {
  if (m_eStatus == STATUS_NOT_STARTED) {
    return false;
  }
  m_bPaused = pause;
  return true;
}

void CBattlePoker::TurnAllCardsDown() {
  for (u32 i = 0; i < kTableCards; ++i) {
    m_aCardStatus[i] = BPCS_FACEDOWN;
    m_aCardRevealTime[i] = 0;
  }
}

void CBattlePoker::ClearRoundWinners() {
  m_iNumRoundWinners = 0;
  for (CBattlePokerPlayer*& winner : m_apRoundWinners) {
    winner = nullptr;
  }
}

void CBattlePoker::FireEvent(u32 id) { HandleEventOnObject(id, nullptr, m_pEvents); }
