// The manage-career screen's script functions, until the screen itself lands:
// "ScrInitManageCareer" starts the list process for the career file its parameter "fileName"
// names, and "ScrProcManageCareer" answers the process as the screen does, loading that file
// when it is listed.
#include <cstdio>
#include <cstring>

#include "Game/Code/AutoSaveManager.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/CareerSaveData.h"
#include "Game/Code/DataDirty.h"
#include "Game/Code/Shell/wii/SaveScreenProcess.h"
#include "Script/ScriptFunctions.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/MemCardProcess.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"

namespace {

const u32 kMaxListed = 8;
const char kSaves[] = "saves";
const char kPattern[] = "saves/*.sav";

char gs_ListOfCareerData[kMaxListed * kMemCardNameEntrySize];
char gs_LoadFile[CAutoSaveManager::kMaxCareerName];
int gs_CareerNumber = 0;
u8* gs_pLoadBuffer = nullptr;

const char* Listed(int i) { return gs_ListOfCareerData + i * kMemCardNameEntrySize; }

void FreeLoadBuffer() {
  MemFree(gs_pLoadBuffer);
  gs_pLoadBuffer = nullptr;
}

// The listed file of the wanted name is chosen; -1 (giving up) when it is not listed.
void ChooseFile() {
  const int count = static_cast<int>(gs_pCardProcess->GetUIArgument(0));
  gs_CareerNumber = 0;
  for (int i = 0; i < count && i < static_cast<int>(kMaxListed); ++i) {
    if (std::strcmp(Listed(i), gs_LoadFile) == 0) {
      gs_CareerNumber = i + 1;
    }
  }
  if (gs_CareerNumber == 0) {
    gShowSaveScreenBox("MB_NoData");
  }
  gs_pCardProcess->CompleteUIRequest(static_cast<u32>(gs_CareerNumber - 1));
}

void ReadChosenFile() {
  FreeLoadBuffer();
  gs_pLoadBuffer = static_cast<u8*>(MemMallocAligned(kCareerBufferBytes, 32));
  gShowSaveScreenBox("MB_Loading");
  gAnswerSaveScreenRequest(0, {0, static_cast<uintptr_t>(gs_CareerNumber - 1), kCareerBufferBytes,
             reinterpret_cast<uintptr_t>(gs_pLoadBuffer), reinterpret_cast<uintptr_t>(kSaves),
             reinterpret_cast<uintptr_t>(Listed(gs_CareerNumber - 1))});
}

void ValidateData() {
  const u8* buffer = reinterpret_cast<const u8*>(gs_pCardProcess->GetUIArgument(1));
  const int length = static_cast<int>(gs_pCardProcess->GetUIArgument(2));
  const bool loaded = buffer == gs_pLoadBuffer && gLoadCareerSaveBuffer(buffer, length);
  FreeLoadBuffer();
  if (!loaded) {
    gShowSaveScreenBox("MB_LoadFail");
    gs_pCardProcess->CompleteUIRequest(1);
    return;
  }
  gShowSaveScreenBox("MB_LoadSuccess");
  gClearDirtyData();
  CCareerManager* career = CCareerManager::Get();
  ++career->m_NumCreatedCareers;
  career->m_CareerSaveFileNumber = static_cast<u32>(gs_CareerNumber);
  CAutoSaveManager::Get()->m_AutoSaveMemCardSlot = 0;
  CAutoSaveManager::Get()->EnableAutosave(gs_LoadFile);
  gs_pCardProcess->CompleteUIRequest(0);
}

int ScrInitManageCareer(CNamedClass*, CTable* params) {
  const char* name = nullptr;
  if (gs_pCardProcess != nullptr || params == nullptr || !params->TryToGetString(SYSID("fileName"), name)) {
    return 0;
  }
  std::snprintf(gs_LoadFile, sizeof gs_LoadFile, "%s", name);
  gs_pCardProcess = CreateMemCardProcess(SYSID("Process_List"));
  gs_pCardProcess->LaunchProcess();
  return 1;
}

int ScrProcManageCareer(CNamedClass*, CTable*) {
  switch (const u32 request = gTakeSaveScreenRequest()) {
    case 0:
      if (gs_pCardProcess == nullptr) {
        FreeLoadBuffer();
      }
      break;
    case SYSID("StartDirectoryRead"):
      gShowSaveScreenBox("MB_Checking");
      gAnswerSaveScreenRequest(0, {0, reinterpret_cast<uintptr_t>(kPattern), reinterpret_cast<uintptr_t>(gs_ListOfCareerData),
                 kMaxListed});
      break;
    case SYSID("ProcessData"):
      ChooseFile();
      break;
    case SYSID("FileSelected"):
      ReadChosenFile();
      break;
    case SYSID("ValidateData"):
      ValidateData();
      break;
    case SYSID("LoadGaveUp"):
      FreeLoadBuffer();
      break;
    default:
      SysError("Tried to call unhandled UI request: %s\n", GetStringFromSysID(request));
  }
  return 1;
}

int ScrExitManageCareer(CNamedClass*, CTable*) {
  gDestroySaveScreenProcess();
  FreeLoadBuffer();
  return 1;
}

CScriptFuncEntry s_aFuncManageCareer[] = {
    {"ScrInitManageCareer", ScrInitManageCareer},
    {"ScrProcManageCareer", ScrProcManageCareer},
    {"ScrExitManageCareer", ScrExitManageCareer},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncManageCareer(s_aFuncManageCareer);

}  // namespace
