/*
 * Keeps one program-wide record of awarded ids, searched linearly so that none is stored twice.
 */
#include "Game/Code/UnlockablesManager.h"

CUnlockablesManager* CUnlockablesManager::Get() {
  static CUnlockablesManager s_Manager;
  return &s_Manager;
}

bool CUnlockablesManager::IsAwarded(u32 id) const {
  for (int i = 0; i < m_iNumAwarded; ++i) {
    if (m_aAwarded[i] == id) {
      return true;
    }
  }
  return false;
}

bool CUnlockablesManager::AwardUnlockable(u32 id, enumUnlockableTypes, u32 count) {
  // A count of 5 still adds one entry; the capacity test keeps the write below inside the array.
  if (id == 0 || count == 0 || IsAwarded(id) || m_iNumAwarded >= kMaxAwards) {
    return false;
  }
  m_aAwarded[m_iNumAwarded++] = id;
  return true;
}
