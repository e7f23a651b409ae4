/*
 * Runs each autosave as a dialogue with a storage process. InitiateSave launches the process, and
 * Update then pumps it and passes on the request it raises, which AnswerRequest answers from the
 * career data. The process pointer doubles as the mark that a save is running, so it is cleared
 * only once the process has stopped. The save buffer belongs to the manager, and its pointer tells
 * EndSave whether the write was reported. The notice has its own timer, because it can outlast the
 * process.
 */
#include "Game/Code/AutoSaveManager.h"

#include <cstdio>
#include <cstring>

#include "Game/Code/CareerSaveData.h"
#include "Game/Code/DataDirty.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/MemCardProcess.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "Table/Table.h"

namespace {

const u32 kAutoSaveEnabled = SYSID("AutoSaveEnabled");
const u32 kSlotText = 0x0909730B;
const u32 kBoxAutosaveOff = 0x902E2B3C;
const u32 kBoxAutosaveOffSpecial = 0xAE7969F5;
const u32 kBoxStorageChanged = 0x6449022B;
const u32 kBoxAutosaveError = 0x9190B32C;
const char kSavesDirectory[] = "saves";

u32 Now() { return CSystem::s_pGetTickMs(); }

// The value 1, not 0, stands for having no function to call, so an unset start or end function is
// skipped here.
void RunShellFunction(u32 function) {
  if (function != CAutoSaveManager::kNoFunction) {
    CShManager::Get()->CallFunction(function, nullptr, nullptr, false);
  }
}

void ShowBox(u32 box) {
  CTable* description = nullptr;
  if (!CTable::s_pGlobalTable->TryToGetTable(box, description)) {
    SysWarning("CAutoSaveManager - WARNING! No message box %s.\n", GetStringFromSysID(box));
    return;
  }
  CShManager::Get()->CallFunction(SYSID("CreateMessageBox"), nullptr, description, false);
}

}  // namespace

// Autosave starts off but already marked as notified, so a save requested before a career enables
// it shows no box.
CAutoSaveManager::CAutoSaveManager()
    : m_bIsInitialized(false),
      m_SaveStartFunction(kNoFunction),
      m_SaveEndFunction(kNoFunction),
      m_pCurrentProcess(nullptr),
      m_bAutoSaveEnabled(false),
      m_AutoSaveMemCardSlot(0),
      m_pCareerName(),
      m_bHasNotifiedOfDisable(true),
      m_bUseSpecialMessageBox(false),
      m_AutosaveTimeStart(0),
      m_bNeedToCallEndFunction(false),
      m_pSaveBuffer(nullptr) {}

CAutoSaveManager* CAutoSaveManager::Get() {
  static CAutoSaveManager s_cAutoSaveManager;
  return &s_cAutoSaveManager;
}

void CAutoSaveManager::Initialize(u32 startFunction, u32 endFunction) {
  m_SaveStartFunction = startFunction;
  m_SaveEndFunction = endFunction;
  m_bIsInitialized = true;
}

void CAutoSaveManager::Update() {
  // This comes before the process check because the notice may fall due after the process is gone.
  // Unsigned subtraction survives a wrap of the tick counter: a start of 0xFFFFFF00 and a current
  // value of 0x100 give 512 ms.
  if (m_bNeedToCallEndFunction && Now() - m_AutosaveTimeStart > kNoticeMilliseconds) {
    RunShellFunction(m_SaveEndFunction);
    m_bNeedToCallEndFunction = false;
  }
  if (m_pCurrentProcess == nullptr) {
    return;
  }
  if (!m_pCurrentProcess->IsRunning()) {
    DestroyMemCardProcess(m_pCurrentProcess);
    // Until this pointer is null, InitiateSave starts no other save.
    m_pCurrentProcess = nullptr;
    // A process that ended without reporting the write leaves its buffer here.
    FreeSaveBuffer();
    return;
  }
  m_pCurrentProcess->Pump();
  if (!m_pCurrentProcess->HasPendingUIRequest()) {
    return;
  }
  const u32 request = m_pCurrentProcess->GetPendingUIRequest();
  m_pCurrentProcess->ClearPendingUIRequest();
  AnswerRequest(request);
}

void CAutoSaveManager::AnswerRequest(u32 request) {
  CMemCardProcess* process = m_pCurrentProcess;
  switch (request) {
    case SYSID("GetSlotNumber"):
      process->CompleteUIRequest(m_AutoSaveMemCardSlot);
      break;
    case SYSID("CallStartFunction"):
      m_AutosaveTimeStart = Now();
      RunShellFunction(m_SaveStartFunction);
      break;
    case SYSID("CallPreSaveFunctionsAndSetupSaveBuffer"):
      SetUpSaveBuffer();
      break;
    // Freeing the buffer here is what lets EndSave count the save as written, so this request must
    // arrive before CallEndFunction.
    case SYSID("AutosaveWritten"):
      SysAssert(process->GetUIArgument(1) == reinterpret_cast<uintptr_t>(m_pSaveBuffer),
                "CAutoSaveManager - the storage wrote another buffer!\n");
      FreeSaveBuffer();
      break;
    case SYSID("CallEndFunction"):
      // The argument is pointer-sized and unsigned; going through the signed type brings a
      // negative result code back as negative.
      EndSave(static_cast<s32>(static_cast<intptr_t>(process->GetUIArgument(0))));
      break;
    case SYSID("CardHasBeenSwitched"):
      StorageFailed(kBoxStorageChanged);
      break;
    case SYSID("NotifyUserOfError"):
      StorageFailed(kBoxAutosaveError);
      break;
    default:
      break;
  }
}

