// An object run once per frame by the flow manager: Init, Update, Render and
// Close, a current state with a substate, and counters of the updates and
// renders since the substate was set.
#pragma once

#include "Console/Types.h"
#include "System/Core/NamedObjectWithTags.h"

class CFlowObject : public CNamedObjectWithTags {
 public:
  CFlowObject();

  u32 GetType() const override;

  // Clears the flags and the state ids and names, then sets substate 0.
  virtual bool Init();
  virtual bool Update(f32 step);
  virtual bool Render();
  virtual bool Close();
  // state must not be 0; its name comes from the SysID string table.
  virtual void SetState(u32 state, u32 exitReason);
  virtual u32 GetState() const;
  // Also restarts both substate counters.
  virtual void SetSubstate(int substate);
  virtual int GetSubstate() const;

  u8 m_bIsRenderingEnabled;
  u8 m_bIsUpdateEnabled;
  u8 m_bCastsShadows;  // for the object's own use
  u32 m_uRendered2D;       // drawn in the shell (2D) passes
  u32 m_uRenderedShell3D;  // drawn in the shell-camera 3D passes
  u32 m_eCurrentStateID;
  u32 m_ePreviousStateID;
  u32 m_eStateExitReason;
  const char* m_pCurrentStateName;
  const char* m_pPreviousStateName;
  s32 m_iSubstate;
  s32 m_iProcsInSubstate;
  s32 m_iDrawsInSubstate;
};
