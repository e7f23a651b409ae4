// The betting menubar's script functions: its set-up and slide-out, the arms'
// decisions, the raise amount with the held-button repeat task, the labels and
// the decision-timer dial.
#include <cstdio>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/PokerHUDObjects.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/Shell/HUDScript.h"
#include "Shell/Code/ShEvents.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShMorphManager.h"
#include "Shell/Code/ShObjSprite.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/Pad.h"
#include "System/OS/System.h"
#include "Table/Table.h"

// Runs the betting menubar for the key player. HUDInitMenubar builds it, a held button changes the
// pending raise through HandleButtonAccelerationTask, and HUDRaiseMenuInput turns the chosen arm
// into a decision and starts the slide-out. That choice also stores the call and raise amounts in
// two globals, which the labels prefer to the live figures until HUDMenubarSlidOut resets them to
// -1. The repeat task keeps its progress in its own table, while two global flags limit it to one
// running task and carry a request to abort. HUDProcTimer draws the time left for the decision,
// apart from the rest.
int gLastValidRaiseAmount = -1;
int gLastValidCallAmount = -1;
// True from a repeat task's first step until EndTask. It keeps a second task from stepping the
// same raise.
bool g_bHandleButtonAccelTaskStarted = false;
// Set by AbortButtonAccelerationTask and cleared by the task that obeys it, on its next run that
// isn't held up by a message box.
bool g_bAbortButtonAccelerationTaskRequested = false;

namespace {

// Keys in the task's table: the current row of the raise table, and below it the number of runs
// that have stepped in that row.
const u32 kStageKey = 0xDDAD5AEA;
const u32 kRepeatKey = 0x6109B981;
// A full circle of the dial stands for 60 seconds, whatever the game's own time limit is.
const int kMaxDialMs = 60000;
const int kTimerWarningMs = 10000;
const f32 kTimerWarningScale = 1.2f;

// Switches between 0 and 1 so that only every second change of a held button is heard.
int s_iClickCounter = 0;

u32 ID(const char* name) { return CStringToID(name); }

// The key player's amount to stay in, or 0 without one.
int ToStayIn(const CPokerGame& game) {
  CPokerPlayer* key = game.GetKeyPlayer();
  return key != nullptr ? game.PlayerToStayIn(key) : 0;
}

// The amounts of the menubar's turn: the ones confirmed until the menubar has slid out,
// else the live ones.
int CallAmount(const CPokerGame& game) { return gLastValidCallAmount > 0 ? gLastValidCallAmount : ToStayIn(game); }
int RaiseAmount(const CPokerGame& game) {
  // The pending raise comes on top of the amount to stay in: 40 pending with 20 to call reads 60.
  // A stored amount counts only above 0, so both -1 and 0 lead to the live sum.
  return gLastValidRaiseAmount > 0 ? gLastValidRaiseAmount : game.m_KeyPlayerPendingRaiseAmt + ToStayIn(game);
}

int WriteMoney(CTable& params, int amount) {
  char text[256];
  gFormatMoneyStringShort(text, 255, amount, 1);
  params.AddString(ID("value"), text);
  return 1;
}

void Click() { ShEmitInterfaceSound(kRaiseClickSound); }

// One step of the pending raise in the task's direction; whether the amount
// changed.
bool Step(CPokerGame& game, u32 direction, int steps) {
  // Comparing before and after tells whether the game took the step. When the amount stays the
  // same, the caller makes no click.
  const int before = game.m_KeyPlayerPendingRaiseAmt;
  // Any direction other than Down counts as up.
  if (direction == ID("Down")) {
    game.HandleInputRaiseDec(steps);
  } else {
    game.HandleInputRaiseInc(steps);
  }
  return game.m_KeyPlayerPendingRaiseAmt != before;
}

// Reads one number of a raise table row: column 0 is the time since the press from which the row
// applies, column 1 the steps per run, column 2 the repeat count to exceed before the next row.
int RowValue(const CTable& rows, int row, int column) {
  const CTable* entry = rows.GetTableByIndex(row, true);
  SysAssert(entry->m_iNumItems >= 3,
            "HandleButtonAccelerationTask - row %d of the raise table needs 3 "
            "numbers!\n",
            row);
  return entry->GetIntegerByIndex(column, true);
}

bool Held(int button) {
  const CPad* pad = gGetDefaultControlPad();
  // The range test comes before the shift, so a button number from the task's table can't shift
  // out of range. Button 3 tests bit value 8. Without a pad nothing counts as held, which ends the
  // task.
  return pad != nullptr && button >= 0 && button < PAD_BUTTONS && (pad->m_iHeldNowUnmapped & (1u << button)) != 0;
}

void EndTask(CTable& task) {
  // Clearing the flag lets the next press start a task; DestroyTask in the table marks this one
  // for removal.
  g_bHandleButtonAccelTaskStarted = false;
  task.AddBoolean(ID("DestroyTask"), true);
}

}  // namespace

