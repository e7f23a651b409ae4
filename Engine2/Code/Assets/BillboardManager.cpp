#include "Assets/BillboardManager.h"

CBillboardList* CBillboardManager::m_pBillboardManager = nullptr;

bool CBillboardManager::Instantiate() {
  if (m_pBillboardManager == nullptr) {
    m_pBillboardManager = new CBillboardList;
  }
  return true;
}
