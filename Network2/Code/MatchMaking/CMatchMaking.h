// The match-making front end as the game peer sees it: the session object of the current
// mode, which decides whether a session can move to a new host. No mode is built yet, so
// there is never a session object and a lost host ends the session.
#pragma once

class CMatchMakingSession;

class CMatchMaking {
 public:
  static CMatchMaking& Get();

  // The current mode's session, or null when there is none.
  CMatchMakingSession* GetSessionObject() const { return nullptr; }
};
