// The save screen's script functions, until the save screen itself lands: "LaunchSave"
// starts an autosave ("automatic") or saves the career under its name, and
// "ScrProcSaveMenu" answers the save process's requests as the screen does, as a shell task.
#include <cstdio>

#include "Game/Code/AutoSaveManager.h"
#include "Game/Code/CareerSaveData.h"
#include "Game/Code/DataDirty.h"
#include "Game/Code/Shell/wii/SaveScreenProcess.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShTask.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/MemCardProcess.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"

namespace {

const u32 kMaxListed = 8;
const char kSaves[] = "saves";

char gs_ListOfCareerData[kMaxListed * kMemCardNameEntrySize];
char gs_CareerFile[CAutoSaveManager::kMaxCareerName];
u8* gs_pSaveBuffer = nullptr;

bool Boolean(const CTable* params, const char* key) {
  bool value = false;
  return params != nullptr && params->TryToGetBoolean(CStringToID(key), value) && value;
}

void FreeSaveBuffer() {
  MemFree(gs_pSaveBuffer);
  gs_pSaveBuffer = nullptr;
}

// The file to save to: the parameter "fileName", else the career's name with ".sav".
void ChooseFile(const CTable* params) {
  const char* name = nullptr;
  if (params != nullptr && params->TryToGetString(SYSID("fileName"), name)) {
    std::snprintf(gs_CareerFile, sizeof gs_CareerFile, "%s", name);
    return;
  }
  const CTable* career = CTable::s_pGlobalTable->GetTable(SYSID("CareerData"), true);
  std::snprintf(gs_CareerFile, sizeof gs_CareerFile, "%s.sav", career->GetString(SYSID("playerName"), true));
}

void SaveSucceeded() {
  FreeSaveBuffer();
  gShowSaveScreenBox("MB_SaveSuccess");
  gClearDirtyData();
  CAutoSaveManager::Get()->m_AutoSaveMemCardSlot = 0;
  CAutoSaveManager::Get()->EnableAutosave(gs_CareerFile);
}

void SaveGaveUp() {
  FreeSaveBuffer();
  gShowSaveScreenBox("MB_SaveFail");
  u32 complete = 0;
  if (CTable::s_pGlobalTable->TryToGetSysID(SYSID("SaveCompleteFunc"), complete) && complete != 0) {
    CShManager::Get()->CallFunction(complete, nullptr, nullptr, false);
  }
}

void AnswerRequest(u32 request) {
  switch (request) {
    case SYSID("StartDirectoryRead"):
      gShowSaveScreenBox("MB_Checking");
      gAnswerSaveScreenRequest(0, {0, 0, reinterpret_cast<uintptr_t>(gs_ListOfCareerData), kMaxListed, kCareerBufferBytes});
      break;
    case SYSID("ProcessData"):
      gAnswerSaveScreenRequest(0, {0, reinterpret_cast<uintptr_t>(gs_CareerFile), reinterpret_cast<uintptr_t>(kSaves)});
      break;
    case SYSID("ConfirmSave"):
      gs_pCardProcess->CompleteUIRequest(0);
      break;
    case SYSID("CallPreSaveFunctionsAndSetupSaveBuffer"):
      gShowSaveScreenBox("MB_Saving");
      gAnswerSaveScreenRequest(0, {0, 0, 0, kCareerFileBytes, reinterpret_cast<uintptr_t>(gs_pSaveBuffer),
                 reinterpret_cast<uintptr_t>(kSaves), reinterpret_cast<uintptr_t>(gs_CareerFile)});
      break;
    case SYSID("HandleFreeSpace"):
      gShowSaveScreenBox("MB_NotEnoughSpace");
      break;
    case SYSID("SaveSuccess"):
      SaveSucceeded();
      break;
    case SYSID("SaveGaveUp"):
      SaveGaveUp();
      break;
    default:
      SysError("UI Request 0x%08x called but does not exist!\n", request);
  }
}

int ScrProcSaveMenu(CNamedClass*, CTable* params) {
  const u32 request = gTakeSaveScreenRequest();
  if (request != 0) {
    AnswerRequest(request);
  }
  if (gs_pCardProcess == nullptr) {
    // A save that stopped short (no room) leaves its buffer.
    FreeSaveBuffer();
    if (params != nullptr && params->GetItemByName(SYSID("TaskFunc")) != nullptr) {
      ShTaskFinish(*params);
    }
  }
  return 1;
}

int LaunchSave(CNamedClass*, CTable* params) {
  if (Boolean(params, "automatic")) {
    if (!Boolean(params, "onlyIfDirty") || gIsDataDirty() != 0) {
      CAutoSaveManager::Get()->InitiateSave();
    }
    return 1;
  }
  if (gs_pCardProcess != nullptr) {
    return 0;
  }
  ChooseFile(params);
  // Built first, so that a career too large for its file is refused before anything is
  // written.
  gs_pSaveBuffer = gBuildCareerSaveBuffer();
  if (gs_pSaveBuffer == nullptr) {
    gShowSaveScreenBox("MB_SaveFail");
    return 1;
  }
  gs_pCardProcess = CreateMemCardProcess(SYSID("Process_Save"));
  gs_pCardProcess->LaunchProcess();
  CShManager::Get()->AddShellTask(nullptr, SYSID("ScrProcSaveMenu"), nullptr);
  return 1;
}

CScriptFuncEntry s_aFuncSaveMenu[] = {
    {"LaunchSave", LaunchSave},
    {"ScrProcSaveMenu", ScrProcSaveMenu},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncSaveMenu(s_aFuncSaveMenu);

}  // namespace
