// The slot-and-file load screen. This console's load process asks first for the directory
// read, which only the manage-career screen answers: here any request the screen does not
// answer ends the process with the load-failed box, so the screen never waits for ever.
#include <cstdio>

#include "Game/Code/DataDirty.h"
#include "Game/Code/Shell/wii/SaveScreenProcess.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShObject.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/MemCardProcess.h"
#include "Table/Table.h"

namespace {

const u32 kStateTable = 0xD9DC28A3;
const u32 kLoadMessages = 0x5673C36B;
const u32 kFormats = 0xE21DF4D6;
const u32 kReturnScreen = 0x0FACFBFF;
const u32 kUnsavedBox = 0x8DCEF2FA;
const u32 kFileNumber = 0xFC804272;
const u32 kCancelAnswer = 0x41870992;
const u32 kFileMenu = 0x54D57B50;
const char* const kHidden[] = {"CardSelectControl", "Prompt", "Prompt2", nullptr};

CTable& Global() { return *CTable::s_pGlobalTable; }

CTable* StateTable() {
  CTable* state = nullptr;
  if (!Global().TryToGetTable(kStateTable, state)) {
    // Created on first use, so callers can use the result without a null test.
    state = Global().AddTable(kStateTable);
  }
  return state;
}

void ShowLoadFailed() {
  CTable* messages = nullptr;
  CTable* box = nullptr;
  // The box in the load screen's own message table is preferred; the global box of the same name
  // is the fallback when either lookup fails.
  if (Global().TryToGetTable(kLoadMessages, messages) && messages->TryToGetTable(SYSID("MB_LoadFail"), box)) {
    CShManager::Get()->CallFunction(SYSID("CreateMessageBox"), nullptr, box, false);
  } else {
    gShowSaveScreenBox("MB_LoadFail");
  }
}

int ScrOpenLoadMenu(CNamedClass*, CTable*) {
  // With unsaved changes the box appears instead of the screen; going on from there is left to the
  // box. The menu sound plays in both cases.
  if (gIsDataDirty() != 0) {
    gShowSaveScreenBox(kUnsavedBox);
  } else {
    CShManager::Get()->ForewardToShellScreen(SYSID("ScrLoadMenu"), 0);
  }
  PlayShellSound("MenuSelect");
  return 1;
}

int ScrInitLoadMenu(CNamedClass*, CTable*) {
  // The result is not needed: if a process exists already, the launch leaves it in place and the
  // screen goes on with that one.
  gLaunchSaveScreenProcess(SYSID("Process_Load"));
  CShManager::Get()->HideNamedObjects(kHidden);
  return 1;
}

int ScrProcLoadMenu(CNamedClass*, CTable*) {
  // This is the state after a request has ended the process below: the failed box is up and there
  // is nothing left to pump.
  if (gs_pCardProcess == nullptr) {
    return 1;
  }
  // The screen is left only when no message box is active, so a box is not taken away before the
  // player has answered it.
  if (!gs_pCardProcess->IsRunning() && !CShManager::Get()->IsAnyMessageBoxActive()) {
    gDestroySaveScreenProcess();
    CShManager::Get()->BackwardToShellScreen(Global().GetSysID(kReturnScreen, false));
    return 1;
  }
  // The id itself is not looked at: the first request of any kind ends the load. The next frame
  // then finds no process and returns at the top.
  if (gTakeSaveScreenRequest() != 0) {
    // Nothing of this console's load process is answered here: nothing is read or loaded.
    gDestroySaveScreenProcess();
    ShowLoadFailed();
  }
  return 1;
}

int ScrExitLoadMenu(CNamedClass*, CTable*) {
  // The process must not outlive the screen, because gLaunchSaveScreenProcess refuses to start
  // another while one exists.
  gDestroySaveScreenProcess();
  return 1;
}

int JumpToLoadState(CNamedClass*, CTable* params) {
  u32 next = 0;
  if (params == nullptr || !params->TryToGetSysID(SYSID("state"), next)) {
    return 0;
  }
  // Without a "state" parameter the function has already returned 0, so the stored state and the
  // waiting flag change together or not at all.
  StateTable()->AddSysID(SYSID("state"), next);
  StateTable()->AddBoolean(SYSID("WAITING"), false);
  return 1;
}

// The process never lists files for this screen: no index is below the count.
int GetLoadSlotName(CNamedClass*, CTable* params) {
  int index = 0;
  // The result only tells whether an index was given; "value" is left untouched.
  return params != nullptr && params->TryToGetInteger(SYSID("index"), index) ? 1 : 0;
}

int WritePortName(CTable* params, int port) {
  const CTable* formats = Global().GetTable(kFormats, false);
  const char* format = nullptr;
  // The wording comes from the data; without the format table or its "PortFormat" nothing is
  // written and the result is 0.
  if (params == nullptr || formats == nullptr || !formats->TryToGetString(SYSID("PortFormat"), format)) {
    return 0;
  }
  // No multi-tap on this console: the port alone.
  char text[64];
  // The format gets one int argument, so "PortFormat" must hold a single integer conversion: a
  // text like "Port %d" would give "Port 2" for port 2. Longer results are cut to 63 characters.
  std::snprintf(text, sizeof text, format, port);
  params->AddString(SYSID("value"), text);
  return 1;
}

int GetLoadPortName1(CNamedClass*, CTable* params) { return WritePortName(params, 1); }

int GetLoadPortName2(CNamedClass*, CTable* params) { return WritePortName(params, 2); }

int SelectLoadCardSlot(CNamedClass*, CTable* params) {
  int port = 0;
  // The port must be present for the call to count, but its value changes nothing.
  if (params == nullptr || !params->TryToGetInteger(SYSID("port"), port)) {
    return 0;
  }
  // Card 0 of the port: this console has one storage.
  StateTable()->AddBoolean(SYSID("WAITING"), false);
  return 1;
}

int SelectLoadFileSlot(CNamedClass*, CTable* params) {
  int number = 0;
  if (params == nullptr || !params->TryToGetInteger(kFileNumber, number)) {
    return 0;
  }
  // The file number itself is the answer to the pending request; if the process is already gone,
  // nothing happens.
  gCompleteSaveScreenRequest(static_cast<u32>(number));
  return 1;
}

int ScrLoadCancelUIRequest(CNamedClass*, CTable* params) {
  // Without a parameter the answer stays -1, which reaches the process as 0xFFFFFFFF after the
  // cast.
  int answer = -1;
  if (params != nullptr) {
    params->TryToGetInteger(kCancelAnswer, answer);
  }
  gCompleteSaveScreenRequest(static_cast<u32>(answer));
  return 1;
}

// Pairs the name of each script function with its code; the null pair marks the end, so new
// entries go before it.
CScriptFuncEntry s_aFuncLoadMenu[] = {
    {"ScrOpenLoadMenu", ScrOpenLoadMenu},
    {"ScrInitLoadMenu", ScrInitLoadMenu},
    {"ScrProcLoadMenu", ScrProcLoadMenu},
    {"ScrExitLoadMenu", ScrExitLoadMenu},
    {"JumpToLoadState", JumpToLoadState},
    {"GetLoadSlotName", GetLoadSlotName},
    {"GetLoadPortName1", GetLoadPortName1},
    {"GetLoadPortName2", GetLoadPortName2},
    {"SelectLoadCardSlot", SelectLoadCardSlot},
    {"SelectLoadFileSlot", SelectLoadFileSlot},
    {"ScrLoadCancelUIRequest", ScrLoadCancelUIRequest},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncLoadMenu(s_aFuncLoadMenu);

}  // namespace
