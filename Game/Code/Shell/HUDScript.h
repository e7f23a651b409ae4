// The HUD's script functions, bound to the HUD screen's objects by name, and
// the state the betting menubar keeps between them.
#pragma once

#include "Console/Types.h"
#include "Script/ScriptFunctions.h"

class CNamedClass;
class CTable;

// The total bet and the call amount the player last confirmed; 0 or less for
// none.
extern int gLastValidRaiseAmount;
extern int gLastValidCallAmount;
// A raise-repeat task runs; the running task is to end at its next run.
extern bool g_bHandleButtonAccelTaskStarted;
extern bool g_bAbortButtonAccelerationTaskRequested;
// The click of a held raise button.
extern const u32 kRaiseClickSound;

// The betting menubar (HUDMenubarScript.cpp).
int HUDInitMenubar(CNamedClass* caller, CTable* params);
int HUDMenubarSlidOut(CNamedClass* caller, CTable* params);
int HUDRaiseMenuInput(CNamedClass* caller, CTable* params);
int HUDRaiseMenuFocused(CNamedClass* caller, CTable* params);
int HUDMenubar_RemoveDashes(CNamedClass* caller, CTable* params);
int HandleButtonAccelerationTask(CNamedClass* caller, CTable* task);
int AbortButtonAccelerationTask(CNamedClass* caller, CTable* params);
int HUDGetRaiseAmount(CNamedClass* caller, CTable* params);
int HUDGetMaxBetText(CNamedClass* caller, CTable* params);
int HUDGetLastBet(CNamedClass* caller, CTable* params);
int HUDCallLastBet(CNamedClass* caller, CTable* params);
int HUDGetALLINString(CNamedClass* caller, CTable* params);
int HUDProcTimer(CNamedClass* caller, CTable* params);

// The HUD's table of script functions, ending with a null row.
const CScriptFuncEntry* gHUDScriptFunctionRows();
