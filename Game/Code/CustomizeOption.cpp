/*
 * Reads and writes one option's value in a blueprint table, with the option's definition table
 * deciding which kind of value it holds and what its limits are. The getters and setters check the
 * option type first, so a call of the wrong kind returns 0 and leaves the blueprint alone. Storing
 * a choice or a colour is followed by the manager's validation of the option values, while a
 * number is clamped to its range. Getters can write as well, filling in a missing value or
 * correcting one out of range. Restoring a default works out which default applies and hands it to
 * the matching setter.
 */
#include "Game/Code/CustomizeKeys.h"
#include "Game/Code/CustomizeManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

using namespace Customize;

namespace {
CVec4f ColorVector(const Color4& color) {
  return CVec4f(color.m_RGBA.red, color.m_RGBA.green, color.m_RGBA.blue, color.m_RGBA.alpha);
}

// The default of a definition or a conditional default, read by read(table, out).
template <typename T, typename Read>
bool ConditionalDefault(CTable* definition, T& out, Read read) {
  // The plain default is required: without it the conditional ones are not looked at.
  if (!read(definition, out)) {
    return false;
  }
  CTable* conditional = GetList(definition, kDefaultConditions);
  if (conditional == nullptr) {
    return true;
  }
  // The loop does not stop at a match, so the last entry whose condition holds wins: a plain
  // default of 1 with matching entries 2 and then 3 gives 3. Items that are not tables, or have no
  // condition, are passed over.
  for (CTableItem* item = conditional->GetItemByIndex(0); item != nullptr; item = item->GetNextItem()) {
    CTable* condition = nullptr;
    if (item->GetType() != CTable::ms_iTypeID ||
        !static_cast<CTable*>(item)->TryToGetTable(kCondition, condition)) {
      continue;
    }
    // A matching entry whose own default cannot be read fails the whole lookup, even though out
    // already holds an earlier default.
    if (CCustomizeManager::Get()->EvaluateOptionConditions(condition) && !read(static_cast<CTable*>(item), out)) {
      return false;
    }
  }
  return true;
}
}  // namespace

u32 CCustomizeOption::GetType() const {
  u32 type = 0;
  m_pOptionDef->TryToGetSysID(kOptionType, type);
  return type;
}

u32 CCustomizeOption::GetName() const { return m_pOptionDef->m_iName; }

bool CCustomizeOption::IsHidden() const {
  bool hidden = false;
  m_pOptionDef->TryToGetBoolean(kHidden, hidden);
  return hidden;
}

// An option counts as enabled unless its definition says otherwise.
bool CCustomizeOption::IsEnabled() const {
  bool enabled = true;
  m_pOptionDef->TryToGetBoolean(kEnabled, enabled);
  return enabled;
}

CTable* CCustomizeOption::Values() const {
  CTable* values = nullptr;
  return m_pOptionDef->TryToGetTable(kValues, values) ? values : nullptr;
}

// The value's id is the name of its item in the values table. 0 stands for no value: another
// option type, a negative index or one past the end.
u32 CCustomizeOption::GetValueByIndex(int index) const {
  const CTable* values = GetType() == OPTION_VALUE ? Values() : nullptr;
  const CTableItem* item = values != nullptr && index >= 0 ? values->GetItemByIndex(index) : nullptr;
  return item != nullptr ? item->GetName() : 0;
}

int CCustomizeOption::GetValueTableCopy(u32 valueId, CTable& out) const {
  const CTable* values = GetType() == OPTION_VALUE ? Values() : nullptr;
  CTable* entry = nullptr;
  if (values == nullptr || !values->TryToGetTable(valueId, entry)) {
    return 0;
  }
  // out is emptied only once the entry is found, so a failed call leaves the caller's table as it
  // was.
  out.DeleteAllItems();
  out.CopyTable(*entry);
  return 1;
}

int CCustomizeOption::GetBlueprintValue(unsigned long& value) {
  if (GetType() != OPTION_VALUE || m_pBlueprint == nullptr) {
    return 0;
  }
  u32 stored = 0;
  if (!m_pBlueprint->TryToGetSysID(GetName(), stored)) {
    // With nothing stored, the first value of the definition becomes the choice and is written
    // back. An id of 0 is not stored, but the call still returns 1 with value set to 0.
    stored = GetValueByIndex(0);
    if (stored != 0) {
      m_pBlueprint->AddSysID(GetName(), stored);
    }
  }
  value = stored;
  return 1;
}

int CCustomizeOption::SetBlueprintValue(unsigned long value) {
  if (GetType() != OPTION_VALUE || !IsEnabled() || m_pBlueprint == nullptr) {
    return 0;
  }
  const u32 id = static_cast<u32>(value);
  u32 stored = 0;
  // Choosing the stored value again succeeds at once, without validation, select function or mods.
  if (m_pBlueprint->TryToGetSysID(GetName(), stored) && stored == id) {
    return 1;
  }
  m_pBlueprint->AddSysID(GetName(), id);
  CTable* entry = nullptr;
  ScriptFunction onSelect = nullptr;
  CTable* selectParams = nullptr;
  CTable* mods = nullptr;
  const CTable* values = Values();
  // The id is not required to be in the values table: an unlisted one is stored too, but has no
  // select function or mods to run.
  if (values != nullptr && values->TryToGetTable(id, entry)) {
    u32 function = 0;
    if (entry->TryToGetSysID(kOnSelect, function)) {
      onSelect = Function(function);
    }
    entry->TryToGetTable(kSelectParams, selectParams);
    entry->TryToGetTable(kOptionMods, mods);
  }
  // The order matters: the new id is already in the blueprint when validation runs, and the select
  // function and the mods then act on the validated result.
  CCustomizeManager::Get()->ValidateOptionValues();
  if (onSelect != nullptr) {
    onSelect(nullptr, selectParams);
  }
  if (mods != nullptr) {
    CCustomizeManager::ProcessOptionModsArray(mods, m_pBlueprint);
  }
  return 1;
}

