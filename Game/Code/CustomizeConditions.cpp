/*
 * Evaluates the condition tables of customize options and uses them to keep a blueprint
 * consistent. EvaluateOptionConditions works out one condition, calling itself for nested ones,
 * and EvaluateHook lets a rule be either such a table or a hook call. The value checks build on
 * both, and ValidateOptionValues runs them over the option definitions, pass after pass, until no
 * value needs repair. Conditions on options read m_pBlueprintTable directly, so the manager needs
 * its tables set first. ProcessOptionModsArray stands apart and copies listed values into the
 * blueprint it is given.
 */
#include "Game/Code/CustomizeKeys.h"
#include "Game/Code/CustomizeManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

using namespace Customize;

namespace {
const u32 kFunc = SYSID("Func");
const u32 kFuncParams = SYSID("FuncParams");
const u32 kBoolean = SYSID("Boolean");
const u32 kOperation = SYSID("Operation");
const u32 kConditions = SYSID("Conditions");
const u32 kAnd = SYSID("AND");
const u32 kOr = SYSID("OR");
const u32 kTrue = SYSID("true");
const u32 kEval = SYSID("Eval");
const u32 kEqual = SYSID("Equal");
const u32 kNotEqual = SYSID("Not_Equal");
const u32 kGreaterThan = SYSID("Greater_Than");
const u32 kLessThan = SYSID("Less_Than");
const u32 kNot = SYSID("Not");
// Two options whose values rule each other out could be repaired in turn without end; this bounds
// the passes.
const int kMaxValidationPasses = 1000;

// A condition data error: the condition, then the stop.
[[noreturn]] void InvalidCondition(CTable* condition, const char* message) {
  SysMessage("The following condition is invalid:\n");
  condition->PrintItemData(nullptr, 0);
  SysError("%s", message);
}

// Whatever is not kEqual is treated as Not_Equal, so callers check eval before they call this.
bool Compare(u32 eval, bool equal) {
  return eval == kEqual ? equal : !equal;
}
}  // namespace

// The first key found decides the kind of condition, in the order Func, Boolean, Operation,
// Option; the others are then ignored. A table with none of them gives false, which Not can still
// turn into true. A null condition is false outright, as there is no Not to read.
bool CCustomizeManager::EvaluateOptionConditions(CTable* condition) {
  if (condition == nullptr) {
    return false;
  }
  bool result = false;
  u32 function = 0;
  u32 flag = 0;
  u32 operation = 0;
  u32 optionId = 0;
  if (condition->TryToGetSysID(kFunc, function)) {
    bool known = false;
    result = CallHook(condition, kFunc, kFuncParams, known) != 0;
  } else if (condition->TryToGetSysID(kBoolean, flag)) {
    CTable::s_pGlobalTable->TryToGetBoolean(flag, result);
  } else if (condition->TryToGetSysID(kOperation, operation)) {
    CTable* list = nullptr;
    condition->TryToGetTable(kConditions, list);
    if (operation == kTrue) {
      result = true;
    } else if (operation == kAnd || operation == kOr) {
      // AND starts as true and OR as false, so an empty or missing list yields those values.
      result = operation == kAnd;
      if (IsList(list)) {
        for (CTableItem* item = list->GetItemByIndex(0); item != nullptr; item = item->GetNextItem()) {
          CTable* sub = item->GetType() == CTable::ms_iTypeID ? static_cast<CTable*>(item) : nullptr;
          const bool holds = EvaluateOptionConditions(sub);
          // Stops at the first item that settles the matter: a true one for OR, a false one for
          // AND. For AND over true, false, true the second item ends the loop with false. An item
          // that is not a table is passed on as null and counts as false.
          if (holds == (operation == kOr)) {
            result = holds;
            break;
          }
        }
      }
    }
  } else if (condition->TryToGetSysID(kOption, optionId)) {
    CCustomizeOption option;
    if (GetOption(optionId, option) == 0) {
      SysError("EvaluateOptionCondition - optionID(%s) is not a valid option\n", GetStringFromSysID(optionId));
    }
    // A condition without Eval tests for equality.
    u32 eval = kEqual;
    condition->TryToGetSysID(kEval, eval);
    switch (option.GetType()) {
      case OPTION_VALUE: {
        u32 wanted = 0;
        if (!condition->TryToGetSysID(kValue, wanted)) {
          InvalidCondition(condition, "'Value' must be an ID\n");
        }
        if (eval != kEqual && eval != kNotEqual) {
          InvalidCondition(condition, "'Eval' must be either 'Equal' or 'Not_Equal'\n");
        }
        u32 stored = 0;
        m_pBlueprintTable->TryToGetSysID(optionId, stored);
        // An option missing from the blueprint compares as 0. A wanted ID of 0 gives false for
        // Not_Equal as well as for Equal.
        result = wanted != 0 && Compare(eval, stored == wanted);
        break;
      }
      case OPTION_COLOR: {
        // A condition without a Value compares with opaque white; a Value that is present but is
        // no color stops with an error.
        CVec4f wanted(255.0f, 255.0f, 255.0f, 255.0f);
        if (condition->GetItemByName(kValue) != nullptr && !GetColorVector(condition, kValue, wanted)) {
          InvalidCondition(condition, "'Value' must reference a color\n");
        }
        if (eval != kEqual && eval != kNotEqual) {
          InvalidCondition(condition, "'Eval' must be either 'Equal' or 'Not_Equal'\n");
        }
        Color4 stored;
        option.GetBlueprintValue(stored);
        // Both colors are compared in packed form, so float values that pack to the same m_uRGBA
        // count as equal.
        result = Compare(eval, stored.m_uRGBA == ToColor4(wanted).m_uRGBA);
        break;
      }
      case OPTION_NUMERIC: {
        float wanted = 0.0f;
        if (!condition->TryToGetFloat(kValue, wanted)) {
          InvalidCondition(condition, "'Value' must reference a number\n");
        }
        // An option not set in the blueprint compares as 0. Equality is exact and the other two
        // tests are strict: with 5 stored and 5 wanted, Greater_Than and Less_Than are both false.
        float stored = 0.0f;
        m_pBlueprintTable->TryToGetFloat(optionId, stored);
        if (eval == kEqual || eval == kNotEqual) {
          result = Compare(eval, stored == wanted);
        } else if (eval == kGreaterThan || eval == kLessThan) {
          result = eval == kGreaterThan ? stored > wanted : stored < wanted;
        } else {
          InvalidCondition(condition, "'Eval' must be either 'Equal', 'Not_Equal', 'Greater_Than', or 'Less_Than'\n");
        }
        break;
      }
      default:
        break;
    }
  }
  // Not is applied last, to the result of whichever kind was evaluated above.
  bool invert = false;
  condition->TryToGetBoolean(kNot, invert);
  return invert ? !result : result;
}

