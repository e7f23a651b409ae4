/*
 * Turns the power and reset buttons into sequences that run on the game thread. The callback and
 * the retrace check leave requests in atomic flags and wake the reset thread, which resumes the
 * game thread, and LotCheckUpdate acts on the flags there. LotCheckSetThreads must come first for
 * the waking to work; until then a request just stays in its flag.
 */
#include "System/Platform/LotCheck.h"

#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "Console/PAD/PAD.h"
#include "Console/VI/VI.h"
#include "System/Core/SysAssert.h"
#include "System/Core/ThreadMutex.h"
#include "System/IO/InputSys.h"
#include "System/IO/MemCardIdle.h"

std::atomic<u8> g_ResetIsAllowed{1};
std::atomic<u8> g_ResetButton{0};
std::atomic<u8> g_Reset{0};

namespace {
std::atomic<OSThread*> gs_pMainThread{nullptr};
std::atomic<OSThread*> gs_pResetThread{nullptr};
const OSPriority kResetThreadRunPriority = 16;

std::atomic<u8> gs_PowerOff{0};
// Set at a release; the game thread takes it to update the input once.
std::atomic<u8> gs_ResetReleased{0};
std::atomic<u8> gs_bHasFinishedCheck{0};
std::atomic<s32> gs_CheckResult{0};
DVDCommandBlock gs_DiskCheckBlock;

void WakeResetThread() {
  OSThread* thread = gs_pResetThread;
  if (thread != nullptr) {
    OSSetThreadPriority(thread, kResetThreadRunPriority);
    OSResumeThread(thread);
  }
}

// Kill sound effects, music channels to 0, blank the picture (it goes black at the retrace),
// let save data settle, recalibrate the older pads.
void SilenceAndSettle() {
  CAudio::Get()->KillAllSfx();
  for (int channel = E_AMBIENT; channel <= E_VOICE2; ++channel) {
    CMusic::Get()->SetVolume(static_cast<E_MUSIC_TYPE>(channel), 0.0f, 0.0f);
  }
  VISetBlack(TRUE);
  VIWaitForRetrace();
  WaitForMemCardIdle();
  PADRecalibrate(PAD_CHAN0_BIT | PAD_CHAN1_BIT | PAD_CHAN2_BIT | PAD_CHAN3_BIT);
}
}  // namespace

void LotCheckSetThreads(OSThread* pMainThread, OSThread* pResetThread) {
  gs_pMainThread = pMainThread;
  gs_pResetThread = pResetThread;
}

void PowerOffCallback() {
  gs_PowerOff = 1;
  OSSetPowerCallback(PowerOffCallback);
}

void LotCheckStatusRefresh(u32) {
  // A pending power-off wakes the thread at each retrace and keeps the reset button from being
  // read.
  if (gs_PowerOff) {
    WakeResetThread();
  } else if (OSGetResetButtonState()) {
    if (g_ResetIsAllowed) {
      SysMessage("Reset!\n");
      g_ResetButton = 1;
    }
  } else if (g_ResetButton.exchange(0)) {
    // The exchange lets one release count once; a press made while resets were barred left the
    // flag at 0, so its release does nothing.
    g_Reset = 1;
    gs_ResetReleased = 1;
    WakeResetThread();
    SysMessage(".");
  }
}

void* LotCheckFunction(void*) {
  for (;;) {
    if (OSThread* mainThread = gs_pMainThread) {
      OSResumeThread(mainThread);
    }
    // A wake continues from here and loops round to the resume above.
    OSSuspendThread(OSGetCurrentThread());
  }
}

void LotCheckUpdate() {
  if (!CThreadManager::IsMainThread()) {
    return;
  }
  if (gs_PowerOff && g_ResetIsAllowed) {
    SysMessage("POWERING OFF!!!!!!!!!!!!!!!!!!!\n");
    SilenceAndSettle();
    OSShutdownSystem();
  }
  if (g_Reset) {
    // g_Reset stays set, so a barred restart is tried again on later calls, while the input is
    // updated once per release.
    if (gs_ResetReleased.exchange(0)) {
      CInputSys::Get()->Update();
      CInputSys::Get()->Tick();
      CInputSys::Get()->StopAllRumbles(false);
    }
    SetupForRestart(false);
  }
}

void SetupForRestart(bool bReturnToMenu) {
  if (!g_ResetIsAllowed) {
    return;
  }
  if (!bReturnToMenu) {
    // Cleared before the check starts; clearing it afterwards could wipe out a quick completion
    // and leave the loop below waiting.
    gs_bHasFinishedCheck = 0;
    DVDCheckDiskAsync(&gs_DiskCheckBlock, DVDCheckCallback);
  }
  SilenceAndSettle();
  if (bReturnToMenu) {
    OSReturnToMenu();
  }
  while (!gs_bHasFinishedCheck) {
    OSSleepMilliseconds(1);
  }
  if (gs_CheckResult == 0) {
    OSRebootSystem();
  }
  OSRestart(0);
}

void DVDCheckCallback(s32 result, DVDCommandBlock*) {
  // Set last, because it releases the waiting loop, which then reads the result.
  gs_CheckResult = result;
  gs_bHasFinishedCheck = 1;
}
