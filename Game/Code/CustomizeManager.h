// The customisation manager: binds one blueprint and its option definitions at a time.
// Placeholder until customisation lands: it binds the tables but evaluates no condition,
// accepts every value, randomises nothing (a randomised blueprint is a copy of its base)
// and changes no model.
#pragma once

#include "Console/Types.h"

class CGObject;
class CTable;

// The option types' ids ("Color", "ValueList", "Numeric").
enum OptionType : u32 { OPTION_COLOR = 0x99A9B716, OPTION_VALUE = 0xA5A994F1, OPTION_NUMERIC = 0xB85E63B4 };

// One option of the bound definitions over the bound blueprint; owns neither table.
class CCustomizeOption {
 public:
  virtual ~CCustomizeOption() {}
  u32 GetType() const;
  u32 GetName() const;
  // "Enabled" is not false.
  bool IsEnabled() const;
  // VALUE options: the stored id, or the first value's id, stored, when the blueprint has
  // none; 0 for other types.
  int GetBlueprintValue(unsigned long& value);

  CTable* m_pOptionDef = nullptr;
  CTable* m_pBlueprint = nullptr;
};

class CCustomizeManager {
 public:
  virtual ~CCustomizeManager() {}
  static CCustomizeManager* Get();

  // Binds the tables (the menu may be null).
  void Init(CTable* blueprint, CTable* optionDefs, CTable* menuStructure);
  // Forgets them; calling it while not bound stops the program.
  void Exit();
  bool IsInitialized() const { return m_bInitialized; }
  // The number of option definitions; asking while not bound stops the program.
  int GetNumOptions() const;
  // Binds out to the option at index over the blueprint; 0 for a bad index.
  int GetOptionByIndex(int index, CCustomizeOption& out) const;

  // Placeholder: the bound blueprint becomes a copy of the base.
  void RandomizeBlueprint(CTable* colourCombinations, CTable* baseBlueprint);
  // Placeholder: the model is left as it is.
  void SetModelVisualProperties(CGObject* object);
  // Placeholder: every value is valid.
  bool IsOptionValueValid(u32 option, u32 value);
  // Placeholder: every condition holds. Virtual so that a test can stand in for it.
  virtual bool EvaluateOptionConditions(CTable* conditions);
  // Tests: Get answers this manager instead while it is set.
  static CCustomizeManager* ms_pTestInstance;

  CTable* m_pBlueprintTable = nullptr;
  CTable* m_pOptionDefTable = nullptr;
  CTable* m_pMenuStructure = nullptr;
  bool m_bInitialized = false;
};
