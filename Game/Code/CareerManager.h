// The career manager and career events as the poker engine reads them. Placeholder until
// the career lands: its career manager replaces this file.
#pragma once

#include "Console/Types.h"

class CTable;

// A handle on one event's table (not owned).
class CCareerEvent {
 public:
  CCareerEvent() : m_pEventTable(nullptr) {}
  virtual ~CCareerEvent() {}

  void Init(CTable* table) { m_pEventTable = table; }
  // The event id: the name id of its table; 0 when unbound.
  u32 GetName() const;
  // The featured professional's profile id ("FeaturedPro"), 0 for none.
  u32 GetFeaturedPro() const;

  CTable* m_pEventTable;
};

class CCareerManager {
 public:
  static CCareerManager* Get();
  virtual ~CCareerManager() {}

  // Placeholder until the career lands: remembers its events, career-data and occupations
  // tables.
  void Init(u32 events, u32 careerData, u32 occupations) {
    m_iEventsTable = events;
    m_iCareerDataTable = careerData;
    m_iOccupationsTable = occupations;
  }
  // The current event; null when none is bound.
  CCareerEvent* GetCurrentEventInfo();

  u32 m_iEventsTable = 0;
  u32 m_iCareerDataTable = 0;
  u32 m_iOccupationsTable = 0;
  u32 m_iCurrentEvent;
  bool m_bCurrentEventIsActive;
  CCareerEvent m_CurrentEventInfo;

 private:
  CCareerManager() : m_iCurrentEvent(0), m_bCurrentEventIsActive(false) {}
};

// Placeholders until the career lands: the saved player statistics and the custom room and
// dealer blueprints have nothing to rebuild yet.
inline void gBuildandClearSavedPlayerStats() {}
inline void gInitCustomRoomBlueprint() {}