int CCustomizeOption::GetBlueprintValue(Color4& color) {
  if (GetType() != OPTION_COLOR || m_pBlueprint == nullptr) {
    return 0;
  }
  // Opaque white, in channels of 0 to 255, is the starting colour and is stored when the blueprint
  // has none.
  CVec4f vector(255.0f, 255.0f, 255.0f, 255.0f);
  if (!GetColorVector(m_pBlueprint, GetName(), vector)) {
    m_pBlueprint->AddVec4f(GetName(), vector);
  }
  color = ToColor4(vector);
  return 1;
}

int CCustomizeOption::SetBlueprintValue(const Color4& color) {
  if (GetType() != OPTION_COLOR || !IsEnabled() || m_pBlueprint == nullptr) {
    return 0;
  }
  m_pBlueprint->AddVec4f(GetName(), ColorVector(color));
  CCustomizeManager::Get()->ValidateOptionValues();
  return 1;
}

int CCustomizeOption::GetBlueprintValue(float& value) {
  if (GetType() != OPTION_NUMERIC || m_pBlueprint == nullptr) {
    return 0;
  }
  const float minimum = GetRangeMinimum();
  const float maximum = GetRangeMaximum();
  // Starting one below the minimum makes a missing value look out of range. With a range of 0 to
  // 10 it starts at -1, is clamped to 0, and is stored because 0 differs from -1; a stored 12 is
  // corrected to 10 the same way.
  float stored = minimum - 1.0f;
  m_pBlueprint->TryToGetFloat(GetName(), stored);
  const float clamped = stored < minimum ? minimum : stored > maximum ? maximum : stored;
  if (clamped != stored) {
    m_pBlueprint->AddFloat(GetName(), clamped);
  }
  value = clamped;
  return 1;
}

int CCustomizeOption::SetBlueprintValue(float value) {
  if (GetType() != OPTION_NUMERIC || m_pBlueprint == nullptr) {
    return 0;
  }
  const float minimum = GetRangeMinimum();
  const float maximum = GetRangeMaximum();
  m_pBlueprint->AddFloat(GetName(), value < minimum ? minimum : value > maximum ? maximum : value);
  return 1;
}

// The setter's clamp stops the value at the end of the range instead of wrapping: at 10 in a range
// of 0 to 10, a step of 1 asks for 11, stores 10 and still returns 1.
int CCustomizeOption::IncBlueprintValue() {
  float value = 0.0f;
  return GetBlueprintValue(value) != 0 ? SetBlueprintValue(value + GetStepAmount()) : 0;
}

int CCustomizeOption::DecBlueprintValue() {
  float value = 0.0f;
  return GetBlueprintValue(value) != 0 ? SetBlueprintValue(value - GetStepAmount()) : 0;
}

float CCustomizeOption::GetRangeMinimum() const {
  // A numeric definition must have a range table, with the minimum as item 0 and the maximum as
  // item 1.
  return GetType() == OPTION_NUMERIC ? m_pOptionDef->GetTable(kRange, true)->GetFloatByIndex(0, true) : 0.0f;
}

float CCustomizeOption::GetRangeMaximum() const {
  return GetType() == OPTION_NUMERIC ? m_pOptionDef->GetTable(kRange, true)->GetFloatByIndex(1, true) : 0.0f;
}

float CCustomizeOption::GetStepAmount() const {
  float step = 0.0f;
  if (GetType() == OPTION_NUMERIC) {
    m_pOptionDef->TryToGetFloat(kStep, step);
  }
  return step;
}

// Returns 0 when no default can be read or when the setter refuses it, for example because a
// choice or colour option is disabled.
int CCustomizeOption::RestoreDefaultValue() {
  switch (GetType()) {
    case OPTION_VALUE: {
      u32 value = 0;
      auto read = [](CTable* table, u32& out) { return table->TryToGetSysID(kDefault, out); };
      // The cast selects the setter overload that takes an id.
      return ConditionalDefault(m_pOptionDef, value, read) ? SetBlueprintValue(static_cast<unsigned long>(value)) : 0;
    }
    case OPTION_NUMERIC: {
      float value = 0.0f;
      auto read = [](CTable* table, float& out) { return table->TryToGetFloat(kDefault, out); };
      return ConditionalDefault(m_pOptionDef, value, read) ? SetBlueprintValue(value) : 0;
    }
    case OPTION_COLOR: {
      CVec4f value;
      auto read = [](CTable* table, CVec4f& out) {
        u32 name = 0;
        if (GetColorVector(table, kDefault, out)) {
          return true;
        }
        // A default that is a name but gave no colour is logged; a default missing altogether
        // fails without a message.
        if (table->TryToGetSysID(kDefault, name)) {
          SysMessage("CCustomizeOption::RestoreDefaultValue - No color name %s found!\n", GetStringFromSysID(name));
        }
        return false;
      };
      return ConditionalDefault(m_pOptionDef, value, read) ? SetBlueprintValue(ToColor4(value)) : 0;
    }
    default:
      return 0;
  }
}