// A result of false can mean that the rule failed or that there is no rule, so callers have to
// look at known before they rely on it.
bool CCustomizeManager::EvaluateHook(CTable* table, u32 key, u32 paramsKey, bool& known) {
  CTable* condition = nullptr;
  if (table->TryToGetTable(key, condition)) {
    known = true;
    return EvaluateOptionConditions(condition);
  }
  return CallHook(table, key, paramsKey, known) != 0;
}

bool CCustomizeManager::IsOptionValueValid(u32 optionId, u32 valueId) {
  CCustomizeOption option;
  CTable* values = nullptr;
  CTable* entry = nullptr;
  if (valueId == 0 || GetOption(optionId, option) == 0 || option.GetType() != OPTION_VALUE ||
      !option.m_pOptionDef->TryToGetTable(kValues, values) || !values->TryToGetTable(valueId, entry)) {
    return false;
  }
  bool known = false;
  const bool available = EvaluateHook(entry, kAvailableWhen, kAvailableWhenParams, known);
  // A value listed without an availability rule is valid; with a rule, the rule decides.
  return !known || available;
}

bool CCustomizeManager::IsOptionValueHidden(u32 optionId, u32 valueId) {
  CCustomizeOption option;
  CTable* values = nullptr;
  CTable* entry = nullptr;
  if (GetOption(optionId, option) == 0) {
    return false;
  }
  // An unknown option is reported as not hidden, but an unknown value of a known option, or an
  // option of another type, is reported as hidden.
  if (valueId == 0 || option.GetType() != OPTION_VALUE || !option.m_pOptionDef->TryToGetTable(kValues, values) ||
      !values->TryToGetTable(valueId, entry)) {
    return true;
  }
  u32 rule = 0;
  // The ID kNotAvailable in place of a rule ties hiding to validity: the value is hidden exactly
  // when IsOptionValueValid rejects it.
  if (entry->TryToGetSysID(kHideWhen, rule) && rule == kNotAvailable) {
    return !IsOptionValueValid(optionId, valueId);
  }
  bool known = false;
  return EvaluateHook(entry, kHideWhen, kHideWhenParams, known);
}

