// The save screen: lists the career files through the storage's save process, lets the
// player pick one of eight or type a new name, asks to confirm, builds the career file when
// the process asks for it and switches autosave on for the saved file. "LaunchSave" opens
// it, or with "automatic" starts an autosave instead.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "Game/Code/AutoSaveManager.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/CareerSaveData.h"
#include "Game/Code/DataDirty.h"
#include "Game/Code/Shell/wii/SaveScreenProcess.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObject.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/MemCardProcess.h"
#include "System/Memory/Memory.h"
#include "System/Platform/LotCheck.h"
#include "Table/Table.h"

namespace {

// Entry i of the list buffer pairs with gs_apCareerOptions[i], so the buffer and the menu options
// share this one count.
const u32 kMaxListed = kNumCareerOptions;
// Room for the longest typed name: 12 characters, ".sav" and the terminator take 17 of the 32
// bytes.
const u32 kMaxFileName = 32;
// A typed career name: what a listed file name holds before ".sav".
const u32 kMaxTypedName = kMemCardNameEntrySize - 5;
// The process is given the address of this text, not a local copy, so it lives at namespace scope.
const char kSaves[] = "saves";

const u32 kScreenTitleFlag = 0x7529E982;
const u32 kNewCareerFlag = 0x99415799;
const u32 kReturnScreen = 0xD9BBB8B6;
// The next three are keys of the global table, not boxes: UseBoxes stores box ids under them and
// ShowCurrentBox looks them up. The id under the saving key also tells SetUpSaveBuffer and
// "ConfirmSave" whether the save overwrites a file.
const u32 kSavingBoxKey = 0xBA0861EF;
const u32 kSucceededBoxKey = 0x7075999D;
const u32 kFailedBoxKey = 0xA5EC25A1;
const u32 kNeededSpaceText = 0x9361AC52;
const u32 kNameExistsBox = 0x94CEAFF4;
const u32 kNoSpaceBox = 0x6D7A1EC3;
const u32 kNoSpaceInodesBox = 0x423D9FA0;
const u32 kTooManyFilesBox = 0x0440414D;
const u32 kSaveMenu = 0x7FC54DA1;
const u32 kNameChosenMessage = 0x6F5B765E;
// The space a first career file and its banner take, and a further career file, in the
// free-space figure's units.
const int kFirstFileSpace = 140;
// Both limits are inclusive: exactly 140 free is enough for a first file, while 139 brings up a
// box.
const int kFurtherFileSpace = 75;
const u32 kCheckInodes = 0x8;

// A flat array of fixed-size names that the process fills through the address given at
// "StartDirectoryRead". Entries count as readable only while gs_bDataInListIsValid is set, and
// only the first gs_NumSaveFiles of them.
char gs_ListOfCareerData[kMaxListed * kMemCardNameEntrySize];
u32 gs_NumSaveFiles = 0;
bool gs_bDataInListIsValid = false;
// The process receives this array's address in two answers, so the name has to stay in static
// storage while a save runs.
char gs_CareerFile[kMaxFileName];
u32 gs_CareerFileSize = 0;
// Owned by this screen: SetUpSaveBuffer fills it from gBuildCareerSaveBuffer and FreeSaveBuffer
// releases it. The process merely borrows the address while it writes.
u8* gs_pCareerFileBuffer = nullptr;
// True for a typed name, false for a file picked from the list. It decides which question an
// overwrite asks.
bool gs_bSaveNameCameFromKeyboard = false;

CTable& Global() { return *CTable::s_pGlobalTable; }
const char* Listed(u32 i) { return gs_ListOfCareerData + i * kMemCardNameEntrySize; }

// Clearing the pointer keeps a second call from freeing the same block again. Repeated calls are
// normal, since ScrProcSaveMenu comes here on each run that finds no process.
void FreeSaveBuffer() {
  MemFree(gs_pCareerFileBuffer);
  gs_pCareerFileBuffer = nullptr;
  gs_CareerFileSize = 0;
}

// The process goes first because it may still hold the buffer's address from SetUpSaveBuffer;
// freeing first would leave it with a dangling pointer.
void DestroyProcess() {
  gDestroySaveScreenProcess();
  FreeSaveBuffer();
}

// Sets all three ids together so that the progress, success and failure boxes of one save match.
// The choice also reaches the process, because SetUpSaveBuffer derives its overwrite argument from
// the saving id.
void UseBoxes(bool overwrite) {
  Global().AddSysID(kSavingBoxKey, CStringToID(overwrite ? "MB_Overwriting" : "MB_Saving"));
  Global().AddSysID(kSucceededBoxKey, CStringToID(overwrite ? "MB_OverwriteSuccess" : "MB_SaveSuccess"));
  Global().AddSysID(kFailedBoxKey, CStringToID(overwrite ? "MB_OverwriteFail" : "MB_SaveFail"));
}

void ShowCurrentBox(u32 key) { gShowSaveScreenBox(Global().GetSysID(key, true)); }

// Calls the script function whose id the global table holds under key. A missing key or an id of 0
// means there is nothing to call.
void RunFunction(u32 key) {
  u32 function = 0;
  if (Global().TryToGetSysID(key, function) && function != 0) {
    CShManager::Get()->CallFunction(function, nullptr, nullptr, false);
  }
}

// Exact, case-sensitive comparison with the extension included, so the caller passes "Ana.sav" and
// not "Ana".
bool IsListed(const char* file) {
  for (u32 i = 0; i < gs_NumSaveFiles; ++i) {
    if (std::strcmp(Listed(i), file) == 0) {
      return true;
    }
  }
  return false;
}

// A typed name becomes a file name of the storage: 1 to 12 letters, digits, spaces, '_'
// or '-', not starting with a space.
bool IsCareerName(const char* name) {
  const size_t length = std::strlen(name);
  // Only the first character is tested for a space; spaces further on are accepted by the loop
  // below.
  if (length == 0 || length > kMaxTypedName || name[0] == ' ') {
    return false;
  }
  for (size_t i = 0; i < length; ++i) {
    // The cast matters because isalnum is undefined for negative char values. Bytes from 0x80 up
    // are refused before it is asked, so the locale cannot let accented letters through.
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c >= 0x80 || !(std::isalnum(c) || c == ' ' || c == '_' || c == '-')) {
      return false;
    }
  }
  return true;
}