// Answers 0 with the file's details as arguments, or 1 when no buffer could be built. On failure
// the notice is still marked for removal, and Update takes it down.
void CAutoSaveManager::SetUpSaveBuffer() {
  CMemCardProcess* process = m_pCurrentProcess;
  FreeSaveBuffer();
  m_pSaveBuffer = gBuildCareerSaveBuffer();
  if (m_pSaveBuffer == nullptr) {
    // Nothing is written: the old file and the unsaved-data flags stay.
    SysWarning("CAutoSaveManager - ERROR! %s not saved: the career does not fit its file.\n", m_pCareerName);
    m_bNeedToCallEndFunction = true;
    process->CompleteUIRequest(1);
    return;
  }
  // The arguments are positional, so the count is reset first to make the slot argument 0. They
  // are added before the request is completed. Directory, name and buffer go as raw addresses, so
  // they must stay valid while the process uses them.
  process->m_NumUIArguments = 0;
  process->AddUIArgument(m_AutoSaveMemCardSlot);
  process->AddUIArgument(kCareerFileBytes);
  process->AddUIArgument(reinterpret_cast<uintptr_t>(m_pSaveBuffer));
  process->AddUIArgument(reinterpret_cast<uintptr_t>(kSavesDirectory));
  process->AddUIArgument(reinterpret_cast<uintptr_t>(m_pCareerName));
  process->CompleteUIRequest(0);
}

// A result of 0 is not enough: if the buffer is still held, the save counts as failed and the
// unsaved-data flags stay set.
void CAutoSaveManager::EndSave(s32 storageResult) {
  // A buffer still held was not written.
  const bool written = storageResult == 0 && m_pSaveBuffer == nullptr;
  FreeSaveBuffer();
  if (written) {
    gClearDirtyData();
    SysMessage("CAutoSaveManager - %s saved.\n", m_pCareerName);
  } else {
    SysWarning("CAutoSaveManager - ERROR! %s not saved (%d): the unsaved changes stay.\n", m_pCareerName,
               storageResult);
  }
  // Only marks the notice as due; Update hides it once more than 3000 ms have passed since the
  // start.
  m_bNeedToCallEndFunction = true;
}

// Hides the notice at once rather than waiting out its time, and drops the pending end call so it
// does not run twice. The process is left alone; Update destroys it when it stops.
void CAutoSaveManager::StorageFailed(u32 box) {
  RunShellFunction(m_SaveEndFunction);
  m_bNeedToCallEndFunction = false;
  char slot[12];
  // Four slot numbers share one displayed number, counted from 1: slots 0 to 3 show 1, slots 4 to
  // 7 show 2.
  std::snprintf(slot, sizeof slot, "%d", static_cast<int>(m_AutoSaveMemCardSlot / 4 + 1));
  CTable::s_pGlobalTable->AddString(kSlotText, slot);
  m_bAutoSaveEnabled = false;
  // The box below tells the player, so ShowPendingNotifies must not add a second one.
  m_bHasNotifiedOfDisable = true;
  ShowBox(box);
  PublishEnabled();
}

void CAutoSaveManager::FreeSaveBuffer() {
  MemFree(m_pSaveBuffer);
  m_pSaveBuffer = nullptr;
}

void CAutoSaveManager::PublishEnabled() const {
  CTable::s_pGlobalTable->AddBoolean(kAutoSaveEnabled, m_bAutoSaveEnabled);
}

void CAutoSaveManager::InitiateSave() {
  // A request made while a save is running is dropped, not queued.
  if (m_bAutoSaveEnabled && m_pCurrentProcess == nullptr) {
    m_pCurrentProcess = CreateMemCardProcess(SYSID("Process_Autosave"));
    m_pCurrentProcess->LaunchProcess();
  } else if (!m_bAutoSaveEnabled) {
    ShowPendingNotifies();
  }
}

void CAutoSaveManager::EnableAutosave(const char* fileName) {
  // A null name becomes an empty one, and a long name is cut to 31 characters plus the terminator.
  std::snprintf(m_pCareerName, sizeof m_pCareerName, "%s", fileName != nullptr ? fileName : "");
  m_bAutoSaveEnabled = true;
  PublishEnabled();
}

// Switches autosave off only if the named career is the one being autosaved; the global flag is
// published either way.
void CAutoSaveManager::DisableAutosaveForCareer(const char* fileName) {
  if (fileName != nullptr && std::strcmp(fileName, m_pCareerName) == 0) {
    m_bAutoSaveEnabled = false;
  }
  PublishEnabled();
}

// If autosave is already off nothing changes, so an earlier pending notice keeps its choice of
// box. The global flag is not published here; ScrDisableAutosave writes it itself after the call.
void CAutoSaveManager::DisableAutosaveWithoutNotify(bool notifyLater, bool specialBox) {
  if (!m_bAutoSaveEnabled) {
    return;
  }
  m_bAutoSaveEnabled = false;
  m_bHasNotifiedOfDisable = !notifyLater;
  m_bUseSpecialMessageBox = specialBox;
}

void CAutoSaveManager::ShowPendingNotifies() {
  if (m_bAutoSaveEnabled || m_bHasNotifiedOfDisable) {
    return;
  }
  // Set before the box is shown, so the notice counts as given even when the box's table is not
  // found.
  m_bHasNotifiedOfDisable = true;
  ShowBox(m_bUseSpecialMessageBox ? kBoxAutosaveOffSpecial : kBoxAutosaveOff);
}
