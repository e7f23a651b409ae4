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

CCareerManager* CCareerManager::Get() {
  static CCareerManager s_Manager;
  return &s_Manager;
}

CCareerEvent* CCareerManager::GetCurrentEventInfo() {
  return m_CurrentEventInfo.m_pEventTable != nullptr ? &m_CurrentEventInfo : nullptr;
}

void CCareerManager::SetUserCareerName(const char* name) {
  std::strncpy(m_UserCareerName, name != nullptr ? name : "", sizeof m_UserCareerName - 1);
  m_UserCareerName[sizeof m_UserCareerName - 1] = '\0';
}