void ListArrived() {
  gCloseSaveScreenBox();
  const u32 count = static_cast<u32>(gs_pCardProcess->GetUIArgument(0));
  // The reported count is clamped because it bounds every later read of the list buffer and of the
  // option array.
  gs_NumSaveFiles = count < kMaxListed ? count : kMaxListed;
  gs_bDataInListIsValid = true;
  // Runs over all options, not just the filled ones, so that flags left from a longer earlier list
  // are cleared. With 3 files, options 0 to 2 become true and the rest false.
  for (u32 i = 0; i < kMaxListed; ++i) {
    Global().AddBoolean(CStringToID(gs_apCareerOptions[i]), i < gs_NumSaveFiles);
  }
  CShManager::Get()->UnHideNamedObjects(gs_apCareerOptions);
}

void HandleFreeSpace() {
  char needed[16];
  std::snprintf(needed, sizeof needed, "%d", static_cast<int>(gs_pCardProcess->GetUIArgument(1)));
  // The amount goes into the global table before the box is opened, so the box finds the current
  // figure there.
  Global().AddString(kNeededSpaceText, needed);
  gShowSaveScreenBox((gs_pCardProcess->GetUIArgument(0) & kCheckInodes) != 0 ? kNoSpaceInodesBox : kNoSpaceBox);
}

// Judges the free-space figure against the kind of save: with no files listed the first-file limit
// applies, otherwise the smaller one. It relies on gs_NumSaveFiles, so the list must have arrived.
// With 100 free, a first save is stopped but a further file passes. When a box is shown the
// request is not completed here.
void CheckFreeSpace() {
  const int free = static_cast<int>(gs_pCardProcess->GetUIArgument(1));
  // A negative figure is an error rather than an amount, so it is passed on as -1 before the
  // limits are compared.
  if (free < 0) {
    gCompleteSaveScreenRequest(static_cast<u32>(-1));
  } else if (gs_NumSaveFiles == 0 && free < kFirstFileSpace) {
    gShowSaveScreenBox(kNoSpaceBox);
  } else if (gs_NumSaveFiles != 0 && free < kFurtherFileSpace) {
    gShowSaveScreenBox(kTooManyFilesBox);
  } else {
    gCompleteSaveScreenRequest(0);
  }
}

