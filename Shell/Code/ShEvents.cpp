/*
 * Turns an event id into script calls and screen changes, driven by data tables.
 * HandleEventOnObject picks the handlers that match the event and passes each to
 * ExecuteEventHandler, which checks platform and restrictions, makes the script calls through
 * CallEventHandlerByID and then moves the shell manager to another screen. HandleEventWithDefault
 * wraps this with one fallback event. Names in the data may be indirect, so functions, parameters
 * and screens can also be reached through the global table.
 */
#include "Shell/Code/ShEvents.h"

#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/NamedClass.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
// The i-th item when it is a table, else null.
CTable* TableAt(const CTable& array, int i) {
  CTableItem* pItem = array.GetItemByIndex(i);
  return pItem != nullptr && pItem->GetType() == CTable::ms_iTypeID ? static_cast<CTable*>(pItem) : nullptr;
}

// A name id that names a global SysID: that id (a global alias), else the name itself.
u32 ResolveThroughGlobal(u32 id) {
  // Follows one link only: if the SysID found is itself the name of another global, that one is
  // not looked up.
  u32 alias = 0;
  if (CTable::s_pGlobalTable != nullptr && CTable::s_pGlobalTable->TryToGetSysID(id, alias)) {
    return alias;
  }
  return id;
}

// true: a screen change of the handler plays no "MenuSelect".
constexpr u32 kNoSelectSoundKey = 0x68D2CD15;

}  // namespace

void CallEventHandlerByID(CNamedClass* pCaller, const CTable& entry, u32 functionKey, u32 paramsKey) {
  u32 function = 0;
  // An entry without a function, or with id 0, is silently skipped; only a name that cannot be
  // found is reported.
  if (!entry.TryToGetSysID(functionKey, function) || function == 0) {
    return;
  }
  CScriptFunctions::Instantiate();
  ScriptFunction pFunction = CScriptFunctions::g_pScriptFunctions->GetFunction(function, true);
  // The name is tried directly first, so a script function wins over a global alias with the same
  // id.
  if (pFunction == nullptr) {
    pFunction = CScriptFunctions::g_pScriptFunctions->GetFunction(ResolveThroughGlobal(function), true);
  }
  if (pFunction == nullptr) {
    SysMessage("Cannot locate event handler function \"%s\"!\n", GetStringFromSysID(function));
    return;
  }
  // The function gets a local copy: what it changes there does not reach the entry, and the table
  // is gone once the call returns, so it must not keep the pointer.
  CTable params;
  const CTableItem* pItem = entry.GetItemByName(paramsKey);
  if (pItem != nullptr) {
    CTable* pTable = nullptr;
    u32 global = 0;
    if (entry.TryToGetTable(paramsKey, pTable)) {
      params.CopyTable(*pTable);
    } else if (entry.TryToGetSysID(paramsKey, global)) {
      CTable* pGlobal = nullptr;
      // When the global is not a table, the parameters stay empty and the function is still
      // called.
      if (CTable::s_pGlobalTable != nullptr && CTable::s_pGlobalTable->TryToGetTable(global, pGlobal)) {
        params.CopyTable(*pGlobal);
      }
    } else {
      SysError("No method to handle the type passed to this thing.\n");
    }
  }
  pFunction(pCaller, &params);
}

int HandleEventOnObject(u32 event, CNamedObject* pObject, CTable* pParameters) {
  if (pParameters == nullptr) {
    return 0;
  }
  const u32 eventsKey = SYSID("Events");
  const u32 eventKey = SYSID("Event");
  const CTableItem* pEventsItem = pParameters->GetItemByName(eventsKey);
  if (pEventsItem == nullptr) {
    return 0;
  }
  CTable* pHandlers = nullptr;
  u32 globalName = 0;
  if (!pParameters->TryToGetTable(eventsKey, pHandlers)) {
    // The condition also does work: it fills globalName, which the lookup below reads, so it has
    // to be evaluated.
    SysAssert(pParameters->TryToGetSysID(eventsKey, globalName),
              "HandleEventOnObject - Events must be a sysID or an array!\n");
    if (CTable::s_pGlobalTable == nullptr || !CTable::s_pGlobalTable->TryToGetTable(globalName, pHandlers)) {
      return 0;
    }
  }
  int result = 0;
  for (int i = 0; i < pHandlers->m_iNumItems; ++i) {
    CTable* pHandler = TableAt(*pHandlers, i);
    if (pHandler == nullptr) {
      continue;
    }
    CTable* pEventList = nullptr;
    // A handler with an "Events" list has its own "Event" rewritten on each pass: set to the
    // current event on a match, deleted otherwise. The single test below then serves both forms,
    // and the called function can find the event that fired in the handler's table.
    if (pHandler->TryToGetTable(eventsKey, pEventList)) {
      bool bMatched = false;
      for (int j = 0; j < pEventList->m_iNumItems && !bMatched; ++j) {
        u32 id = 0;
        if (pEventList->TryToGetSysIDByIndex(j, id) && id == event) {
          bMatched = true;
        }
      }
      if (bMatched) {
        pHandler->AddSysID(eventKey, event);
      } else {
        pHandler->Delete(eventKey);
      }
    }
    u32 handlerEvent = 0;
    if (pHandler->TryToGetSysID(eventKey, handlerEvent) && handlerEvent == event) {
      // A handler that has run does not end the loop; later matches run too. One held back by
      // platform or restrictions returns 0 and leaves the result as it was.
      if (ExecuteEventHandler(pObject, pHandler) == 1) {
        result = 1;
      }
    }
  }
  return result;
}

