// The conditional items "OnlyIfTrue" and "OnlyIfFalse": a global boolean, or an expression
// [A, AND or OR, B] of global booleans where B may be an expression again. A condition that
// does not hold, or cannot be read, sets the caller's flag.
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
const u32 kAndID = SYSID("AND");
const u32 kOrID = SYSID("OR");

// Holds everything that differs between the two conditions, so one evaluator serves both. The two
// constants below are filled by position; a field that is added or moved must change in both.
struct SConditionKind {
  u32 m_iItemName;
  // An operand holds when its global boolean is true (OnlyIfTrue) or false (OnlyIfFalse).
  bool m_bForTrue;
  const char* m_pNotEvaluated;
  const char* m_pInvalidType;
  const char* m_pNotArray;
  const char* m_pBadFirst;
  const char* m_pBadSecondTable;
  const char* m_pBadSecond;
  const char* m_pBadOperator;
  // Used as the format string itself, with the operator's name as argument, so it must contain
  // exactly one %s. The other messages are printed through "%s".
  const char* m_pInvalidOperator;
};

const SConditionKind s_cOnlyIfTrue = {
    SYSID("OnlyIfTrue"),
    true,
    "CTable::EvaluateOnlyIfTrueExpression() - Table of values could not be evaluated\n",
    "CTable::EvaluateOnlyIfTrueExpression() - Item 'OnlyIfTrue' has invalid type (should be CTableSysID or CTable)\n",
    "CTable::EvaluateTrueTable() - 'pArray' is not a valid array!\n",
    "CTable::EvaluateTrueTable() - Bad first expression value!\n",
    "CTable::EvaluateTrueTable() - Bad second expression value table\n",
    "CTable::EvaluateTrueTable() - Bad second expression value\n",
    "CTable::EvaluateTrueTable() - Bad operator\n",
    "CTable::EvaluateTrueTable() - Invalid Operator: '%s'\n",
};

const SConditionKind s_cOnlyIfFalse = {
    SYSID("OnlyIfFalse"),
    false,
    "CTable::EvaluateOnlyIfFalseExpression() - Table of values could not be evaluated\n",
    "CTable::EvaluateOnlyIfFalseExpression() - 'OnlyIfFalse' entry has invalid type (should be CTableSysID or "
    "CTable)\n",
    "CTable::EvaluateTableForFalse() - 'pArray' is not a valid array\n",
    "CTable::EvaluateTableForFalse() - Bad first expression value\n",
    "CTable::EvaluateTableForFalse() - Bad second expression value table\n",
    "CTable::EvaluateTableForFalse() - Bad second expression value\n",
    "CTable::EvaluateTableForFalse() - Bad operator\n",
    "CTable::EvaluateTableForFalse() - Invalid Operator: '%s'\n",
};

// The tolerant read makes a missing global boolean false, so an unknown flag fails OnlyIfTrue but
// satisfies OnlyIfFalse. The global table must already exist.
bool OperandHolds(const SConditionKind& cKind, u32 iFlag) {
  return CTable::s_pGlobalTable->GetBoolean(iFlag, false) == cKind.m_bForTrue;
}

// The return value tells whether the array could be read; bResult is set when the expression fails
// and is otherwise left alone. For OnlyIfTrue, [A, AND, [B, OR, C]] with A and C true and B false
// holds: the inner array leaves its flag false, so both operands hold and bResult is untouched.
bool EvaluateArray(const SConditionKind& cKind, bool& bResult, const CTable* pArray) {
  if (pArray == nullptr || !pArray->IsArray()) {
    SysMessage("%s", cKind.m_pNotArray);
    return false;
  }
  const u32 iFirst = pArray->GetSysIDByIndex(0, false);
  // Zero stands for a missing element, so an empty table, which passes IsArray, is turned away
  // here.
  if (iFirst == 0) {
    SysMessage("%s", cKind.m_pBadFirst);
    return false;
  }
  const bool bFirstHolds = OperandHolds(cKind, iFirst);

  // Fetched as a plain item because it may be a SysID or a table; GetSysIDByIndex would stop the
  // program on a table.
  const CTableItem* pSecond = pArray->GetItemByIndex(2);
  bool bSecondHolds;
  if (pSecond != nullptr && pSecond->GetType() == CTableSysID::ms_iTypeID) {
    bSecondHolds = OperandHolds(cKind, static_cast<const CTableSysID*>(pSecond)->m_iValue);
  } else if (pSecond != nullptr && pSecond->GetType() == CTable::ms_iTypeID) {
    // The inner array needs a flag of its own. Its failure must not reach bResult directly, since
    // [A, OR, inner] still holds when A does, and bResult may already be true on entry.
    bool bNestedFails = false;
    if (!EvaluateArray(cKind, bNestedFails, static_cast<const CTable*>(pSecond))) {
      SysMessage("%s", cKind.m_pBadSecondTable);
      return false;
    }
    bSecondHolds = !bNestedFails;
  } else {
    SysMessage("%s", cKind.m_pBadSecond);
    return false;
  }

  // The operator is read last, so both operands are evaluated and a malformed second one is
  // reported even where the first would decide the result.
  const u32 iOperator = pArray->GetSysIDByIndex(1, false);
  if (iOperator == 0) {
    SysMessage("%s", cKind.m_pBadOperator);
    return false;
  }
  if (iOperator == kAndID) {
    if (!(bFirstHolds && bSecondHolds)) {
      bResult = true;
    }
  } else if (iOperator == kOrID) {
    if (!(bFirstHolds || bSecondHolds)) {
      bResult = true;
    }
  } else {
    SysMessage(cKind.m_pInvalidOperator, GetStringFromSysID(iOperator));
    return false;
  }
  return true;
}

// No item means no condition, and the flag stays as it was. A condition that cannot be read counts
// as one that does not hold.
void EvaluateCondition(const SConditionKind& cKind, const CTable& cTable, bool& bEvaluationResult) {
  const CTableItem* pItem = cTable.GetItemByName(cKind.m_iItemName);
  if (pItem == nullptr) {
    return;
  }
  if (pItem->GetType() == CTableSysID::ms_iTypeID) {
    if (!OperandHolds(cKind, static_cast<const CTableSysID*>(pItem)->m_iValue)) {
      bEvaluationResult = true;
    }
  } else if (pItem->GetType() == CTable::ms_iTypeID) {
    // The caller's flag can be passed straight in because EvaluateArray only ever sets it.
    if (!EvaluateArray(cKind, bEvaluationResult, static_cast<const CTable*>(pItem))) {
      SysMessage("%s", cKind.m_pNotEvaluated);
      bEvaluationResult = true;
    }
  } else {
    SysMessage("%s", cKind.m_pInvalidType);
    bEvaluationResult = true;
  }
}
}  // namespace

void CTable::EvaluateOnlyIfTrueExpression(bool& bEvaluationResult) const {
  EvaluateCondition(s_cOnlyIfTrue, *this, bEvaluationResult);
}

void CTable::EvaluateOnlyIfFalseExpression(bool& bEvaluationResult) const {
  EvaluateCondition(s_cOnlyIfFalse, *this, bEvaluationResult);
}

// For a malformed array this returns false without setting bResult, so the caller must check the
// return value too; EvaluateOnlyIfTrueExpression sets the flag itself in that case.
bool CTable::EvaluateTableForTrue(bool& bResult, const CTable* pArray) {
  return EvaluateArray(s_cOnlyIfTrue, bResult, pArray);
}

bool CTable::EvaluateTableForFalse(bool& bResult, const CTable* pArray) {
  return EvaluateArray(s_cOnlyIfFalse, bResult, pArray);
}
