// The scripted table events and the commentary picker as the game flow drives them.
// Placeholder until the scripted events and the announcer land: no event plays, the
// top-down view is never shown and the announcer has nothing to say.
#pragma once

#include "Console/Types.h"

class CAnnouncerVOHandler {
 public:
  // The commentary's frame.
  void Update() {}
  void ResetHGWinCounter() { m_iHGWinCounter = 0; }

  int m_MaxPhrases = 0;
  int m_iHGWinCounter = 0;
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
