/*
 * Holds the game on an error picture while the drive reports a disc problem, and separately keeps
 * a fixed table of callbacks. The status check polls in a loop, pausing sound and the demo
 * countdown and redrawing the picture until the status clears, then undoes the pauses. File-level
 * flags carry what was paused from the hold step to the release step. The pictures must have been
 * built beforehand by FileErrorThreadLoop, or nothing is drawn.
 */
#include "System/File/ReadErrorCheck.h"

#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "Console/DVD/DVD.h"
#include "System/Core/SysAssert.h"
#include "System/Core/ThreadMutex.h"
#include "System/File/DiscErrorScreen.h"
#include "System/IO/InputSys.h"
#include "System/Platform/LotCheck.h"
#include "System/Platform/ShellHooks.h"

CReadCallbackManager* CReadCallbackManager::g_pReadCallbackManager = nullptr;

namespace {
// These flags mark only what was paused here, so anything already paused for another reason stays
// paused on release.
bool bThisThreadPausedAudio = false;
bool bThisThreadPausedDemo = false;
// Ambient, music, voice 1, voice 2.
bool bThisThreadPausedChannel[MAX_MUSIC_TYPES] = {};

// The picture for a drive status, or none.
bool PictureForStatus(s32 status, EDiscErrorPicture* picture) {
  switch (status) {
    case DVD_STATE_NO_DISK:
    case DVD_STATE_WRONG_DISK:
      *picture = DISC_ERROR_INSERT_DISC;
      return true;
    case DVD_STATE_RETRY:
      *picture = DISC_ERROR_CANNOT_READ;
      return true;
    default:
      return false;
  }
}

// Runs on every pass of the polling loop. The checks keep it from pausing the same thing twice,
// yet a channel that starts during the error is still caught.
void HoldEverything() {
  CMusic* music = CMusic::Get();
  for (int channel = E_AMBIENT; channel < MAX_MUSIC_TYPES; ++channel) {
    const E_MUSIC_TYPE type = static_cast<E_MUSIC_TYPE>(channel);
    if (!music->IsPaused(type)) {
      music->Pause(type);
      bThisThreadPausedChannel[channel] = true;
    }
  }
  if (!CAudio::ms_bIsPaused) {
    CAudio::Get()->PauseAllAudio();
    bThisThreadPausedAudio = true;
  }
  if (!bThisThreadPausedDemo) {
    if (g_ShellHooks.m_pfnHoldDemoCountdown != nullptr) {
      g_ShellHooks.m_pfnHoldDemoCountdown();
    }
    // Set even without a hook, so the hook is called at most once until the release.
    bThisThreadPausedDemo = true;
  }
}

void ReleaseWhatWasHeld() {
  if (bThisThreadPausedAudio) {
    CAudio::Get()->ResumeAllAudio();
    bThisThreadPausedAudio = false;
  }
  for (int channel = E_AMBIENT; channel < MAX_MUSIC_TYPES; ++channel) {
    if (bThisThreadPausedChannel[channel]) {
      CMusic::Get()->Resume(static_cast<E_MUSIC_TYPE>(channel));
      bThisThreadPausedChannel[channel] = false;
    }
  }
  if (bThisThreadPausedDemo) {
    if (g_ShellHooks.m_pfnReleaseDemoCountdown != nullptr) {
      g_ShellHooks.m_pfnReleaseDemoCountdown();
    }
    bThisThreadPausedDemo = false;
  }
}
}  // namespace

// Runs through once and returns. Failing to build the pictures only causes a warning.
int FileErrorThreadLoop(void*) {
  if (!DiscErrorScreenBuildPictures()) {
    SysWarning("FileErrorThreadLoop - WARNING! the disc-error pictures could not be built\n");
  }
  DVDSetAutoFatalMessaging(TRUE);
  return 0;
}

void WakeReadErrorCheckThread() {
  LotCheckUpdate();
  EDiscErrorPicture picture;
  bool held = false;
  while (PictureForStatus(DVDGetDriveStatus(), &picture)) {
    // The loop blocks its caller until the status clears, so input and LotCheckUpdate have to be
    // serviced from inside it.
    CInputSys::Get()->Update();
    HoldEverything();
    held = true;
    DiscErrorScreenShow(picture);
    LotCheckUpdate();
  }
  if (held) {
    ReleaseWhatWasHeld();
  }
}

bool CReadCallbackManager::Instantiate() {
  SysAssert(g_pReadCallbackManager == nullptr, "CReadCallbackManager::Instantiate - already exists!\n");
  g_pReadCallbackManager = new CReadCallbackManager;
  return true;
}

void CReadCallbackManager::ClearAll() {
  for (int i = 0; i < kNumCallbacks; ++i) {
    m_cbList[i] = nullptr;
  }
}

// Takes the first free slot. Duplicates are not detected: a function added twice is called twice
// and must be removed twice. A full table returns false, a result AddToManager ignores.
bool CReadCallbackManager::AddReadCallback(void (*fn)()) {
  for (int i = 0; i < kNumCallbacks; ++i) {
    if (m_cbList[i] == nullptr) {
      m_cbList[i] = fn;
      return true;
    }
  }
  return false;
}

bool CReadCallbackManager::RemoveReadCallback(void (*fn)()) {
  for (int i = 0; i < kNumCallbacks; ++i) {
    if (m_cbList[i] == fn) {
      m_cbList[i] = nullptr;
      return true;
    }
  }
  return false;
}

void CReadCallbackManager::AddToManager(void (*fn)()) {
  // Before Instantiate the request is dropped, not queued.
  if (g_pReadCallbackManager != nullptr) {
    g_pReadCallbackManager->AddReadCallback(fn);
  }
}

void CReadCallbackManager::RemoveFromManager(void (*fn)()) {
  if (g_pReadCallbackManager != nullptr) {
    g_pReadCallbackManager->RemoveReadCallback(fn);
  }
}

void CReadCallbackManager::CallFunctions() {
  // Calls from other threads do nothing, so callbacks run on the main thread only.
  if (!CThreadManager::IsMainThread()) {
    return;
  }
  // Slots are tested as they are reached, so a callback may remove itself; one added to a later
  // slot runs in the same pass.
  for (int i = 0; i < kNumCallbacks; ++i) {
    if (m_cbList[i] != nullptr) {
      m_cbList[i]();
    }
  }
}
