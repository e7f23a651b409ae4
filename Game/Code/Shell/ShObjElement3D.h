// The game's shell object of one model, optionally animated (a collector chip, a card
// protector). Placeholder until the game's 3D shell objects land: no screen creates one yet,
// and only what the characters' key frames use is here.
#pragma once

#include "Shell/Code/ShObject.h"

class CAnimController;
class CNamedClass;

class CShObjElement3D : public CShObject {
 public:
  u32 GetType() const override;
  // A null object or one of another class stops the program.
  static CShObjElement3D* FromNamedClass(CNamedClass* object);

  CAnimController* m_pAnim = nullptr;  // null when the object has no animation
};
