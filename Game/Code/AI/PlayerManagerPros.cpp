#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Table/Table.h"

namespace {

const u32 kProList = 0x7B4CC4C4;

}  // namespace

CTable* gGetProPlayerTable() {
  return CTable::s_pGlobalTable != nullptr ? CTable::s_pGlobalTable->GetTable(kProList, false) : nullptr;
}

int CPlayerManager::RandomizePros(u32 list, int minimum) {
  (void)minimum;
  const CTable* pros = gGetProPlayerTable();
  CTable* copy = CTable::s_pGlobalTable->GetTable(list, false);
  if (copy == nullptr) {
    copy = CTable::s_pGlobalTable->AddTable(list);
  }
  copy->DeleteAllItems();
  const int count = pros != nullptr ? pros->m_iNumItems : 0;
  for (int i = 0; i < count; ++i) {
    copy->AddSysIDToTail(pros->GetSysIDByIndex(i, false));
  }
  for (int i = count - 1; i > 0; --i) {
    const int j = GameRandom.GetRandom(i + 1);
    const u32 a = copy->GetSysIDByIndex(i, false);
    copy->SetSysIDByIndex(i, copy->GetSysIDByIndex(j, false), false);
    copy->SetSysIDByIndex(j, a, false);
  }
  return count;
}

bool CPlayerManager::IsThisProAvailable(u32 pro) const {
  const CTable* pros = gGetProPlayerTable();
  return pros != nullptr && pro != 0 && pros->ContainsSysID(pro);
}

void CPlayerManager::RestoreDefaultPros() {
  m_LastAdditionalProsKey = 0;
  m_NumAdditionalPros = 0;
}
