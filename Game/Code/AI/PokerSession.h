// CPokerSession, the container of the tables and the session players of one game: the
// part the tables use to find players by session index and to know the focused table.
// The session's set-up, stepping, tournaments and networking complete this class.
#pragma once

class CPokerPlayer;

class CPokerSession {
 public:
  static constexpr int kMaxSessionPlayers = 21;

  CPokerSession();

  // Player i; an index outside 0 to m_MaxSessionPlayers - 1 stops the program.
  CPokerPlayer* GetSessionPlayer(int i) const;
  // The player's session index, -1 when not found.
  int FindPlayerIndex(const CPokerPlayer* player) const;
  int GetMaxSessionPlayers() const { return m_MaxSessionPlayers; }
  int GetFocusedGameIndex() const { return m_FocusedGameIndex; }

  int m_MaxSessionPlayers;
  CPokerPlayer* m_PlayerList[kMaxSessionPlayers];  // entry i has m_SessionPlayerIndex i
  int m_FocusedGameIndex;
};
