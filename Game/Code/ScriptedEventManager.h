// The scripted table events and the commentary picker as the game flow drives them.
// Placeholder until the scripted events and the announcer land: no event plays, the
// top-down view is never shown and the announcer has nothing to say.
#pragma once

#include "Console/Types.h"

class CPokerPlayer;
class CTable;

class CAnnouncerVOHandler {
 public:
  // The commentary's frame.
  void Update() {}
  void ResetHGWinCounter() { m_iHGWinCounter = 0; }
  // The player the next phrases talk about.
  void SetPlayer(CPokerPlayer* player) { m_pCurrentPlayer = player; }
  // The stream of a commentary event: none yet; the event is kept in m_uLastVOEvent.
  const char* GetVOStream(unsigned long eventId) {
    m_uLastVOEvent = static_cast<u32>(eventId);
    return nullptr;
  }
  // The board-reading handler: nothing to say yet.
  int HandleFlop(u32 key) {
    (void)key;
    return 0;
  }
  void ResetVOBeforeFlop() {}
  // Plays a phrase list: none plays yet.
  int StartHostsVO(CTable* phrases) {
    (void)phrases;
    return 0;
  }

  int m_MaxPhrases = 0;
  int m_iHGWinCounter = 0;
  int m_checkCount = 0;
  CPokerPlayer* m_pCurrentPlayer = nullptr;
  u32 m_uLastVOEvent = 0;
};

class CScriptedEventManager {
 public:
  static CScriptedEventManager* Get();
  // Start-up: keeps the name of the events table.
  void Init(u32 eventsTable) { m_iEventsTable = eventsTable; }
  bool IsTopDown() const { return false; }

  CAnnouncerVOHandler m_Vesk;
  u32 m_iEventsTable = 0;

 private:
  CScriptedEventManager() {}
};
