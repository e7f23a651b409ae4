// A flow object run by a static state table of {id, name, function}. The
// current state function is called again within the same update for as long
// as it returns true, so a state can hand over to the next one at once.
#pragma once

#include "Console/Types.h"
#include "Flow/FlowObject.h"

class CFlowObjectWithStates;

// Returns true to be called again now (the current state's function, which it may have changed).
typedef bool (*FlowStateFunc)(CFlowObjectWithStates* object);

// One row of a state table; a table ends with a row whose name is null.
struct CFlowObjectState {
  u32 m_eStateID;  // the SysID of the name, computed by Init
  const char* m_pStateName;
  FlowStateFunc m_pStateFunc;
};

class CFlowObjectWithStates : public CFlowObject {
 public:
  CFlowObjectWithStates();
  ~CFlowObjectWithStates() override;

  u32 GetType() const override;

  // Stores the subclass's static table, then runs Init().
  bool Init(CFlowObjectState* list);
  // Names the table's states and enters the first one.
  bool Init() override;
  bool Update(f32 step) override;
  bool Render() override;
  // A closed object neither updates nor renders.
  bool Close() override;
  // The state must be in the table; the exit reason is only traced.
  void SetState(u32 state, u32 exitReason) override;

  // Applies the pending request unless it names the current state; true when the state changed.
  bool DoPendingStateChange();
  // For idle states: true (run the new state now) when a pending change was applied.
  bool DefaultIdleFunction();

  u8 m_bInitialized;
  u8 m_bIsIdle;
  CFlowObjectState* m_pStateList;
  FlowStateFunc m_pCurrentStateFunc;
  FlowStateFunc m_pPreviousStateFunc;
  u32 m_ePendingStateID;  // 0 = none
  u32 m_ePendingExitReason;
};
