// The career manager and career events as the poker engine reads them. Placeholder until
// the career lands: its career manager replaces this file.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/GameStats.h"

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
  // One of the event's lists (the sub-table of that id), null when missing.
  CTable* GetAnyTable(u32 id) const;
  // Placeholders until the career lands, read from the event's table: the index in the
  // circuit ("CircuitIndex", -1 when missing; 4 the championship event), the introduction
  // phrase list ("IntroVO"), the closing stream ("OutroVO") and the players per table
  // ("PlayersPerTable", 9 when missing).
  int GetCircuitTourneyIndex() const;
  CTable* GetEventIntroVO() const;
  const char* GetEventOutroVO() const;
  int GetMaxPlayersPerTable() const;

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
  // Binds out to the event of that id in the events table; 0 when there is none.
  int GetEvent(u32 eventId, CCareerEvent& out) const;
  // Closes the current event with the key player's place; the prize money. Placeholder
  // until the career lands: counts the calls, keeps the place and pays nothing.
  int FinishActiveEvent(int place) {
    ++m_NumEventsFinished;
    m_LastFinishPlace = place;
    return 0;
  }
  // Ends the current event's activity without a result; true when one was active.
  bool CancelActiveEvent() {
    if (m_iCurrentEvent == 0 || !m_bCurrentEventIsActive) {
      return false;
    }
    m_bCurrentEventIsActive = false;
    return true;
  }
  // Takes up the saved event again; the career's event flow replaces this with its checks.
  bool ReactivateEvent(u32 event) {
    m_iCurrentEvent = event;
    return event != 0;
  }
  // The player's career name, cut to 23 characters.
  void SetUserCareerName(const char* name);
  const char* GetUserCareerName() const { return m_UserCareerName; }
  // Adds the amount (which may be negative) to the career's cash.
  void AddUserCash(int amount) { m_UserCash += amount; }
  // The worst place the current event pays, and the worst paid place of a field of
  // entrants; 0 (no paid place) until the career's event data lands.
  int GetCurrentEventMinPlaceToWinMoney() const { return 0; }
  int GetLowestMoneyPlace(int) const { return 0; }
  // A career statistic; 0 until the career's statistics land.
  int GetStat(u32, int) const { return 0; }

  u32 m_iEventsTable = 0;
  u32 m_iCareerDataTable = 0;
  u32 m_iOccupationsTable = 0;
  u32 m_iCurrentEvent;
  bool m_bCurrentEventIsActive;
  CCareerEvent m_CurrentEventInfo;
  // The game being started is quick play's hold'em-or-fold'em variant.
  int m_HoldemFoldemMode;
  // How far the career's introduction has gone (2 or more: the career has started).
  int m_CareerIntroStatus;
  char m_UserCareerName[24];
  // 64 bits: career play never runs out, so a long run of losses must not wrap.
  s64 m_UserCash;
  // The key player's statistics of the current year and of the whole career.
  CGameStats m_YearStats;
  CGameStats m_CareerStats;
  int m_NumEventsFinished;
  int m_LastFinishPlace;

 private:
  CCareerManager()
      : m_iCurrentEvent(0),
        m_bCurrentEventIsActive(false),
        m_HoldemFoldemMode(0),
        m_CareerIntroStatus(0),
        m_UserCareerName(),
        m_UserCash(0),
        m_NumEventsFinished(0),
        m_LastFinishPlace(0) {}
};

// Placeholders until the career lands: the saved player statistics and the custom room and
// dealer blueprints have nothing to rebuild yet.
inline void gBuildandClearSavedPlayerStats() {}
inline void gInitCustomRoomBlueprint() {}
