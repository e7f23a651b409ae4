// The customisation manager: binds one blueprint and its option definitions at a time.
// Placeholder until customisation lands: it binds the tables but evaluates no condition,
// accepts every value, randomises nothing (a randomised blueprint is a copy of its base)
// and changes no model.
#pragma once

#include "Console/Types.h"

class CGObject;
class CTable;

class CCustomizeManager {
 public:
  virtual ~CCustomizeManager() {}
  static CCustomizeManager* Get();

  // Binds the tables (the menu may be null).
  void Init(CTable* blueprint, CTable* optionDefs, CTable* menuStructure);
  // Forgets them; calling it while not bound stops the program.
  void Exit();
  bool IsInitialized() const { return m_bInitialized; }

  // Placeholder: the bound blueprint becomes a copy of the base.
  void RandomizeBlueprint(CTable* colourCombinations, CTable* baseBlueprint);
  // Placeholder: the model is left as it is.
  void SetModelVisualProperties(CGObject* object);
  // Placeholder: every value is valid.
  bool IsOptionValueValid(u32 option, u32 value);
  // Placeholder: every condition holds.
  bool EvaluateOptionConditions(CTable* conditions);

  CTable* m_pBlueprintTable = nullptr;
  CTable* m_pOptionDefTable = nullptr;
  CTable* m_pMenuStructure = nullptr;
  bool m_bInitialized = false;
};