void SetUpSaveBuffer() {
  // A new career has to be set up before the buffer is built, or the file would be made from the
  // state before it.
  if (Global().GetBoolean(kNewCareerFlag, false)) {
    CCareerManager* career = CCareerManager::Get();
    // Numbers start at 1 and follow the count of careers created: with 2 created, this one gets
    // number 3 and the count becomes 3.
    career->m_CareerSaveFileNumber = career->m_NumCreatedCareers + 1;
    ++career->m_NumCreatedCareers;
    career->NewCareer();
  }
  // Releases a buffer left from an earlier attempt; overwriting the pointer without this would
  // leak it.
  FreeSaveBuffer();
  gs_pCareerFileBuffer = gBuildCareerSaveBuffer();
  if (gs_pCareerFileBuffer == nullptr) {
    // Too large for its file: refused before anything is written.
    gDestroySaveScreenProcess();
    ShowCurrentBox(kFailedBoxKey);
    return;
  }
  gs_CareerFileSize = kCareerFileBytes;
  ShowCurrentBox(kSavingBoxKey);
  // Reads the mode back from the box id that UseBoxes stored, so the text on screen and the
  // process's overwrite argument cannot disagree.
  const bool overwrite = Global().GetSysID(kSavingBoxKey, true) == CStringToID("MB_Overwriting");
  // The last three values are addresses, of the buffer, the directory and the file name. The
  // buffer must therefore stay allocated until the process reports success, failure or giving up,
  // and those three cases free it.
  gAnswerSaveScreenRequest(0, {0, 0, overwrite ? 1u : 0u, kCareerFileBytes, reinterpret_cast<uintptr_t>(gs_pCareerFileBuffer),
                               reinterpret_cast<uintptr_t>(kSaves), reinterpret_cast<uintptr_t>(gs_CareerFile)});
}

void SaveSucceeded() {
  FreeSaveBuffer();
  ShowCurrentBox(kSucceededBoxKey);
  // Dirty data is cleared on this path and not on the failure paths, so after a failed save an
  // autosave with "onlyIfDirty" can still run.
  gClearDirtyData();
  CAutoSaveManager::Get()->m_AutoSaveMemCardSlot = 0;
  CAutoSaveManager::Get()->EnableAutosave(gs_CareerFile);
}

// Maps each request of the save process to its reaction. Some cases answer at once, while others
// just show a box or change state and leave the answer to a later step, such as ScrSaveAcceptFunc
// or ScrSaveCancelFunc.
void AnswerRequest(u32 request) {
  switch (request) {
    case SYSID("StartDirectoryRead"):
      // From here the process may write into the list buffer. Dropping the flag first makes
      // ScrSaveNameOrEmpty and ScrSaveAcceptFunc return 0 until ListArrived sets it again.
      gs_bDataInListIsValid = false;
      gShowSaveScreenBox("MB_Checking");
      gAnswerSaveScreenRequest(0, {0, 0, reinterpret_cast<uintptr_t>(gs_ListOfCareerData), kMaxListed, kCareerBufferBytes});
      break;
    case SYSID("ProcessData"):
    case SYSID("GetFileName"):
      ListArrived();
      break;
    case SYSID("HandleFreeSpace"):
      HandleFreeSpace();
      break;
    case SYSID("ConfirmSave"):
      // A file picked from the list is overwritten: its own question.
      gShowSaveScreenBox(Global().GetSysID(kSavingBoxKey, true) == CStringToID("MB_Overwriting") ? "MB_OverwriteConfirm"
                                                                                                : "MB_ConfirmSave");
      break;
    case SYSID("OverwriteConfirm"):
      // Switches the boxes before asking, so that a confirmed overwrite of a typed name is also
      // sent to the process as an overwrite.
      UseBoxes(true);
      gShowSaveScreenBox(gs_bSaveNameCameFromKeyboard ? kNameExistsBox : CStringToID("MB_OverwriteConfirm"));
      break;
    case SYSID("UseSaveMessages"):
      UseBoxes(false);
      break;
    case SYSID("CheckFreeSpace"):
      CheckFreeSpace();
      break;
    case SYSID("CallPreSaveFunctionsAndSetupSaveBuffer"):
      SetUpSaveBuffer();
      break;
    case SYSID("SaveSuccess"):
      SaveSucceeded();
      break;
    case SYSID("SaveFail"):
      FreeSaveBuffer();
      ShowCurrentBox(kFailedBoxKey);
      break;
    case SYSID("SaveGaveUp"):
      // This console's storage gives up here, never with "SaveFail".
      FreeSaveBuffer();
      ShowCurrentBox(kFailedBoxKey);
      // Leaves through the function LaunchSave stored under this key, which is ScrDefaultSaveExit
      // unless the launch named another.
      RunFunction(CStringToID("SaveCompleteFunc"));
      break;
    default:
      SysError("UI Request 0x%08x called but does not exist!\n", request);
  }
}

