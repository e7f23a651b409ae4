// The scripted table events as the game flow drives them, and the one commentary picker.
// Placeholder until the scripted events land: no event plays and the top-down view is
// never shown.
#pragma once

#include "Console/Types.h"
#include "Game/Code/Announcer.h"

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
