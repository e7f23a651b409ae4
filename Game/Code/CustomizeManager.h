// The customisation manager: binds one blueprint, its option definitions and optionally a
// menu structure at a time, keeps the blueprint consistent with the options' rules, walks
// the customisation menus and dresses models from the blueprint.
#pragma once

#include "Console/Types.h"
#include "System/KYVGfx/Color4.h"

class CGObject;
class CTable;

// The option types' ids ("Color", "ValueList", "Numeric").
enum OptionType : u32 { OPTION_COLOR = 0x99A9B716, OPTION_VALUE = 0xA5A994F1, OPTION_NUMERIC = 0xB85E63B4 };

// One option of the bound definitions over the bound blueprint; owns neither table. Every
// typed operation returns 0 and changes nothing on an option of another type.
class CCustomizeOption {
 public:
  virtual ~CCustomizeOption() {}
  u32 GetType() const;
  u32 GetName() const;
  // "Hidden" is true; "Enabled" is not false.
  bool IsHidden() const;
  bool IsEnabled() const;

  // VALUE: the id of entry index of "Values" (0 when out of range), and a copy of a value's
  // entry.
  u32 GetValueByIndex(int index) const;
  int GetValueTableCopy(u32 valueId, CTable& out) const;
  // VALUE: the stored id, or the first value's id, stored, when the blueprint has none.
  int GetBlueprintValue(unsigned long& value);
  // VALUE, enabled only: stores the id, validates, runs the value's select function and
  // applies its option modifiers; the id already stored changes nothing.
  int SetBlueprintValue(unsigned long value);
  // COLOR: the stored vector or named colour, opaque white (stored) when neither.
  int GetBlueprintValue(Color4& color);
  // COLOR, enabled only: stores the colour and validates.
  int SetBlueprintValue(const Color4& color);
  // NUMERIC: the stored number clamped to the range (written back when clamped; a missing
  // one becomes the minimum).
  int GetBlueprintValue(float& value);
  int SetBlueprintValue(float value);
  int IncBlueprintValue();
  int DecBlueprintValue();
  float GetRangeMinimum() const;
  float GetRangeMaximum() const;
  float GetStepAmount() const;
  // The default, the last of the conditional defaults that hold winning, applied as a set.
  int RestoreDefaultValue();

  CTable* m_pOptionDef = nullptr;
  CTable* m_pBlueprint = nullptr;

 private:
  CTable* Values() const;
};

// What a customisation menu's entry is drawn as.
enum MenuItemType { ITEM_SINGLE = 0, ITEM_SWITCH = 1, ITEM_SLIDER = 2 };
// A menu table's "Type": "Menu", "Option", "CustomOption".
enum MenuType : u32 { MENU_SUBMENU = 0x82FAC56C, MENU_OPTIONS = 0xA579FF4F, MENU_CUSTOMOPTIONS = 0xEC4CEBBA };

// A handle on one menu table of a menu structure; owns nothing.
class CCustomizeMenu {
 public:
  virtual ~CCustomizeMenu() {}
  u32 GetName() const;
  u32 GetType() const;
  // "Title" as text or through the global strings; empty when absent.
  const char* GetTitle() const;
  // The option an options menu edits; 0 for other menus.
  u32 GetOptionName() const;
  int GetNumItems();
  const char* GetItemString(int index);
  MenuItemType GetItemType(int index) const;
  // The option of a sub-menu's entry that is an options menu; 0 otherwise.
  u32 GetItemOption(int index) const;
  // A sub-menu's entry; null for other menus or a bad index.
  CTable* GetItemTable(int index) const;
  bool CheckItemPlatformAllowed(int index) const;

  CTable* m_pMenuTable = nullptr;
};

class CCustomizeManager {
 public:
  static const int kMaxMenuLevels = 10;

  virtual ~CCustomizeManager() {}
  static CCustomizeManager* Get();

  // Binds the tables (the menu may be null: otherwise it is pushed as the root; the stack is
  // not cleared) and validates the blueprint.
  void Init(CTable* blueprint, CTable* optionDefs, CTable* menuStructure);
  // Forgets the tables and the menu stack; calling it while not bound stops the program.
  void Exit();
  bool IsInitialized() const { return m_bInitialized; }
  // The number of option definitions; asking while not bound stops the program.
  int GetNumOptions() const;
  // Bind out to an option over the blueprint, by id or by position; 0 when there is none.
  int GetOption(u32 optionId, CCustomizeOption& out) const;
  int GetOptionByIndex(int index, CCustomizeOption& out) const;
  // An enabled VALUE option's valid values; 0 otherwise.
  int CountAvailableValues(u32 optionId);

  // The condition language over the bound blueprint. Virtual so that a test can stand in.
  virtual bool EvaluateOptionConditions(CTable* condition);
  bool IsOptionValueValid(u32 optionId, u32 valueId);
  bool IsOptionValueHidden(u32 optionId, u32 valueId);
  // Repeats passes over the options until one changes no value option; stops the program
  // at the thousandth.
  void ValidateOptionValues();
  // Writes each {Option, value} of a list into the blueprint with the value's type.
  static void ProcessOptionModsArray(CTable* mods, CTable* blueprint);

  void ClearMenuStack();
  int GetCurrentMenu(CCustomizeMenu& out) const;
  u32 GetSubMenuName(int index) const;
  int GoToSubMenu(int index);
  int GoToPreviousMenu(unsigned long& selection);
  // The number of levels on the menu stack.
  int GetMenuDepth() const;

  // Shows, hides, colours and retextures the model as the blueprint says.
  void SetModelVisualProperties(CGObject* model);
  void ProcessTexReplaceEntry(CTable* entry, CGObject* model);
  // Fills the blueprint with random valid choices; the base blueprint's options are kept.
  void RandomizeBlueprint(CTable* colorCombos, CTable* baseBlueprint);

  // The option definitions a blueprint's "Customize_Options" names when that is one of the
  // game's own option tables, else "CustomPlayerOptions"; null when that table is missing.
  // A blueprint from a save or a peer thus never names another table of the global table.
  static CTable* GetOptionDefsOf(const CTable* blueprint);

  // Tests: Get answers this manager instead while it is set.
  static CCustomizeManager* ms_pTestInstance;

  CTable* m_pBlueprintTable = nullptr;
  CTable* m_pOptionDefTable = nullptr;
  CTable* m_pMenuStructure = nullptr;
  CTable* m_pMenuStack[kMaxMenuLevels] = {};
  u32 m_uSelectionStack[kMaxMenuLevels] = {};
  bool m_bInitialized = false;

  // A hook where a condition is expected: a table is a condition, a SysID a script function
  // called with the hook's parameters. False, with known false, when the key is absent or
  // names no function.
  bool EvaluateHook(CTable* table, u32 key, u32 paramsKey, bool& known);

 private:
  void PushMenu(CTable* menu, u32 selection);
  void ApplyValueEffects(CTable* entry, CGObject* model);
  void ApplyColorGradient(CCustomizeOption& option, CGObject* model);
  void RandomizeValue(CCustomizeOption& option);
  void RandomizeColor(CCustomizeOption& option, CTable* comboRow);
};