const u32 kRaiseClickSound = 0x263665E2;
const u32 kRaiseAccelerationTable = 0x68759957;

int HUDInitMenubar(CNamedClass*, CTable*) {
  CPokerHUD* hud = CPokerHUD::Get();
  // Built before the key player is looked up, so the menubar exists even when there is none and
  // the rest is skipped.
  hud->BuildMenubar();
  const CPokerGame* game = gs_Poker.GetGame();
  const CPokerPlayer* key = game != nullptr ? game->GetKeyPlayer() : nullptr;
  if (key == nullptr) {
    return 1;
  }
  if (CLevelManager::Get()->IsNetGame()) {
    if (CScriptedEventManager::Get()->IsTopDown()) {
      hud->FadeOutVideo();
    }
    // The timer is shown only when the key player is the one on display, not while he is choosing
    // ahead of his turn.
    if (key == game->GetWhoIsDisplayed()) {
      hud->ShowTimer();
    }
  }
  const ePokerGameType type = game->m_GameType;
  // The hint is for players who haven't looked at their cards yet. The three games named here are
  // those where a player never sees his own cards, so it would make no sense there.
  if (game->m_bPeekedAtCards == 0 && type != PG_BLINDMANS_BLUFF && type != PG_INDIAN && type != PG_INDIAN_GUTS) {
    hud->EnableHintButton(0.0f, HINT_BUTTON_PEEK_AT_CARDS);
  }
  return 1;
}

int HUDMenubarSlidOut(CNamedClass*, CTable*) {
  // From here the labels follow the live game again. Resetting earlier would let them change while
  // the menubar is still sliding out.
  gLastValidRaiseAmount = -1;
  gLastValidCallAmount = -1;
  if (CLevelManager::Get()->IsNetGame()) {
    CPokerHUD::Get()->FadeInVideo();
  }
  return 1;
}

int HUDRaiseMenuInput(CNamedClass*, CTable* params) {
  CPokerGame* game = gs_Poker.GetGame();
  u32 action = 0;
  if (params == nullptr || game == nullptr || !params->TryToGetSysID(ID("Action"), action)) {
    return 0;
  }
  // Up and Down are accepted but change nothing here; the repeat task steps the amount.
  if (action == ID("Up") || action == ID("Down")) {
    return 1;
  }
  CPokerPlayer* key = game->GetKeyPlayer();
  if (key == nullptr) {
    return 0;
  }
  // Both arms keep the amounts of this turn while the menubar slides out, whichever the
  // choice; they are taken before the decision changes them.
  const int call = game->PlayerToStayIn(key);
  const int raise = game->m_KeyPlayerPendingRaiseAmt + call;
  const bool known = action == ID("CHECK") || action == ID("CALL") || action == ID("RAISE") ||
                     action == ID("ALLIN") || action == ID("BetMax") || action == ID("FOLD");
  // An unknown action is turned away before the amounts are stored, so it can't freeze the labels.
  if (!known) {
    return 0;
  }
  gLastValidCallAmount = call;
  gLastValidRaiseAmount = raise;
  if (action == ID("CHECK") || action == ID("CALL")) {
    game->HandleInputRaiseNothing();
  } else if (action == ID("RAISE")) {
    game->HandleInputBet();
  } else if (action == ID("ALLIN") || action == ID("BetMax")) {
    game->HandleInputRaiseMax();
  } else {
    game->HandleInputFold();
  }
  CPokerHUD* hud = CPokerHUD::Get();
  hud->SlideOutMenuBar();
  // The key player isn't the one on display, so his choice was made ahead of his turn, and the
  // action button offers to change it.
  if (key != game->GetWhoIsDisplayed()) {
    hud->SetActionButton2String("Change Pre-move");
  }
  return 1;
}

int HUDRaiseMenuFocused(CNamedClass*, CTable*) {
  if (CPokerGame* game = gs_Poker.GetGame()) {
    gResetMenubarRaise(*game);
  }
  return 1;
}

