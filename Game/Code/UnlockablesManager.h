// The unlockables manager as the side games use it. Placeholder until the unlockables
// land: it records what it awards, each id once.
#pragma once

#include "Console/Types.h"

enum enumUnlockableTypes {
  eUNLOCKABLE_ANY = -1,
  eUNLOCKABLE_COLLECTOR_CHIPS = 0,
  eUNLOCKABLE_LEVELS = 11,
};

class CUnlockablesManager {
 public:
  static const int kMaxAwards = 64;

  static CUnlockablesManager* Get();

  // True when the id was awarded now; an id already awarded, 0 or a full record is refused.
  bool AwardUnlockable(u32 id, enumUnlockableTypes type, u32 count);
  bool IsAwarded(u32 id) const;
  // Forgets every award.
  void Reset() { m_iNumAwarded = 0; }

  u32 m_aAwarded[kMaxAwards];
  int m_iNumAwarded;

 private:
  CUnlockablesManager() : m_aAwarded(), m_iNumAwarded(0) {}
};
