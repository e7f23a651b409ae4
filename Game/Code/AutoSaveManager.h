// The autosave manager as start-up and the master flow use it. Placeholder until autosave
// lands: no autosave process is ever started, so there is none to drive; it keeps the shell
// functions that show and hide its notice.
#pragma once

class CMemCardProcess;

class CAutoSaveManager {
 public:
  static CAutoSaveManager* Get() {
    static CAutoSaveManager s_cAutoSaveManager;
    return &s_cAutoSaveManager;
  }
  // Start-up: the notice's show and hide functions.
  void Initialize(const char* pShowNotice, const char* pHideNotice) {
    m_pShowNotice = pShowNotice;
    m_pHideNotice = pHideNotice;
  }
  // Once per frame: drives the running autosave and answers its requests.
  void Update() {}

  CMemCardProcess* m_pCurrentProcess = nullptr;
  const char* m_pShowNotice = nullptr;
  const char* m_pHideNotice = nullptr;
};
