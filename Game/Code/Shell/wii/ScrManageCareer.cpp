// The manage-career screen: lists the career files through the storage's list process,
// shows one option for each (at most eight), reads the one the player picks, checks it and
// loads it, then makes it the autosave's file.
#include <cstdio>
#include <cstring>

#include "Game/Code/AutoSaveManager.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/CareerSaveData.h"
#include "Game/Code/DataDirty.h"
#include "Game/Code/Shell/wii/SaveScreenProcess.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShObject.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/MemCardProcess.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"

namespace {

// Tied to the number of options on the screen, so each listed file has one to show it.
const u32 kMaxListed = kNumCareerOptions;
const u32 kMaxFileName = 32;
const char kSaves[] = "saves";
const char kPattern[] = "saves/*.sav";
const char kNoFile[] = "idontexist";
const u32 kCareerMenu = 0xF0B99402;
const u32 kSlotText = 0x0909730B;
const u32 kCancelScreen = 0xD6A9DA5F;
const u32 kAnswer = 0xD5C65E17;
const u32 kFileChosen = SYSID("FileSelected");
const u32 kDeleteAnswered = 0xCC04133B;
const u32 kDeleteWait = 1500;

// One flat block of fixed-size names. The process gets its address at "StartDirectoryRead" and
// fills it, so it has to outlive the call that passes it.
char gs_ListOfCareerData[kMaxListed * kMemCardNameEntrySize];
u32 gs_NumLoadFiles = 0;
// False from the start of a directory read until ListArrived, so ScrGetCareerSaveName shows no
// names from a half-filled or outdated list.
bool gs_bDataInListIsValid = false;
int gs_CareerNumber = 0;
u32 gs_CardSlotInUse = 0;
char gs_LoadFile[kMaxFileName];
// Owned by this screen; the process is only lent the address while it reads.
u8* gs_pLoadBuffer = nullptr;

const char* Listed(u32 i) { return gs_ListOfCareerData + i * kMemCardNameEntrySize; }

void FreeLoadBuffer() {
  MemFree(gs_pLoadBuffer);
  // Nulled because several paths free the buffer, and a later call must not free the same block
  // twice. ValidateData also uses null to tell that no load is under way.
  gs_pLoadBuffer = nullptr;
}

void SendToOption(u32 i, u32 message) {
  CShObject* option = CShObjectList::Get()->GetShObject(gs_apCareerOptions[i]);
  // An option the layout lacks is skipped.
  if (option != nullptr) {
    option->RecvMessage(message, 0, nullptr, nullptr, false);
  }
}

void ListArrived() {
  gCloseSaveScreenBox();
  const u32 count = static_cast<u32>(gs_pCardProcess->GetUIArgument(0));
  // Capped at the number of options: a reported count of 10 lists 8.
  gs_NumLoadFiles = count < kMaxListed ? count : kMaxListed;
  gs_bDataInListIsValid = true;
  // Options without a file are turned off before the test for an empty list, so that with no files
  // all eight are hidden behind the box. With 3 files, options 3 to 7 are hidden.
  for (u32 i = gs_NumLoadFiles; i < kMaxListed; ++i) {
    SendToOption(i, ShMsg().SetUnfocusable);
    SendToOption(i, ShMsg().Hide);
  }
  if (gs_NumLoadFiles == 0) {
    gShowSaveScreenBox("MB_NoData");
    return;
  }
  // The used options are switched on explicitly, as an earlier, shorter list may have hidden them.
  // The request is not answered here; it stays open until the player chooses.
  for (u32 i = 0; i < gs_NumLoadFiles; ++i) {
    SendToOption(i, ShMsg().Unhide);
    SendToOption(i, ShMsg().SetFocusable);
  }
  CShObjMenu* menu = CShManager::GetShObjMenu(kCareerMenu, false);
  if (menu != nullptr) {
    // Done last, when the first option can take the focus again.
    menu->SelectItemByIndex(0);
  }
}

// The answer to the list: a career number 1 to the count, else the player gave up.
void ReadChosenFile() {
  // Read as signed so that a negative answer fails the range test instead of looking like a large
  // number.
  const int number = static_cast<int>(gs_pCardProcess->GetUIArgument(0));
  if (number < 1 || number > static_cast<int>(gs_NumLoadFiles)) {
    gDestroySaveScreenProcess();
    gShowSaveScreenBox("MB_NoData");
    return;
  }
  gs_CareerNumber = number;
  // Careers count from 1 and the list from 0: career 3 is entry 2. The name is copied because the
  // list can be refilled by a later read, while gs_LoadFile is still needed for the autosave.
  std::snprintf(gs_LoadFile, sizeof gs_LoadFile, "%s", Listed(static_cast<u32>(number - 1)));
  // A buffer left from an earlier choice is released first, or its address would be lost.
  FreeLoadBuffer();
  gs_pLoadBuffer = static_cast<u8*>(MemMallocAligned(kCareerBufferBytes, 32));
  gShowSaveScreenBox("MB_Loading");
  // The order of the words is fixed by the process: slot, career number, buffer size, buffer,
  // directory, file. The pointers go to static or heap memory, since the process uses them after
  // this function has returned.
  gAnswerSaveScreenRequest(0, {gs_CardSlotInUse, static_cast<uintptr_t>(number), kCareerBufferBytes,
                               reinterpret_cast<uintptr_t>(gs_pLoadBuffer), reinterpret_cast<uintptr_t>(kSaves),
                               reinterpret_cast<uintptr_t>(gs_LoadFile)});
}

void ValidateData() {
  const u8* buffer = reinterpret_cast<const u8*>(gs_pCardProcess->GetUIArgument(1));
  const int length = static_cast<int>(gs_pCardProcess->GetUIArgument(2));
  // The cheap tests come first: the data is parsed only if it lies in this screen's own buffer and
  // its length is not above the buffer size.
  const bool loaded = gs_pLoadBuffer != nullptr && buffer == gs_pLoadBuffer &&
                      length <= static_cast<int>(kCareerBufferBytes) && gLoadCareerSaveBuffer(buffer, length);
  // Freed on success and failure alike, but only after the parse, which still reads from it.
  FreeLoadBuffer();
  if (!loaded) {
    // The box's answer ends the process.
    gShowSaveScreenBox("MB_LoadFail");
    return;
  }
  // On success the request is answered at once; on failure it stays open until the box is
  // answered.
  gs_pCardProcess->CompleteUIRequest(0);
  gShowSaveScreenBox("MB_LoadSuccess");
  // The career in memory now matches its file, so there are no unsaved changes.
  gClearDirtyData();
  CCareerManager* career = CCareerManager::Get();
  ++career->m_NumCreatedCareers;
  career->m_CareerSaveFileNumber = static_cast<u32>(gs_CareerNumber);
  // The slot is set before autosave is enabled, so it already points at the loaded file's slot
  // when it starts.
  CAutoSaveManager::Get()->m_AutoSaveMemCardSlot = gs_CardSlotInUse;
  CAutoSaveManager::Get()->EnableAutosave(gs_LoadFile);
}

void Deleted(const char* box) {
  // Reached for a failed delete as well as a successful one; only the box differs.
  CAutoSaveManager::Get()->DisableAutosaveForCareer(gs_LoadFile);
  gShowSaveScreenBox(box);
}

int ScrInitManageCareer(CNamedClass*, CTable*) {
  gLaunchSaveScreenProcess(SYSID("Process_List"));
  gs_bDataInListIsValid = false;
  return 1;
}

int ScrProcManageCareer(CNamedClass*, CTable*) {
  // Some requests are answered within their case. Others only put up a box and stay open until
  // ScrCompleteManageScreenUIRequest passes on the player's answer.
  switch (const u32 request = gTakeSaveScreenRequest()) {
    case 0:
      // Taking a request may itself have destroyed a finished process. Only then is the buffer
      // released here; while a process exists it may still be reading into it.
      if (gs_pCardProcess == nullptr) {
        FreeLoadBuffer();
      }
      break;
    case SYSID("GetSlotNumber"):
      gs_bDataInListIsValid = false;
      gShowSaveScreenBox("MB_SlotSelect");
      break;
    case SYSID("StartDirectoryRead"):
      gs_bDataInListIsValid = false;
      gShowSaveScreenBox("MB_Checking");
      // kMaxListed is also the size of the list buffer in entries, so the limit sent must not grow
      // without it.
      gAnswerSaveScreenRequest(0, {gs_CardSlotInUse, reinterpret_cast<uintptr_t>(kPattern),
                                   reinterpret_cast<uintptr_t>(gs_ListOfCareerData), kMaxListed});
      break;
    case SYSID("NoCardInserted"):
      gShowSaveScreenBox("MB_NoCard");
      break;
    case SYSID("ProcessData"):
      ListArrived();
      break;
    case kFileChosen:
      ReadChosenFile();
      break;
    case SYSID("ValidateData"):
      ValidateData();
      break;
    case SYSID("CancelLoad"):
      CShManager::Get()->BackwardToShellScreen(CTable::s_pGlobalTable->GetSysID(kCancelScreen, false));
      break;
    case SYSID("LoadGaveUp"):
      // The storage could not read the file: nothing was loaded.
      FreeLoadBuffer();
      // Closes the loading box before the failure box takes its place.
      gCloseSaveScreenBox();
      gShowSaveScreenBox("MB_LoadFail");
      break;
    case SYSID("ConfirmDelete"):
      gShowSaveScreenBox("MB_ConfirmDelete");
      // The words are replaced by hand because gAnswerSaveScreenRequest would also complete the
      // request, and the deletion has to wait for the player's answer.
      gs_pCardProcess->m_NumUIArguments = 0;
      for (uintptr_t word : {static_cast<uintptr_t>(gs_CardSlotInUse), reinterpret_cast<uintptr_t>(kSaves),
                             reinterpret_cast<uintptr_t>(kNoFile), static_cast<uintptr_t>(0)}) {
        gs_pCardProcess->AddUIArgument(word);
      }
      break;
    case SYSID("DeleteSuccess"):
      Deleted("MB_DeleteSuccess");
      break;
    case SYSID("DeleteFail"):
      Deleted("MB_DeleteFail");
      break;
    case kDeleteAnswered:
      gs_pCardProcess->CompleteUIRequest(0);
      break;
    default:
      // Each request the process can raise needs a case above; one without ends up here.
      SysError("Tried to call unhandled UI request: %s\n", GetStringFromSysID(request));
  }
  return 1;
}

int ScrExitManageCareer(CNamedClass*, CTable*) {
  // The process goes first, since it may still hold the address of the load buffer.
  gDestroySaveScreenProcess();
  FreeLoadBuffer();
  return 1;
}

int ScrCompleteManageScreenUIRequest(CNamedClass*, CTable* params) {
  int answer = 0;
  if (params == nullptr || !params->TryToGetInteger(kAnswer, answer) || gs_pCardProcess == nullptr) {
    return 0;
  }
  bool slot = false;
  if (params->TryToGetBoolean(SYSID("SaveCardSlot"), slot) && slot) {
    char text[16];
    // The text shows a number from 1 that rises every four slots: answers 0 to 3 give "1" and 4
    // gives "2". The unreduced answer is what is kept as the slot in use.
    std::snprintf(text, sizeof text, "%d", answer / 4 + 1);
    CTable::s_pGlobalTable->AddString(kSlotText, text);
    gs_CardSlotInUse = static_cast<u32>(answer);
  }
  gs_pCardProcess->CompleteUIRequest(static_cast<u32>(answer));
  return 1;
}

int ScrBringUpDeleteBox(CNamedClass*, CTable*) {
  gShowSaveScreenBox("MB_Deleting");
  gCompleteSaveScreenRequest(gs_NumLoadFiles);
  // Comes after the answer and replaces the wait time of the request before it: whatever the
  // process raises next is held for 1500 ms, so the deleting box stays readable.
  gDelaySaveScreenRequests(kDeleteWait);
  return 1;
}

int ScrGetCareerSaveName(CNamedClass*, CTable* params) {
  int num = 0;
  if (params == nullptr || !params->TryToGetInteger(SYSID("num"), num)) {
    return 0;
  }
  // The name starts empty and "value" is written either way, so an option with no file, or one
  // asked about before the list is valid, gets an empty text. With a valid list, num 1 and a first
  // entry "abc.sav" give "abc".
  char name[kMemCardNameEntrySize] = "";
  if (gs_bDataInListIsValid && num >= 1 && num <= static_cast<int>(gs_NumLoadFiles)) {
    gSaveFileDisplayName(Listed(static_cast<u32>(num - 1)), name, sizeof name);
  }
  params->AddString(SYSID("value"), name);
  return 1;
}

// The names by which the screen's scripts reach these functions; the null pair closes the list.
CScriptFuncEntry s_aFuncManageCareer[] = {
    {"ScrInitManageCareer", ScrInitManageCareer},
    {"ScrProcManageCareer", ScrProcManageCareer},
    {"ScrExitManageCareer", ScrExitManageCareer},
    {"ScrCompleteManageScreenUIRequest", ScrCompleteManageScreenUIRequest},
    {"ScrBringUpDeleteBox", ScrBringUpDeleteBox},
    {"ScrGetCareerSaveName", ScrGetCareerSaveName},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncManageCareer(s_aFuncManageCareer);

}  // namespace
