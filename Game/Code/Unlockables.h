// The unlockables manager as start-up uses it. Placeholder until the unlockables land: it
// only notes that it was initialised.
#pragma once

class CUnlockablesManager {
 public:
  static CUnlockablesManager& Get() {
    static CUnlockablesManager s_cManager;
    return s_cManager;
  }
  // Placeholder: nothing to read yet.
  void Init(bool bForce) {
    m_bInitialized = true;
    m_bForced = bForce;
  }

  bool m_bInitialized = false;
  bool m_bForced = false;
};