void CCustomizeManager::ValidateOptionValues() {
  if (m_pOptionDefTable == nullptr || m_pBlueprintTable == nullptr) {
    return;
  }
  // A repair can upset an option already checked. If A depends on B, which comes later, pass 1
  // accepts A and repairs B, pass 2 repairs A, and pass 3 finds nothing to change and returns.
  for (int pass = 1;; ++pass) {
    bool changed = false;
    for (CTableItem* item = m_pOptionDefTable->GetItemByIndex(0); item != nullptr; item = item->GetNextItem()) {
      if (item->GetType() != CTable::ms_iTypeID) {
        continue;
      }
      CCustomizeOption option;
      option.m_pOptionDef = static_cast<CTable*>(item);
      option.m_pBlueprint = m_pBlueprintTable;
      CTable* definition = option.m_pOptionDef;
      const u32 name = option.GetName();
      bool known = false;
      bool hidden = EvaluateHook(definition, kHideWhen, kHideWhenParams, known);
      // The show rule is read only if there is no hide rule. The call stands left of the known
      // test because it sets known; with neither rule the option is shown.
      if (!known) {
        hidden = !EvaluateHook(definition, kShowWhen, kShowWhenParams, known) && known;
      }
      definition->AddBoolean(kHidden, hidden);
      bool enabled = EvaluateHook(definition, kEnableWhen, kEnableWhenParams, known);
      // Built the same way: the enable rule comes first, then the disable rule, and with neither
      // the option is enabled.
      if (!known) {
        enabled = !EvaluateHook(definition, kDisableWhen, kDisableWhenParams, known) || !known;
      }
      definition->AddBoolean(kEnabled, enabled);
      u32 disabledValue = 0;
      // This write is not counted as a change, since it is repeated in each pass and would keep
      // the loop running. For a value option the disabled value must itself be valid, or the
      // repair below replaces it, the next pass writes it back, and the loop ends at the pass
      // limit.
      if (!enabled && definition->TryToGetSysID(kDisabledValue, disabledValue)) {
        m_pBlueprintTable->AddSysID(name, disabledValue);
      }
      if (option.GetType() != OPTION_VALUE) {
        continue;
      }
      u32 current = 0;
      m_pBlueprintTable->TryToGetSysID(name, current);
      if (IsOptionValueValid(name, current)) {
        continue;
      }
      u32 repair = 0;
      // The first valid value in index order becomes the replacement; an ID of 0 marks the end of
      // the values.
      for (int index = 0; const u32 value = option.GetValueByIndex(index); ++index) {
        if (IsOptionValueValid(name, value)) {
          repair = value;
          break;
        }
      }
      if (repair != 0) {
        m_pBlueprintTable->AddSysID(name, repair);
        changed = true;
      } else {
        // Only a deletion changes the blueprint: an option left without any value is no loop.
        SysMessage("WARNING:  No option value is available for option %s\n", GetStringFromSysID(name));
        changed = changed || m_pBlueprintTable->GetItemByName(name) != nullptr;
        m_pBlueprintTable->Delete(name);
      }
    }
    if (!changed) {
      return;
    }
    if (pass >= kMaxValidationPasses) {
      m_pBlueprintTable->PrintItemData(nullptr, 0);
      SysError("ERROR VALIDATING CUSTOMIZE OPTIONS - Infinite Loop Detected - One or more options may conflict with "
               "each other\n");
    }
  }
}

void CCustomizeManager::ProcessOptionModsArray(CTable* mods, CTable* blueprint) {
  if (mods == nullptr || blueprint == nullptr || !IsList(mods)) {
    return;
  }
  for (CTableItem* item = mods->GetItemByIndex(0); item != nullptr; item = item->GetNextItem()) {
    if (item->GetType() != CTable::ms_iTypeID) {
      continue;
    }
    const CTable* mod = static_cast<const CTable*>(item);
    u32 option = 0;
    const CTableItem* value = mod->GetItemByName(kValue);
    if (!mod->TryToGetSysID(kOption, option) || value == nullptr) {
      continue;
    }
    // The value is stored with the type it has in the list, as a float, an ID or an integer;
    // values of other types are skipped without a message.
    const u32 type = value->GetType();
    if (type == CTableFloat::ms_iTypeID) {
      blueprint->AddFloat(option, static_cast<const CTableFloat*>(value)->m_fValue);
    } else if (type == CTableSysID::ms_iTypeID) {
      blueprint->AddSysID(option, static_cast<const CTableSysID*>(value)->m_iValue);
    } else if (type == CTableInteger::ms_iTypeID) {
      blueprint->AddInteger(option, static_cast<const CTableInteger*>(value)->m_iValue);
    }
  }
}