int ScrInitSaveMenu(CNamedClass*, CTable*) {
  // The state is reset only when a process was really launched. ScrExitSaveMenu keeps the process
  // alive across a visit to the keyboard, and a launch that returns false leaves the list and box
  // choice as they were.
  if (gLaunchSaveScreenProcess(SYSID("Process_Save"))) {
    gs_NumSaveFiles = 0;
    gs_bDataInListIsValid = false;
    UseBoxes(false);
  }
  return 1;
}

// Takes at most one request per run and reacts to it. The check for a vanished process comes
// afterwards, because handling the request can itself end the process.
int ScrProcSaveMenu(CNamedClass*, CTable*) {
  const u32 request = gTakeSaveScreenRequest();
  if (request != 0) {
    AnswerRequest(request);
  }
  if (gs_pCardProcess == nullptr) {
    FreeSaveBuffer();
  }
  return 1;
}

int ScrExitSaveMenu(CNamedClass*, CTable*) {
  // Going to the keyboard is a detour within the same save: the process and its list must survive
  // until the player returns with a name. Any other exit ends the save.
  if (CShManager::Get()->m_ePendingScreen != SYSID("ScrKeyboardMenu")) {
    DestroyProcess();
  }
  return 1;
}

// Back to the screen the save was launched from; none (0) would end the front end.
int ScrDefaultSaveExit(CNamedClass*, CTable*) {
  // LaunchSave stored this screen before it moved to the save menu.
  const u32 screen = Global().GetSysID(kReturnScreen, false);
  if (screen == 0) {
    return 0;
  }
  CShManager::Get()->BackwardToShellScreen(screen);
  return 1;
}

// Writes the global entry even when the launch does not give the key, so a value from an earlier
// launch cannot carry over.
void CopyLaunchKey(const CTable* params, u32 key, u32 fallback) {
  u32 value = fallback;
  if (params != nullptr) {
    params->TryToGetSysID(key, value);
  }
  Global().AddSysID(key, value);
}

// The same rule for flags: one that is not given is stored as false, not left at its old value.
void CopyLaunchFlag(const CTable* params, u32 key) {
  bool value = false;
  if (params != nullptr) {
    params->TryToGetBoolean(key, value);
  }
  Global().AddBoolean(key, value);
}

int LaunchSave(CNamedClass*, CTable* params) {
  bool automatic = false;
  // The entry must be present and true; "automatic" set to false opens the save screen like a
  // launch without it.
  if (params != nullptr && params->TryToGetBoolean(SYSID("automatic"), automatic) && automatic) {
    bool onlyIfDirty = false;
    params->TryToGetBoolean(SYSID("onlyIfDirty"), onlyIfDirty);
    // Without "onlyIfDirty" the autosave starts even if nothing has changed.
    if (!onlyIfDirty || gIsDataDirty() != 0) {
      CAutoSaveManager::Get()->InitiateSave();
    }
    return 1;
  }
  CopyLaunchKey(params, SYSID("SaveCancelFunc"), SYSID("ScrDefaultSaveExit"));
  CopyLaunchKey(params, SYSID("SaveCompleteFunc"), SYSID("ScrDefaultSaveExit"));
  CopyLaunchFlag(params, kScreenTitleFlag);
  // Stays in place when the launch gives no title, since the lookup is then expected to leave the
  // pointer alone.
  const char* title = "Save";
  if (params != nullptr) {
    params->TryToGetString(SYSID("SaveScreenTitle"), title);
  }
  Global().AddString(SYSID("SaveScreenTitle"), title);
  CopyLaunchFlag(params, kNewCareerFlag);
  CShManager* shell = CShManager::Get();
  // Read before the move below, while the current screen is still the one to return to.
  Global().AddSysID(kReturnScreen, shell->m_eCurrentScreen);
  shell->ForewardToShellScreen(SYSID("ScrSaveMenu"), 0);
  // Written after the move, so these values stand over whatever the call stored in the two fields.
  shell->m_eLastScreen = 0;
  shell->m_bLastScreenValid = true;
  return 1;
}

// Returns to the save menu without looking at the text; TypedName fetches it from the global table
// when the player accepts.
int ScrFinishNameEntry(CNamedClass*, CTable*) {
  CShManager::Get()->BackwardToShellScreen(SYSID("ScrSaveMenu"));
  return 1;
}