int HUDMenubar_RemoveDashes(CNamedClass*, CTable*) {
  CShObject* dashes = gHUDObject("HMenuItem_Dashes");
  CShObject* button = gHUDObject("maincontainer_xbutton");
  SysAssert(dashes != nullptr, "HUDMenubar_RemoveDashes - HMenuItem_Dashes is missing!\n");
  SysAssert(button != nullptr, "HUDMenubar_RemoveDashes - maincontainer_xbutton is missing!\n");
  gHUDSend(dashes, ShMsg().Hide);
  gHUDSend(dashes, ShMsg().SetUnfocusable);
  gHUDMorph(button, CMorphManager::GetMorph(ID("morphShowXButton")), MIS_FINISHQUEUE);
  return 1;
}

int HandleButtonAccelerationTask(CNamedClass*, CTable* task) {
  CShManager* shell = CShManager::Get();
  // An open message box suspends the task: it isn't ended and the buttons aren't checked.
  // StartTime stays as it was, so the waiting time counts towards the next row.
  if (task == nullptr || (shell != nullptr && shell->IsAnyMessageBoxActive())) {
    return 1;
  }
  CPokerGame* game = gs_Poker.GetGame();
  if (game == nullptr || g_bAbortButtonAccelerationTaskRequested) {
    g_bAbortButtonAccelerationTaskRequested = false;
    EndTask(*task);
    return 1;
  }
  task->AddBoolean(ID("IgnoreInput"), true);
  // Presets for a task whose table lacks these entries: buttons 1 and 0, direction up.
  int button1 = 1;
  int button2 = 0;
  int substate = 0;
  u32 direction = ID("Up");
  task->TryToGetInteger(ID("Button1"), button1);
  task->TryToGetInteger(ID("Button2"), button2);
  task->TryToGetInteger(ID("Substate"), substate);
  task->TryToGetSysID(ID("direction"), direction);
  if (substate == 0) {
    // Another task is already running. This one removes itself without EndTask, which would clear
    // the flag that belongs to the other.
    if (g_bHandleButtonAccelTaskStarted) {
      task->AddBoolean(ID("DestroyTask"), true);
      return 1;
    }
    task->AddInteger(ID("Substate"), 1);
    g_bHandleButtonAccelTaskStarted = true;
    task->AddInteger(ID("StartTime"), static_cast<int>(CSystem::s_pCSystem->GetTime()));
    task->AddInteger(kStageKey, 0);
    task->AddInteger(kRepeatKey, 0);
    s_iClickCounter = 0;
    // The first step comes at once, so a short tap moves the raise by one step before any waiting
    // time applies.
    if (Step(*game, direction, 1)) {
      Click();
      ExecuteEventHandler(nullptr, task);
    }
    return 1;
  }
  // Either button keeps the task going; it ends when both are up.
  if (!Held(button1) && !Held(button2)) {
    EndTask(*task);
    return 1;
  }
  const CTable* rows = CTable::s_pGlobalTable->GetTable(kRaiseAccelerationTable, true);
  SysAssert(rows->m_iNumItems > 0, "HandleButtonAccelerationTask - the raise table has no rows!\n");
  int start = 0;
  int stage = 0;
  int repeats = 0;
  task->TryToGetInteger(ID("StartTime"), start);
  task->TryToGetInteger(kStageKey, stage);
  task->TryToGetInteger(kRepeatKey, repeats);
  // Keeps the row inside the table: with 3 rows a stage of 5 becomes 2. This relies on the table
  // having at least one row, as asserted above.
  stage = stage < 0 ? 0 : (stage >= rows->m_iNumItems ? rows->m_iNumItems - 1 : stage);
  const s32 elapsed = CSystem::s_pCSystem->ElapsedTime(static_cast<u32>(start));
  // Time is measured from the press, not from the last step. Once a row's time is reached, each
  // further run takes a step, so the pace then depends on how often the task runs.
  if (elapsed < RowValue(*rows, stage, 0)) {
    return 1;
  }
  if (Step(*game, direction, RowValue(*rows, stage, 1))) {
    s_iClickCounter = (s_iClickCounter + 1) % 2;
    if (s_iClickCounter == 0) {
      Click();
      ExecuteEventHandler(nullptr, task);
    }
  }
  // The count starts at 0 and is tested before it goes up. A limit of 3 gives five runs in the
  // row, with counts 0 to 4, and the fifth moves on. Runs count even if the amount didn't change,
  // and the last row is kept until release.
  if (repeats > RowValue(*rows, stage, 2) && stage + 1 < rows->m_iNumItems) {
    task->AddInteger(kStageKey, stage + 1);
    task->AddInteger(kRepeatKey, 0);
  } else {
    task->AddInteger(kRepeatKey, repeats + 1);
  }
  return 1;
}

