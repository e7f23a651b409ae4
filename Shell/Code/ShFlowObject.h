// The flow object that runs the shell manager: the master flow adds it at start-up, so the
// shell updates right after the master flow and draws in every render pass.
#pragma once

#include "Flow/FlowObject.h"

class CShManager;

class CShFlowObject : public CFlowObject {
 public:
  // Initialises itself (and the manager) at once.
  CShFlowObject();
  ~CShFlowObject() override;
  u32 GetType() const override;

  bool Init() override;
  bool Update(f32 step) override;
  bool Render() override;
  bool Close() override;

  bool m_bInitialized;
  CShManager* m_pShManager;
};
