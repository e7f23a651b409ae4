// The autosave: after a manual save or a load has named the career's file, each request
// starts the storage's autosave process, answers its questions with the career file
// (CareerSaveData.h), and shows and hides the notice, which stays up at least 3 seconds.
// The unsaved-data flags are cleared only when the storage reports the file written.
#pragma once

#include "Console/Types.h"

class CMemCardProcess;

class CAutoSaveManager {
 public:
  static constexpr u32 kNoFunction = 1;
  static constexpr u32 kNoticeMilliseconds = 3000;
  static constexpr int kMaxCareerName = 32;

  static CAutoSaveManager* Get();

  // The shell functions that show and hide the notice.
  void Initialize(u32 startFunction, u32 endFunction);
  void Cleanup() { m_bIsInitialized = false; }
  // Once per frame: ends the notice when due, pumps the process, answers its request.
  void Update();
  // Starts an autosave when enabled and none runs; when disabled, tells the player once.
  void InitiateSave();
  void EnableAutosave(const char* fileName);
  void DisableAutosaveForCareer(const char* fileName);
  void DisableAutosaveWithoutNotify(bool notifyLater, bool specialBox);
  void ShowPendingNotifies();

  bool m_bIsInitialized;
  u32 m_SaveStartFunction;
  u32 m_SaveEndFunction;
  CMemCardProcess* m_pCurrentProcess;
  bool m_bAutoSaveEnabled;
  u32 m_AutoSaveMemCardSlot;
  char m_pCareerName[kMaxCareerName];
  bool m_bHasNotifiedOfDisable;
  bool m_bUseSpecialMessageBox;
  u32 m_AutosaveTimeStart;
  bool m_bNeedToCallEndFunction;
  // The buffer handed to the running process, until the storage reports it written or the
  // process ends.
  u8* m_pSaveBuffer;

 private:
  CAutoSaveManager();
  void AnswerRequest(u32 request);
  void SetUpSaveBuffer();
  void EndSave(s32 storageResult);
  // The storage changed or failed: autosave is off for the rest of the career.
  void StorageFailed(u32 box);
  void FreeSaveBuffer();
  void PublishEnabled() const;
};
