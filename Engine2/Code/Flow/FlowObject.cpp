/*
 * Holds the basic state bookkeeping: a change of state moves the current id and name to the
 * previous ones and restarts the substate, while the base Update and Render merely count calls
 * since then. An override that does not call the base version must keep its counter itself.
 */
#include "Flow/FlowObject.h"

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

// The qualified call runs this class's Init even for derived objects, whose own members are not
// constructed yet. Init leaves m_eStateExitReason alone, so it is set here.
CFlowObject::CFlowObject() : m_eStateExitReason(0) { CFlowObject::Init(); }

u32 CFlowObject::GetType() const { return SYSID("CFlowObject"); }

bool CFlowObject::Init() {
  m_bIsRenderingEnabled = 0;
  m_bIsUpdateEnabled = 0;
  m_bCastsShadows = 0;
  m_uRendered2D = 0;
  m_uRenderedShell3D = 0;
  m_eCurrentStateID = 0;
  m_ePreviousStateID = 0;
  m_pCurrentStateName = nullptr;
  m_pPreviousStateName = nullptr;
  SetSubstate(0);
  return true;
}

bool CFlowObject::Update(f32) {
  ++m_iProcsInSubstate;
  return true;
}

bool CFlowObject::Render() {
  ++m_iDrawsInSubstate;
  return true;
}

bool CFlowObject::Close() { return true; }

void CFlowObject::SetState(u32 state, u32 exitReason) {
  SysAssert(state != 0, "Invalid CFlowObject state\n");
  m_eStateExitReason = exitReason;
  m_ePreviousStateID = m_eCurrentStateID;
  m_pPreviousStateName = m_pCurrentStateName;
  m_eCurrentStateID = state;
  m_pCurrentStateName = GetStringFromSysID(state);
  SetSubstate(0);
}

u32 CFlowObject::GetState() const { return m_eCurrentStateID; }

void CFlowObject::SetSubstate(int substate) {
  m_iSubstate = substate;
  m_iProcsInSubstate = 0;
  m_iDrawsInSubstate = 0;
}

int CFlowObject::GetSubstate() const { return m_iSubstate; }
