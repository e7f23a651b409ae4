// The scripted table events as the game flow drives them, and the one commentary picker.
// Placeholder until the scripted events land: no event plays and the top-down view is
// never shown.
#pragma once

#include "Console/Types.h"
#include "Game/Code/Announcer.h"

class CAnimatedCharacterComponent;

class CScriptedEventManager {
 public:
  static CScriptedEventManager* Get();
  // Start-up: keeps the name of the events table.
  void Init(u32 eventsTable) { m_iEventsTable = eventsTable; }
  bool IsTopDown() const { return false; }
  // Starts a scripted table event; until the events' data lands only the last one is kept.
  void SetCurrentEvent(u32 eventId, CAnimatedCharacterComponent* actor, int seat,
                       CAnimatedCharacterComponent* observer) {
    (void)observer;
    m_uCurrentEvent = eventId;
    m_pCurrentActor = actor;
    m_iCurrentSeat = seat;
    ++m_iEventsStarted;
  }

  CAnnouncerVOHandler m_Vesk;
  u32 m_iEventsTable = 0;
  u32 m_uCurrentEvent = 0;
  CAnimatedCharacterComponent* m_pCurrentActor = nullptr;
  int m_iCurrentSeat = -1;
  int m_iEventsStarted = 0;

 private:
  CScriptedEventManager() {}
};
