#include "Game/Code/CareerManager.h"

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
