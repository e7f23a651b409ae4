// The events that script functions raise, as the screens would see them: handler tables
// for chosen event names that call a recording script function, and the record.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

inline std::vector<u32>& RecordedEvents() {
  static std::vector<u32> s_events;
  return s_events;
}

inline int TestRecordShellEvent(CNamedClass*, CTable* pParams) {
  RecordedEvents().push_back(pParams->GetSysID(CStringToID("Event"), true));
  return 1;
}

inline CScriptFuncEntry s_aFuncTestShellEvents[] = {{"TestRecordShellEvent", TestRecordShellEvent},
                                                     {nullptr, nullptr}};
inline CScriptFuncTable s_cFuncTestShellEvents(s_aFuncTestShellEvents);

// An "Events" array in the parameters with one recording handler per name.
inline void HandleEvents(CTable& params, std::initializer_list<const char*> names) {
  CTable* pEvents = params.AddTable(CStringToID("Events"));
  for (const char* pName : names) {
    CTable* pHandler = pEvents->AddTableToTail();
    pHandler->AddSysID(CStringToID("Event"), CStringToID(pName));
    pHandler->AddSysID(CStringToID("HandlerFunc"), CStringToID("TestRecordShellEvent"));
    pHandler->AddTable(CStringToID("HandlerParams"))->AddSysID(CStringToID("Event"), CStringToID(pName));
  }
}

// Whether exactly these events were recorded, in order.
inline bool Recorded(std::initializer_list<const char*> names) {
  std::vector<u32> expected;
  for (const char* pName : names) {
    expected.push_back(CStringToID(pName));
  }
  return RecordedEvents() == expected;
}

// A shell task as the shell runs it: the parameters with TaskFunc, called once a frame.
inline int CallTask(const char* pFunction, CTable& params) {
  params.AddSysID(CStringToID("TaskFunc"), CStringToID(pFunction));
  return CScriptFunctions::g_pScriptFunctions->CallFunction(CStringToID(pFunction), nullptr, &params, false, false);
}

inline int CallScript(const char* pFunction, CTable* pParams, CNamedClass* pCaller = nullptr) {
  return CScriptFunctions::g_pScriptFunctions->CallFunction(CStringToID(pFunction), pCaller, pParams, false, false);
}

inline bool TaskEnded(const CTable& params) {
  bool bDone = false;
  return params.TryToGetBoolean(CStringToID("DestroyTask"), bDone) && bDone;
}

// Fresh shell state for a test: no events, the shell and the script functions made.
inline void ResetShellForTest() {
  RecordedEvents().clear();
  if (CShManager::Get() == nullptr) {
    CShManager::Instantiate();
  }
  CScriptFunctions::Instantiate();
}
