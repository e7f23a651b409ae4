/*
 * Runs a state machine from a table of named functions. Init turns the names into ids and enters
 * the first row, Update calls the current function until it returns false, and SetState finds a
 * row and switches the function pointer that Update reads on its next turn. A change can be made
 * directly with SetState or left in m_ePendingStateID for a state function to pick up through
 * DoPendingStateChange.
 */
#include "Flow/FlowObjectWithStates.h"

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Core/SysIdStringTable.h"

CFlowObjectWithStates::CFlowObjectWithStates()
    : m_bInitialized(0),
      m_bIsIdle(0),
      m_pStateList(nullptr),
      m_pCurrentStateFunc(nullptr),
      m_pPreviousStateFunc(nullptr),
      m_ePendingStateID(0),
      m_ePendingExitReason(0) {}

CFlowObjectWithStates::~CFlowObjectWithStates() {
  if (m_bInitialized) {
    // Inside a destructor the virtual call reaches this class's Close, not a further override.
    Close();
  }
}

u32 CFlowObjectWithStates::GetType() const { return SYSID("CFlowObjectWithStates"); }

bool CFlowObjectWithStates::Init(CFlowObjectState* list) {
  if (m_bInitialized) {
    SysError("CFlowObjectWithStates::Init - Already initialized!\n");
  }
  m_pStateList = list;
  return Init();
}

bool CFlowObjectWithStates::Init() {
  if (m_bInitialized) {
    SysError("CFlowObjectWithStates::Init - Already initialized!\n");
  }
  if (m_pStateList == nullptr) {
    SysError("CFlowObjectWithStates::Init - Missing state list!\n");
  }
  CSysIdStringTable* names = GetSysIDStringTable();
  // The ids are written into the caller's own rows, so the table must be writable. They have to be
  // filled in before SetState below, which searches by id.
  for (CFlowObjectState* row = m_pStateList; row->m_pStateName != nullptr; ++row) {
    row->m_eStateID = NoRememberCStringToID(row->m_pStateName);
    if (names != nullptr) {
      names->AddStaticString(row->m_eStateID, row->m_pStateName);
    }
  }
  m_ePendingStateID = 0;
  SetState(m_pStateList[0].m_eStateID, 0);
  m_bInitialized = 1;
  return true;
}

bool CFlowObjectWithStates::Update(f32) {
  if (!m_bInitialized) {
    return true;
  }
  bool again = true;
  while (again) {
    // The pointer is read afresh on each turn, so a function that calls SetState and returns true
    // hands over at once. SetState has reset the counter by then, so the new state sees a count of
    // 1 in its first call. A function that keeps returning true keeps Update from returning.
    SysAssert(m_pCurrentStateFunc != nullptr, "CFlowObjectWithStates::Update - State %s has no function!\n",
              m_pCurrentStateName);
    ++m_iProcsInSubstate;
    again = m_pCurrentStateFunc(this);
  }
  return true;
}

bool CFlowObjectWithStates::Render() {
  if (m_bInitialized) {
    ++m_iDrawsInSubstate;
  }
  return true;
}

bool CFlowObjectWithStates::Close() {
  if (m_bInitialized) {
    m_bInitialized = 0;
  } else {
    SysMessage("CFlowObjectWithStates::Close - Not initialized!\n");
  }
  return true;
}

void CFlowObjectWithStates::SetState(u32 state, u32 exitReason) {
  SysAssert(state != 0, "Invalid CFlowObjectWithStates state\n");
  SysAssert(m_pStateList != nullptr, "CFlowObjectWithStates - No state list!\n");
  SysMessage("FlowObject %s new state ... %s.\n", GetStringFromSysID(GetType()), GetStringFromSysID(state));
  SysMessage("FlowObject %s reason is ... %s.\n", GetStringFromSysID(GetType()), GetStringFromSysID(exitReason));
  const CFlowObjectState* row = m_pStateList;
  while (row->m_pStateName != nullptr && row->m_eStateID != state) {
    ++row;
  }
  if (row->m_pStateName == nullptr) {
    SysError("Cannot set CFlowObjectWithStates to unknown state \"%s\"\n", GetStringFromSysID(state));
  }
  m_ePreviousStateID = m_eCurrentStateID;
  m_pPreviousStateName = m_pCurrentStateName;
  m_pPreviousStateFunc = m_pCurrentStateFunc;
  m_eCurrentStateID = row->m_eStateID;
  m_pCurrentStateName = row->m_pStateName;
  m_pCurrentStateFunc = row->m_pStateFunc;
  SetSubstate(0);
}

bool CFlowObjectWithStates::DoPendingStateChange() {
  if (m_ePendingStateID == 0) {
    return false;
  }
  const u32 state = m_ePendingStateID;
  const u32 reason = m_ePendingExitReason;
  // The request is cleared before SetState runs, so a new one made by an override of SetState is
  // kept. A request for the current state is used up without restarting that state.
  m_ePendingStateID = 0;
  m_ePendingExitReason = 0;
  if (state == m_eCurrentStateID) {
    return false;
  }
  SetState(state, reason);
  return true;
}

bool CFlowObjectWithStates::DefaultIdleFunction() {
  if (DoPendingStateChange()) {
    m_bIsIdle = 0;
    return true;
  }
  m_bIsIdle = 1;
  return false;
}