int ExecuteEventHandler(CNamedClass* pCaller, CTable* pHandler) {
  SysAssert(pHandler != nullptr, "ExecuteEventHandler - null handler!\n");
  if (!CheckPlatformAllowed(*pHandler) || AreThereAnyRestrictions(*pHandler)) {
    return 0;
  }
  const u32 handlerFunc = SYSID("HandlerFunc");
  const u32 handlerParams = SYSID("HandlerParams");
  CTable* pCalls = nullptr;
  // Restrictions are checked again for each entry, so one call can drop out while the others run.
  // A "Handlers" that is not an array falls to the handler's own function.
  if (pHandler->TryToGetTable(SYSID("Handlers"), pCalls) && pCalls->IsArray()) {
    for (int i = 0; i < pCalls->m_iNumItems; ++i) {
      CTable* pEntry = TableAt(*pCalls, i);
      if (pEntry != nullptr && !AreThereAnyRestrictions(*pEntry)) {
        CallEventHandlerByID(pCaller, *pEntry, handlerFunc, handlerParams);
      }
    }
  } else {
    CallEventHandlerByID(pCaller, *pHandler, handlerFunc, handlerParams);
  }
  CShManager* pShell = CShManager::Get();
  // Without a shell there is no screen to change, but the calls above were made, so the handler
  // still counts as run.
  if (pShell == nullptr) {
    return 1;
  }
  bool bChanged = false;
  u32 screen = 0;
  CTable* pGoto = nullptr;
  // "GotoScreen" is either a plain screen id, which passes link 0, or a table with "Screen" and an
  // optional "link".
  if (pHandler->TryToGetSysID(SYSID("GotoScreen"), screen)) {
    pShell->ForewardToShellScreen(ResolveThroughGlobal(screen), 0);
    bChanged = true;
  } else if (pHandler->TryToGetTable(SYSID("GotoScreen"), pGoto)) {
    u32 link = 0;
    pGoto->TryToGetSysID(SYSID("Screen"), screen);
    pGoto->TryToGetSysID(SYSID("link"), link);
    pShell->ForewardToShellScreen(ResolveThroughGlobal(screen), link != 0 ? ResolveThroughGlobal(link) : 0);
    bChanged = true;
  }
  // Not an else branch: a handler with both keys goes forward first and then back.
  if (pHandler->TryToGetSysID(SYSID("BackToScreen"), screen)) {
    pShell->BackwardToShellScreen(ResolveThroughGlobal(screen));
    bChanged = true;
  }
  // Read as a name id: the id of "false" disables too, as the screen data expects.
  u32 disable = 0;
  // Written for each handler that gets this far, so one without the key clears what an earlier
  // handler set.
  pShell->m_bDisableTransitionThisTime =
      pHandler->TryToGetSysID(SYSID("DisableScreenTransition"), disable) && disable != 0;
  if (bChanged) {
    bool bSilent = false;
    // The sound plays unless the key is present and true; a missing key means sound.
    if (!pHandler->TryToGetBoolean(kNoSelectSoundKey, bSilent) || !bSilent) {
      PlayShellSound("MenuSelect");
    }
    f32 delay = 0.0f;
    // Without "TransitionDelay" only the flag is cleared; the old delay value stays in the
    // manager.
    pShell->m_bTransitionDelayEnabled = pHandler->TryToGetFloat(SYSID("TransitionDelay"), delay);
    if (pShell->m_bTransitionDelayEnabled) {
      pShell->m_fTransitionDelay = delay;
    }
  }
  return 1;
}

// The fallback is tried once and its result is final. If event A has no handler that runs and
// "Default" names B, *pLastTried ends as B even when B runs nothing; with null parameters it stays
// A.
bool HandleEventWithDefault(u32 event, CTable* pParameters, u32* pLastTried) {
  *pLastTried = event;
  if (HandleEventOnObject(event, nullptr, pParameters) != 0) {
    return true;
  }
  u32 fallback = 0;
  if (pParameters == nullptr || !pParameters->TryToGetSysID(SYSID("Default"), fallback)) {
    return false;
  }
  *pLastTried = fallback;
  return HandleEventOnObject(fallback, nullptr, pParameters) != 0;
}
