// The betting menubar's menu: a centre item (index 0) with four arms, reached
// by pressing a direction from the centre and left by pressing it again. Index
// 1 is the down arm, 2 the left, 3 the up, 4 and 5 the right; an arm whose
// choice the key player lacks is unreachable.
#pragma once

#include "Shell/Code/ShObjMenu.h"

class CShObjMenuQuad : public CShObjMenu {
 public:
  u32 GetType() const override;
  int Init(const CTable& table) override;
  int HandleInputEvent(u32 event) override;
  // 0 without a change: the child is missing, not focusable or already
  // selected.
  virtual int SelectItemByName(u32 name);

  // The object as a quad menu, or null.
  static CShObjMenuQuad* FromObject(CShObject* object);
};

CShObject* AllocCShObjMenuQuad(const char* name);
