// The HUD's collector-chip screen: shown after a hand, it runs the award task for itself
// (its "TaskFunc" with a copy of "TaskFuncParams"), which shows the earned awards one by one
// and hides it again; closed, or gone with the HUD, it ends that task.
#pragma once

#include "Shell/Code/ShObjMenu.h"

class CShObjAwardDisplay : public CShObjMenuV {
 public:
  ~CShObjAwardDisplay() override;
  u32 GetType() const override;
  int Init(const CTable& table) override;
  int ProcMessage(EMessage& msg) override;
};

CShObject* AllocCShObjAwardDisplay(const char* name);
