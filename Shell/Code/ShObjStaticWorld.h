// Selects, while it exists, the static world drawn behind the shell and the scene's light set;
// it draws nothing itself.
#pragma once

#include "Shell/Code/ShObject.h"

class CShObjStaticWorld : public CShObject {
 public:
  u32 GetType() const override;
  int Init(const CTable& table) override;
  void Exit() override;
  int Draw() override { return 1; }
};

CShObject* AllocCShObjStaticWorld(const char* pName);
