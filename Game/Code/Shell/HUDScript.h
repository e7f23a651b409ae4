// The HUD's script functions, bound to the HUD screen's objects by name, and
// the state the betting menubar keeps between them.
#pragma once

#include "Console/Types.h"
#include "Script/ScriptFunctions.h"

class CNamedClass;
class CShObject;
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
// The HUD file's table of a held raise's steps: rows of [hold ms, step, repeats].
extern const u32 kRaiseAccelerationTable;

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

// The seat boxes' and the card providers' functions (HUDInfoBoxScript.cpp,
// HUDCardProviders.cpp).
int ScrHUDMakePlayerMenu(CNamedClass* caller, CTable* params);
int HUDGetPotValue(CNamedClass* caller, CTable* params);
int HUDGetPlayerName(CNamedClass* caller, CTable* params);
int HUDGetPlayerMoney(CNamedClass* caller, CTable* params);
int HUDGetPlayerCard(CNamedClass* caller, CTable* params);
int HUDGetCashInRound(CNamedClass* caller, CTable* params);
int HUDGetCommunityCard(CNamedClass* caller, CTable* params);
int HUDGetWinningHandString(CNamedClass* caller, CTable* params);
int HUDGetWinnerString(CNamedClass* caller, CTable* params);
int HUDGetButtonIfDealer(CNamedClass* caller, CTable* params);
int HUDGetPlayerStatusText(CNamedClass* caller, CTable* params);
int HUDGetPlayerActionText(CNamedClass* caller, CTable* params);
int HUDGetAnyPlayerCard(CNamedClass* caller, CTable* params);
int HUDGetShowdownPlayerCard(CNamedClass* caller, CTable* params);
int HUDGetShowdownWinPercent(CNamedClass* caller, CTable* params);
int HUDGetShowdownWinPercentSprite(CNamedClass* caller, CTable* params);
int HUDGetShowdownPlayerName(CNamedClass* caller, CTable* params);
int HUDUpdatePlayerVoiceIcon(CNamedClass* caller, CTable* params);
int HUDCommCardIsShown(CNamedClass* caller, CTable* params);
int AnnounceCommCards(CNamedClass* caller, CTable* params);

// The action buttons, the hint, the draw area and the peek
// (HUDButtonScript.cpp). The pad that asks to peek, -1 for none.
extern int g_iHUDRequestPeekAtCardsPad;
int HUDHandleActionButtonEvent(CNamedClass* caller, CTable* params);
int HUDHandleHintButtonEvent(CNamedClass* caller, CTable* params);
int HUDFocusActionButton(CNamedClass* caller, CTable* params);
int HUDInitDrawArea(CNamedClass* caller, CTable* params);
int HUDHandleHoldDiscardButton(CNamedClass* caller, CTable* params);
int HUDHandleDrawAcceptButton(CNamedClass* caller, CTable* params);
int HUDRequestPeekAtCards(CNamedClass* caller, CTable* params);
int HUDClearRequestPeekAtCards(CNamedClass* caller, CTable* params);
int HUDProcRequestingPeekAtCards(CNamedClass* caller, CTable* params);
// The index of a card box (the object's parent) among its container's
// children; -1 when one of them is missing (ScrVideoPoker.cpp).
int gGetCardIndexByContainer(CShObject* object);

// The poker tools (HUDToolsScript.cpp).
int HUDInitOutsOverlay(CNamedClass* caller, CTable* params);
int HUDGetOutsString(CNamedClass* caller, CTable* params);
int HUDGetOutsPercentString(CNamedClass* caller, CTable* params);
int HUDHandRankString(CNamedClass* caller, CTable* params);
int HUDHandRankBestHandString(CNamedClass* caller, CTable* params);
int HUDGetPotOdds(CNamedClass* caller, CTable* params);
int HUDHandleEventOnAllowPokerTools(CNamedClass* caller, CTable* params);
int HUDRequestPokerTools(CNamedClass* caller, CTable* params);
int HUDRequestHelp(CNamedClass* caller, CTable* params);
int HUDSetChildrenObjectsFocusableState(CNamedClass* caller, CTable* params);
// The tool page (ToolScreen) of the object selectable with the poker-tools
// unlockable the parameters name, the hint page (HintScreen) without it; 0
// without parameters or unlockable. The pause screen's tool pages use it too.
int SetChildrenObjectsFocusableState(CShObject* object, CTable* params);

// The chat line last sent to the ticker: the key player's name and the typed
// text, at most 85 characters.
extern char gHUDChatLine[86];

// The HUD's table of script functions, ending with a null row.
const CScriptFuncEntry* gHUDScriptFunctionRows();
