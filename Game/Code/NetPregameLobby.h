// The pre-game lobby of networked play, as the master flow pumps it. Placeholder until the
// lobby lands: no lobby is ever opened, so there is nothing to update.
#pragma once

class CNetPregameLobby {
 public:
  static CNetPregameLobby* Get() {
    static CNetPregameLobby s_cNetPregameLobby;
    return &s_cNetPregameLobby;
  }
  // Once per frame.
  void Update() {}
};
