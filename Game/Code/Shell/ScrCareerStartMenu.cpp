// The career start screen: a new career is begun over a copy of the stored career tables,
// which is put back when the player backs out and thrown away when he commits. Also the
// shell functions that show and hide the autosave notice.
#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/CareerSaveData.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShObject.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"

namespace {

const u32 kContinueOption = 0xA5CF2418;
const u32 kCareerStartMenu = 0x09D728B4;
const u32 kNoticeObjects[] = {0xD4060AD5, 0x3262B23A};
const u32 kReturnScreen = 0xE24837C4;
const u32 kNewCareerTable = 0x9FDDC002;

// Copy of the career tables, held from ScrBackupCurrentCareer until the player backs out or
// commits. Non-null means that choice is still open.
u8* gs_CurrentCareerBackup = nullptr;

// Resetting the pointer matters as much as the release: ScrBackupCurrentCareer takes a new copy
// only when it finds null.
void FreeBackup() {
  MemFree(gs_CurrentCareerBackup);
  gs_CurrentCareerBackup = nullptr;
}

int ScrInitCareerStartMenu(CNamedClass*, CTable*) {
  CShObject* option = CShManager::GetShObject(kContinueOption, false);
  // With no career created there is nothing to continue, so that option loses focus and the
  // selection moves to index 1. A missing option or menu is passed over, and the function still
  // returns 1.
  if (CCareerManager::Get()->m_NumCreatedCareers == 0 && option != nullptr) {
    option->RecvMessage(ShMsg().SetUnfocusable, 0, nullptr, nullptr, false);
    CShObjMenu* menu = CShManager::GetShObjMenu(kCareerStartMenu, false);
    if (menu != nullptr) {
      menu->SelectItemByIndex(1);
    }
  }
  return 1;
}

int ScrBackupCurrentCareer(CNamedClass*, CTable*) {
  // A backup not yet resolved is the career the player started from: it is kept.
  if (gs_CurrentCareerBackup == nullptr) {
    // Taken before the manager's counters change and NewCareer runs, so the copy holds the career
    // as it was.
    gs_CurrentCareerBackup = gBuildCareerBackupBuffer();
    SysAssert(gs_CurrentCareerBackup != nullptr, "ScrBackupCurrentCareer - the career does not fit its backup!\n");
  }
  CCareerManager* career = CCareerManager::Get();
  career->m_CareerSaveFileNumber = career->m_NumCreatedCareers + 1;
  career->m_NumCreatedCareers = career->m_NumCreatedCareers + 1;
  career->NewCareer();
  return 1;
}

int ScrRestoreOldCareer(CNamedClass*, CTable*) {
  if (gs_CurrentCareerBackup != nullptr) {
    SysAssert(gRestoreCareerBackupBuffer(gs_CurrentCareerBackup), "ScrRestoreOldCareer - the backup does not load!\n");
    // The buffer is the source of the restore, so it can be released only afterwards.
    FreeBackup();
  }
  CShManager::Get()->BackwardToShellScreen(kReturnScreen);
  return 1;
}

int ScrCompleteNewCareer(CNamedClass*, CTable*) {
  FreeBackup();
  ++CCareerManager::Get()->m_NumCreatedCareers;
  // Deleting and then adding the same key leaves an empty table in place, so nothing from an
  // earlier new career carries over.
  CTable::s_pGlobalTable->Delete(kNewCareerTable);
  CTable::s_pGlobalTable->AddTable(kNewCareerTable);
  // Cleared ahead of InitAllPlayers so that the call finds the manager marked as not yet
  // initialised.
  gPlayerManager.m_Inited = false;
  gPlayerManager.InitAllPlayers();
  CShManager::Get()->ForewardToShellScreen(SYSID("ScrPlayerInfo"), kReturnScreen);
  return 1;
}

// Brings the notice objects to the wanted state and records that state in the global table, even
// when an object is missing or needed no change.
void ShowNotice(bool shown) {
  for (u32 id : kNoticeObjects) {
    CShObject* notice = CShObjectList::Get()->GetShObject(id);
    // Skips objects already in the wanted state: m_bHidden 0 with shown true matches and is passed
    // over, while m_bHidden 1 with shown true goes on to UnHide. Repeated calls therefore force no
    // needless update.
    if (notice == nullptr || (notice->m_bHidden == 0) == shown) {
      continue;
    }
    notice->m_bHidden = shown ? 0 : 1;
    if (shown) {
      notice->UnHide();
    } else {
      notice->Hide();
    }
    notice->m_bForceUpdate = 1;
  }
  CTable::s_pGlobalTable->AddBoolean(SYSID("AutoSaveInProgress"), shown);
}

int ScrShowAutosaveNotify(CNamedClass*, CTable*) {
  ShowNotice(true);
  return 1;
}

int ScrHideAutosaveNotify(CNamedClass*, CTable*) {
  ShowNotice(false);
  return 1;
}

// Script names and their functions; the null pair must stay last.
CScriptFuncEntry s_aFuncCareerStartMenu[] = {
    {"ScrInitCareerStartMenu", ScrInitCareerStartMenu},
    {"ScrBackupCurrentCareer", ScrBackupCurrentCareer},
    {"ScrRestoreOldCareer", ScrRestoreOldCareer},
    {"ScrCompleteNewCareer", ScrCompleteNewCareer},
    {"ScrShowAutosaveNotify", ScrShowAutosaveNotify},
    {"ScrHideAutosaveNotify", ScrHideAutosaveNotify},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncCareerStartMenu(s_aFuncCareerStartMenu);

}  // namespace
