// The session's replicated groups, in rising group order, values big-endian.
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "NetTransport/CNetBuffer.h"

// Writes the session's shared state to a net buffer and reads it back, one group for each bit set
// in a mask. The stream carries neither tags nor the mask, so both sides need equal masks and must
// handle groups and values in the same order. Writing goes straight from the members, and errors
// are checked once at the end. Reading collects everything in a local update first and touches the
// session only when no error was found.
bool CPokerSession::Serialize(CNetBuffer& buffer) const {
  const u32 mask = m_writeFlags;
  if ((mask & GROUP_TOURN_START) != 0) {
    buffer << static_cast<s32>(m_InitialTournTables) << static_cast<s32>(m_InitialTournPlayers);
  }
  if ((mask & GROUP_TOURN_PROGRESS) != 0) {
    buffer << static_cast<s32>(m_CurrentTournTables) << static_cast<s32>(m_CurrentAwardPlace);
  }
  if ((mask & GROUP_TOURN_LAYOUT) != 0) {
    buffer << static_cast<s32>(m_MaxPlayersPerGame) << static_cast<s32>(m_NextTableDispersionNumPlayers);
  }
  if ((mask & GROUP_WINNER) != 0) {
    // A pointer means nothing on another machine, so the winner travels as a session player index,
    // with -1 for none.
    buffer << static_cast<s32>(m_pWinningPlayer != nullptr ? m_pWinningPlayer->m_SessionPlayerIndex : -1);
  }
  if ((mask & GROUP_PLAYERS_PER_GAME) != 0) {
    // No count precedes these values. The reader takes kMaxGames of them, so the array must have
    // exactly that many entries.
    for (int count : m_NumPlayersPerGame) {
      buffer << static_cast<s32>(count);
    }
  }
  if ((mask & GROUP_WAITING) != 0) {
    buffer << m_iNumPeersLoading << m_iNumWaitingToJoin << m_iNumWaitingToStart;
    for (u32 i = 0; i < m_iNumWaitingToJoin && i < static_cast<u32>(kMaxSessionPlayers); ++i) {
      buffer << m_JoinWaitList[i];
    }
    for (u32 i = 0; i < m_iNumWaitingToStart && i < static_cast<u32>(kMaxSessionPlayers); ++i) {
      buffer << m_StartWaitList[i];
    }
  }
  if ((mask & GROUP_PLAYERS_IN_SESSION) != 0) {
    buffer << static_cast<s32>(m_NumPlayersInSession);
  }
  return buffer.m_bWriteError == 0;
}

namespace {

// The session's groups as read, applied only when the whole update is sound.
struct SSessionUpdate {
  // Pairs for the first three groups: group g fills entries 2g and 2g + 1, so the progress group
  // (g = 1) uses 2 and 3.
  s32 m_Values[6];
  s32 m_Winner;
  s32 m_PerGame[CPokerSession::kMaxGames];
  u32 m_Loading;
  u32 m_NumJoin;
  u32 m_NumStart;
  u32 m_Join[CPokerSession::kMaxSessionPlayers];
  u32 m_Start[CPokerSession::kMaxSessionPlayers];
  s32 m_InSession;
};

}  // namespace

// Returns false and leaves the session's members as they were if any read or range check fails.
bool CPokerSession::Deserialize(CNetBuffer& buffer) {
  const u32 mask = m_readFlags;
  SSessionUpdate update = {};
  // Relies on the start, progress and layout groups being bits 0, 1 and 2. Renumbering them would
  // break this loop.
  for (int g = 0; g < 3; ++g) {
    if ((mask & (1u << g)) != 0) {
      buffer >> update.m_Values[2 * g] >> update.m_Values[2 * g + 1];
    }
  }
  if ((mask & GROUP_WINNER) != 0) {
    buffer >> update.m_Winner;
    // The winner indexes m_PlayerList later, so too large a value fails the update. Negative
    // values are accepted and mean no winner.
    if (update.m_Winner >= m_MaxSessionPlayers) {
      buffer.m_bReadError = 1;
    }
  }
  if ((mask & GROUP_PLAYERS_PER_GAME) != 0) {
    for (s32& count : update.m_PerGame) {
      buffer >> count;
    }
  }
  if ((mask & GROUP_WAITING) != 0 && buffer.m_bReadError == 0) {
    buffer >> update.m_Loading >> update.m_NumJoin >> update.m_NumStart;
    const u32 limit = static_cast<u32>(kMaxSessionPlayers);
    // Both counts are checked before either list is read, because the arrays hold
    // kMaxSessionPlayers entries.
    if (update.m_NumJoin > limit || update.m_NumStart > limit) {
      buffer.m_bReadError = 1;
    } else {
      for (u32 i = 0; i < update.m_NumJoin; ++i) {
        buffer >> update.m_Join[i];
      }
      for (u32 i = 0; i < update.m_NumStart; ++i) {
        buffer >> update.m_Start[i];
      }
    }
  }
  if ((mask & GROUP_PLAYERS_IN_SESSION) != 0) {
    buffer >> update.m_InSession;
  }
  if (buffer.m_bReadError != 0) {
    return false;
  }

  // Nothing below can fail, so the groups are applied together or not at all.
  if ((mask & GROUP_TOURN_START) != 0) {
    m_InitialTournTables = update.m_Values[0];
    m_InitialTournPlayers = update.m_Values[1];
  }
  if ((mask & GROUP_TOURN_PROGRESS) != 0) {
    m_CurrentTournTables = update.m_Values[2];
    m_CurrentAwardPlace = update.m_Values[3];
  }
  if ((mask & GROUP_TOURN_LAYOUT) != 0) {
    m_MaxPlayersPerGame = update.m_Values[4];
    m_NextTableDispersionNumPlayers = update.m_Values[5];
  }
  if ((mask & GROUP_WINNER) != 0) {
    m_pWinningPlayer = update.m_Winner < 0 ? nullptr : m_PlayerList[update.m_Winner];
  }
  if ((mask & GROUP_PLAYERS_PER_GAME) != 0) {
    for (int t = 0; t < kMaxGames; ++t) {
      m_NumPlayersPerGame[t] = update.m_PerGame[t];
    }
  }
  if ((mask & GROUP_WAITING) != 0) {
    m_iNumPeersLoading = update.m_Loading;
    m_iNumWaitingToJoin = update.m_NumJoin;
    m_iNumWaitingToStart = update.m_NumStart;
    for (u32 i = 0; i < update.m_NumJoin; ++i) {
      m_JoinWaitList[i] = update.m_Join[i];
    }
    for (u32 i = 0; i < update.m_NumStart; ++i) {
      m_StartWaitList[i] = update.m_Start[i];
    }
  }
  if ((mask & GROUP_PLAYERS_IN_SESSION) != 0) {
    m_NumPlayersInSession = update.m_InSession;
  }
  return true;
}
