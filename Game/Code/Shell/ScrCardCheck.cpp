// The storage-check screens the front end passes through before the main menu. The flash
// memory of this console needs no check, so both hand over to the main menu at once; the
// card messages are for the card processes of other platforms.
#include "Console/OS/OSReset.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/MemCardManager.h"
#include "System/IO/MemCardProcess.h"
#include "System/OS/System.h"
#include "Table/Table.h"

namespace {

// CallMemoryCardTest stores its two screen ids in the global table under these first two keys. The
// second id arrives in the caller's parameters under kSecondScreenParam.
const u32 kTestNextScreen = 0x23E07483;
const u32 kTestSecondScreen = 0x2DECAAAB;
const u32 kSecondScreenParam = 0x95CA44C4;
// Key of the global sub-table in which ScrCheckSetState records the current state; the table is
// made on first use.
const u32 kCheckState = 0x1AA05138;
// Global table of message tables, keyed by the request id that TakeUIRequest gets from the
// process.
const u32 kCardMessages = 0x9E839122;

// Owned by these functions: made in ScrInitCardCheck and destroyed in ForwardToMainMenu or by the
// next init. Null means there is nothing to wait for, so ScrProcCardCheck moves on.
CMemCardProcess* s_pCheckProcess = nullptr;
// Wait asked for along with the last request taken, in the units of ElapsedTime. Zero lets the
// next request through at once.
u32 s_iWaitTime = 0;
// Clock reading at which that wait began. It is read only while s_iWaitTime is nonzero, so init
// resets just the wait.
u32 s_iRequestTakenAt = 0;

CShManager* Shell() { return CShManager::Get(); }

void ForwardToMainMenu() {
  // The process is not needed once the screen moves on; leaving it would leak one a visit.
  if (s_pCheckProcess != nullptr) {
    DestroyMemCardProcess(s_pCheckProcess);
    s_pCheckProcess = nullptr;
  }
  Shell()->ForewardToShellScreen(SYSID("ScrMainMenu"), 0);
}

int ScrInitCardCheck(CNamedClass*, CTable*) {
  // ScrExitCardCheck destroys nothing, so a process from an earlier visit can still be here if the
  // screen was left by another route than ForwardToMainMenu.
  if (s_pCheckProcess != nullptr) {
    DestroyMemCardProcess(s_pCheckProcess);
  }
  s_pCheckProcess = CreateMemCardProcess(SYSID("Process_Check"));
  s_pCheckProcess->LaunchProcess();
  s_iWaitTime = 0;
  return 1;
}

// Takes the pending request once the previous one's wait has passed, and shows its card
// message when the data has one.
void TakeUIRequest() {
  // With a wait of 2000, an elapsed value of 1999 returns here and 2000 goes on. The early return
  // leaves the request pending, so a later ScrProcCardCheck call tries it again.
  if (s_iWaitTime != 0 && static_cast<u32>(CSystem::s_pCSystem->ElapsedTime(s_iRequestTakenAt)) < s_iWaitTime) {
    return;
  }
  // The request and its wait are both read before ClearPendingUIRequest, so neither depends on
  // what clearing leaves behind.
  const u32 request = s_pCheckProcess->GetPendingUIRequest();
  s_iWaitTime = s_pCheckProcess->GetUIWaitTime();
  if (s_iWaitTime != 0) {
    s_iRequestTakenAt = CSystem::s_pCSystem->GetTime();
  }
  s_pCheckProcess->ClearPendingUIRequest();
  CTable* messages = nullptr;
  CTable* box = nullptr;
  // Both lookups must succeed for a box to appear. A request without a message table has already
  // been cleared and its wait still applies.
  if (CTable::s_pGlobalTable->TryToGetTable(kCardMessages, messages) && messages->TryToGetTable(request, box)) {
    Shell()->m_cScreenMessageBox.NewMessage(*box);
  }
}

int ScrProcCardCheck(CNamedClass*, CTable*) {
  const CEngineConfig& config = g_cEngineConfig;
  // Either test sends the player on at the first call, before the process is pumped at all.
  if (config.m_eEffectivePlatform == MAJOR_PLATFORM_WII || config.m_eEffectivePlatform != config.m_eMajorPlatform) {
    ForwardToMainMenu();
    return 1;
  }
  // A finished process is not enough to leave: a message box still on screen holds the player here
  // until it is closed. A running process holds the screen with or without a box.
  if (s_pCheckProcess == nullptr || (!s_pCheckProcess->IsRunning() && !Shell()->IsAnyMessageBoxActive())) {
    ForwardToMainMenu();
    return 1;
  }
  // Pumped before the request test, so a request raised by this step can be taken in the same
  // call.
  s_pCheckProcess->Pump();
  if (s_pCheckProcess->HasPendingUIRequest()) {
    TakeUIRequest();
  }
  return 1;
}

int ScrExitCardCheck(CNamedClass*, CTable*) { return 1; }

int CallMemoryCardTest(CNamedClass*, CTable* params) {
  u32 next = 0;
  u32 second = 0;
  // Both ids are fetched before either is stored, so a call lacking one fails without touching the
  // global table or changing screen.
  if (params == nullptr || !params->TryToGetSysID(SYSID("NextScreen"), next) ||
      !params->TryToGetSysID(kSecondScreenParam, second)) {
    SysMessage("CallMemoryCardTest - ERROR! NextScreen and the second screen are needed.\n");
    return 0;
  }
  CTable::s_pGlobalTable->AddSysID(kTestNextScreen, next);
  CTable::s_pGlobalTable->AddSysID(kTestSecondScreen, second);
  Shell()->ForewardToShellScreen(SYSID("ScrCardCheck"), 0);
  return 1;
}

int ScrCheckSetState(CNamedClass*, CTable* params) {
  SysAssert(params != nullptr, "ScrCheckSetState - no parameters!\n");
  const u32 state = params->GetSysID(SYSID("NextState"), true);
  CTable* check = nullptr;
  // An existing state table is reused, which keeps its other entries; only CurrentState is
  // written.
  if (!CTable::s_pGlobalTable->TryToGetTable(kCheckState, check)) {
    check = CTable::s_pGlobalTable->AddTable(kCheckState);
  }
  check->AddSysID(SYSID("CurrentState"), state);
  return 1;
}

int ScrCheckRebootToIPL(CNamedClass*, CTable*) { OSResetSystem(OS_RESET_SYSTEM_MENU, 0, FALSE); }

int ScrCheckCardInsertion(CNamedClass*, CTable*) {
  return CMemoryCardManager::Get()->GetMemoryCard(0, 0)->IsInserted() ? 1 : 0;
}

// Returns 1 when the card has at least the space asked for: 300 needed and 300 free passes, 299
// free does not. The comparison is signed, so a negative free figure fails a need of zero or more.
int ScrCheckFreeSpace(CNamedClass*, CTable* params) {
  int needed = 0;
  if (params == nullptr || !params->TryToGetInteger(SYSID("SpaceNeeded"), needed)) {
    SysMessage("ScrCheckFreeSpace - ERROR! SpaceNeeded is missing.\n");
    return 0;
  }
  CMemoryCard* card = CMemoryCardManager::Get()->GetMemoryCard(0, 0);
  // The card is mounted just for this query, and the figure is kept in a local so that the card
  // can be unmounted before the comparison.
  card->Mount();
  const s32 free = card->GetMemCardFreeSpace();
  card->Unmount();
  return free >= static_cast<s32>(needed) ? 1 : 0;
}

// The handheld's check screen; it waits only on its own platform or under a message box.
int ScrInitCardCheckPSP(CNamedClass*, CTable*) { return 1; }
int ScrExitCardCheckPSP(CNamedClass*, CTable*) { return 1; }
int ScrProcCardCheckPSP(CNamedClass*, CTable*) {
  if (Shell()->IsAnyMessageBoxActive() || g_cEngineConfig.m_eEffectivePlatform == MAJOR_PLATFORM_PSP) {
    return 1;
  }
  Shell()->ForewardToShellScreen(SYSID("ScrMainMenu"), 0);
  return 1;
}

// Pairs a script-visible name with its function. The null pair closes the list, so new entries go
// above it.
CScriptFuncEntry s_aCardCheckFunctions[] = {
    {"ScrInitCardCheck", ScrInitCardCheck},
    {"ScrProcCardCheck", ScrProcCardCheck},
    {"ScrExitCardCheck", ScrExitCardCheck},
    {"CallMemoryCardTest", CallMemoryCardTest},
    {"ScrCheckSetState", ScrCheckSetState},
    {"ScrCheckRebootToIPL", ScrCheckRebootToIPL},
    {"ScrCheckCardInsertion", ScrCheckCardInsertion},
    {"ScrCheckFreeSpace", ScrCheckFreeSpace},
    {nullptr, nullptr},
};
CScriptFuncTable s_cCardCheckFunctions(s_aCardCheckFunctions);

CScriptFuncEntry s_aCardCheckPSPFunctions[] = {
    {"ScrInitCardCheckPSP", ScrInitCardCheckPSP},
    {"ScrProcCardCheckPSP", ScrProcCardCheckPSP},
    {"ScrExitCardCheckPSP", ScrExitCardCheckPSP},
    {nullptr, nullptr},
};
CScriptFuncTable s_cCardCheckPSPFunctions(s_aCardCheckPSPFunctions);

}  // namespace