int AbortButtonAccelerationTask(CNamedClass*, CTable*) {
  // A request without a running task would stay set and end the next one before its first step.
  if (g_bHandleButtonAccelTaskStarted) {
    g_bAbortButtonAccelerationTaskRequested = true;
  }
  return 1;
}

int HUDGetRaiseAmount(CNamedClass* caller, CTable* params) {
  const CPokerGame* game = gs_Poker.GetGame();
  if (caller == nullptr || params == nullptr || game == nullptr) {
    return 0;
  }
  return WriteMoney(*params, RaiseAmount(*game));
}

int HUDGetMaxBetText(CNamedClass*, CTable* params) {
  const CPokerGame* game = gs_Poker.GetGame();
  if (params == nullptr || game == nullptr) {
    return 0;
  }
  const char* text = game->m_LimitType == BETLIMIT_POT_LIMIT  ? "Bet Pot"
                     : game->m_LimitType == BETLIMIT_NO_LIMIT ? "All In"
                                                              : " ";
  params->AddString(ID("value"), text);
  return 1;
}

int HUDGetLastBet(CNamedClass*, CTable* params) {
  const CPokerGame* game = gs_Poker.GetGame();
  // The call amount is shown only in the betting state; otherwise no text is written.
  if (params == nullptr || game == nullptr || game->GetState() != GS_BETTING) {
    return 0;
  }
  return WriteMoney(*params, CallAmount(*game));
}

int HUDCallLastBet(CNamedClass*, CTable* params) {
  const CPokerGame* game = gs_Poker.GetGame();
  if (params == nullptr || game == nullptr || game->GetState() != GS_BETTING) {
    return 0;
  }
  char text[63];
  // Leaves room for the 5 characters of "CALL" and the line break: 57 characters of money, those 5
  // and the terminator fill the 63.
  char money[sizeof(text) - 5];
  // The key player's call of the menubar's turn, not that of whoever is up once he chose.
  gFormatMoneyStringShort(money, sizeof(money), CallAmount(*game), 1);
  std::snprintf(text, sizeof(text), "CALL\n%s", money);
  params->AddString(ID("value"), text);
  return 1;
}

int HUDGetALLINString(CNamedClass*, CTable* params) {
  const CPokerGame* game = gs_Poker.GetGame();
  if (params == nullptr || game == nullptr) {
    return 0;
  }
  params->AddString(ID("value"), game->m_LimitType == BETLIMIT_NO_LIMIT ? "ALL IN" : "ALL-IN CALL");
  return 1;
}

int HUDProcTimer(CNamedClass* caller, CTable*) {
  // The type is checked first because the cast below does no check of its own.
  if (caller == nullptr || caller->GetType() != ID("CShObjSprite")) {
    return 0;
  }
  CShObjSprite* dial = static_cast<CShObjSprite*>(caller);
  const CPokerGame* game = gs_Poker.GetGame();
  const CPokerPlayer* displayed = game != nullptr ? game->GetWhoIsDisplayed() : nullptr;
  // Only a local player's time is shown; for others, or with nobody on display, the dial stands at
  // 0.
  if (displayed == nullptr || !displayed->m_bIsLocal) {
    dial->SetAngle(0.0f);
    return 1;
  }
  const s32 most = static_cast<s32>(game->m_NetMaxDecisionTime);
  s32 remaining = most;
  // A timer of 0 means that no start time is set, so the full decision time is shown.
  if (game->m_NetDecisionTimer != 0) {
    remaining = most - CSystem::s_pCSystem->ElapsedTime(game->m_NetDecisionTimer);
  }
  // Past the limit the dial rests at 0.
  remaining = remaining < 0 ? 0 : remaining;
  // 30 seconds left give 180 degrees and 15 give 90. A limit above 60 seconds stays at the full
  // circle until the time left drops below a minute.
  f32 angle = 360.0f * static_cast<f32>(remaining) / static_cast<f32>(kMaxDialMs);
  dial->SetAngle(angle > 360.0f ? 360.0f : angle);
  CShObject* timer = gHUDObject("TheTimer");
  if (timer != nullptr) {
    const f32 scale = remaining <= kTimerWarningMs ? kTimerWarningScale : 1.0f;
    // The size is written and an update forced only when the scale really changes, that is on
    // entering or leaving the last 10 seconds, not on each call.
    if (timer->m_fScaleX != scale || timer->m_fScaleY != scale) {
      timer->m_fScaleX = timer->m_fScaleY = scale;
      timer->m_bForceUpdate = 1;
    }
  }
  return 1;
}
