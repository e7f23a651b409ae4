#include "Game/Code/CareerManager.h"

#include <cstring>

#include "System/Core/SysID.h"
#include "Table/Table.h"

u32 CCareerEvent::GetName() const { return m_pEventTable != nullptr ? m_pEventTable->GetName() : 0; }

u32 CCareerEvent::GetFeaturedPro() const {
  static const u32 kFeaturedPro = CStringToID("FeaturedPro");
  u32 pro = 0;
  if (m_pEventTable != nullptr) {
    m_pEventTable->TryToGetSysID(kFeaturedPro, pro);
  }
  return pro;
}

CTable* CCareerEvent::GetAnyTable(u32 id) const {
  return m_pEventTable != nullptr ? m_pEventTable->GetTable(id, false) : nullptr;
}

int CCareerEvent::GetCircuitTourneyIndex() const {
  int index = -1;
  if (m_pEventTable != nullptr) {
    m_pEventTable->TryToGetInteger(CStringToID("CircuitIndex"), index);
  }
  return index;
}

CTable* CCareerEvent::GetEventIntroVO() const { return GetAnyTable(CStringToID("IntroVO")); }

const char* CCareerEvent::GetEventOutroVO() const {
  const char* outro = nullptr;
  if (m_pEventTable != nullptr) {
    m_pEventTable->TryToGetString(CStringToID("OutroVO"), outro);
  }
  return outro;
}

int CCareerEvent::GetMaxPlayersPerTable() const {
  int players = 9;
  if (m_pEventTable != nullptr) {
    m_pEventTable->TryToGetInteger(CStringToID("PlayersPerTable"), players);
  }
  return players;
}

CCareerManager* CCareerManager::Get() {
  static CCareerManager s_Manager;
  return &s_Manager;
}

CCareerEvent* CCareerManager::GetCurrentEventInfo() {
  return m_CurrentEventInfo.m_pEventTable != nullptr ? &m_CurrentEventInfo : nullptr;
}

int CCareerManager::GetEvent(u32 eventId, CCareerEvent& out) const {
  const CTable* events = CTable::s_pGlobalTable != nullptr && m_iEventsTable != 0
                             ? CTable::s_pGlobalTable->GetTable(m_iEventsTable, false)
                             : nullptr;
  CTable* event = events != nullptr && eventId != 0 ? events->GetTable(eventId, false) : nullptr;
  if (event == nullptr) {
    return 0;
  }
  out.Init(event);
  return 1;
}

void CCareerManager::SetUserCareerName(const char* name) {
  std::strncpy(m_UserCareerName, name != nullptr ? name : "", sizeof m_UserCareerName - 1);
  m_UserCareerName[sizeof m_UserCareerName - 1] = '\0';
}