// Puts the text of menu row num, counted from 1, into the parameter table as "value". With 3 files
// listed, num 3 shows entry 2 of the buffer and num 4 shows "- Empty -". It returns 0 without a
// valid list or for a row outside the menu.
int ScrSaveNameOrEmpty(CNamedClass*, CTable* params) {
  int num = 0;
  if (params == nullptr || !params->TryToGetInteger(SYSID("num"), num) || !gs_bDataInListIsValid || num < 1 ||
      num > static_cast<int>(kMaxListed)) {
    return 0;
  }
  if (num > static_cast<int>(gs_NumSaveFiles)) {
    params->AddString(SYSID("value"), "- Empty -");
    return 1;
  }
  char name[kMemCardNameEntrySize];
  gSaveFileDisplayName(Listed(static_cast<u32>(num - 1)), name, sizeof name);
  params->AddString(SYSID("value"), name);
  return 1;
}

// The typed name: the keyboard's text, else the career's own name.
const char* TypedName() {
  // An empty keyboard text counts as none, so the career's name is used instead. If that is
  // missing too the result is "", which IsCareerName refuses.
  const char* typed = nullptr;
  if (Global().TryToGetString(SYSID("KeyboardString"), typed) && typed != nullptr && typed[0] != '\0') {
    return typed;
  }
  const CTable* career = Global().GetTable(SYSID("CareerData"), false);
  const char* name = nullptr;
  return career != nullptr && career->TryToGetString(SYSID("playerName"), name) ? name : "";
}

int ScrSaveAcceptFunc(CNamedClass*, CTable* params) {
  if (gs_pCardProcess == nullptr || !gs_bDataInListIsValid) {
    return 0;
  }
  int num = 0;
  // A row that holds a file means overwriting that file. An empty row, or no row at all, falls
  // through to the typed name.
  if (params != nullptr && params->TryToGetInteger(SYSID("num"), num) && num >= 1 &&
      num <= static_cast<int>(gs_NumSaveFiles)) {
    std::snprintf(gs_CareerFile, sizeof gs_CareerFile, "%s", Listed(static_cast<u32>(num - 1)));
    gs_bSaveNameCameFromKeyboard = false;
  } else {
    const char* typed = TypedName();
    if (!IsCareerName(typed)) {
      PlayShellSound("MenuError");
      return 1;
    }
    // The extension is added here, so "Ana" becomes "Ana.sav", the form the list holds and
    // IsListed compares.
    std::snprintf(gs_CareerFile, sizeof gs_CareerFile, "%s.sav", typed);
    gs_bSaveNameCameFromKeyboard = true;
  }
  // The name is taken: the player is asked and the request is left unanswered, so the process does
  // not go on with this name yet.
  if (gs_bSaveNameCameFromKeyboard && IsListed(gs_CareerFile)) {
    gShowSaveScreenBox(kNameExistsBox);
    return 1;
  }
  // The boxes must be chosen before the process is answered, because its next requests read them.
  UseBoxes(!gs_bSaveNameCameFromKeyboard);
  gAnswerSaveScreenRequest(0, {0, reinterpret_cast<uintptr_t>(gs_CareerFile), reinterpret_cast<uintptr_t>(kSaves)});
  CShObject* menu = CShManager::GetShObject(kSaveMenu, false);
  if (menu != nullptr) {
    menu->RecvMessage(kNameChosenMessage, 0, nullptr, nullptr, false);
  }
  return 1;
}

// Completes the open request with 1, as distinct from the 0 for going on and the -1 for an error
// in CheckFreeSpace.
int ScrSaveCancelFunc(CNamedClass*, CTable*) {
  gCompleteSaveScreenRequest(1);
  return 1;
}

int ScrRebootToMenu(CNamedClass*, CTable*) {
  SetupForRestart(true);
  return 1;
}

// Scripts reach these functions by name, and LaunchSave uses the id of "ScrDefaultSaveExit" as its
// default, so renaming an entry breaks such references. The null pair ends the table.
CScriptFuncEntry s_aFuncSaveMenu[] = {
    {"ScrInitSaveMenu", ScrInitSaveMenu},
    {"ScrProcSaveMenu", ScrProcSaveMenu},
    {"ScrExitSaveMenu", ScrExitSaveMenu},
    {"ScrDefaultSaveExit", ScrDefaultSaveExit},
    {"LaunchSave", LaunchSave},
    {"ScrFinishNameEntry", ScrFinishNameEntry},
    {"ScrSaveNameOrEmpty", ScrSaveNameOrEmpty},
    {"ScrSaveAcceptFunc", ScrSaveAcceptFunc},
    {"ScrSaveCancelFunc", ScrSaveCancelFunc},
    {"ScrRebootToMenu", ScrRebootToMenu},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncSaveMenu(s_aFuncSaveMenu);

}  // namespace
