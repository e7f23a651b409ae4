// The autosave manager as the master flow pumps it. Placeholder until autosave lands: no
// autosave process is ever started, so there is none to drive.
#pragma once

class CMemCardProcess;

class CAutoSaveManager {
 public:
  static CAutoSaveManager* Get() {
    static CAutoSaveManager s_cAutoSaveManager;
    return &s_cAutoSaveManager;
  }
  // Once per frame: drives the running autosave and answers its requests.
  void Update() {}

  CMemCardProcess* m_pCurrentProcess = nullptr;
};
