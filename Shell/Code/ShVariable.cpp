/*
 * Builds shell variables from tables and keeps them by name id. AddVariable makes a variable that
 * holds little more than its name, Init then reads its type, limits and script hooks, and SetValue
 * keeps later values within those limits and tells the write hook. The list owns what it holds:
 * variables are created in AddVariable and deleted on removal or with the list.
 */
#include "Shell/Code/ShVariable.h"

#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {
// A hook is stored in the table as a function id, looked up through CShManager. A missing key
// gives nullptr, which callers take to mean no hook.
ScriptFunction HookOf(const CTable& table, const char* pKey) {
  u32 function = 0;
  return table.TryToGetSysID(CStringToID(pKey), function) ? CShManager::GetFunction(function, false) : nullptr;
}
}  // namespace

CShVariable::CShVariable()
    : m_iName(0),
      m_bInitialized(0),
      m_eType(0),
      m_iDefault(0),
      m_iMinValue(0),
      m_iMaxValue(0),
      m_iIncValue(1),
      m_iDecValue(-1),
      m_iCurValue(0),
      m_bWrapAtLimit(0),
      m_pFuncInit(nullptr),
      m_pFuncRead(nullptr),
      m_pFuncWrite(nullptr) {}

CShVariable::~CShVariable() = default;

u32 CShVariable::GetType() const {
  static const u32 s_iType = SYSID("CShVariable");
  return s_iType;
}

int CShVariable::Init(CTable& table) {
  if (!table.TryToGetSysID(SYSID("Type"), m_eType)) {
    return 0;
  }
  if (m_eType == SYSID("VAR_INT") || m_eType == SYSID("VAR_FLAG")) {
    m_iDefault = table.GetInteger(SYSID("Default"), false);
    m_iMinValue = table.GetInteger(SYSID("Minimum"), false);
    m_iMaxValue = table.GetInteger(SYSID("Maximum"), false);
    table.TryToGetInteger(SYSID("Increment"), m_iIncValue);
    table.TryToGetInteger(SYSID("Decrement"), m_iDecValue);
    bool bWrap = false;
    table.TryToGetBoolean(SYSID("WrapAround"), bWrap);
    m_bWrapAtLimit = bWrap ? 1 : 0;
    m_iCurValue = m_iDefault;
  }
  // The hooks are read for every type. The init hook runs last, so it sees the limits, the current
  // value and m_bInitialized already set.
  m_pFuncInit = HookOf(table, "InitFunc");
  m_pFuncRead = HookOf(table, "ReadFunc");
  m_pFuncWrite = HookOf(table, "WriteFunc");
  m_bInitialized = 1;
  return m_pFuncInit != nullptr ? m_pFuncInit(this, nullptr) : 1;
}

int CShVariable::SetValue(int value) {
  int result = 0;
  m_iCurValue = value;
  if (m_iCurValue > m_iMaxValue) {
    // Wrapping goes to the opposite limit and drops the excess: with limits 0 to 3, a value of 5
    // becomes 0 with wrap-around and 3 without.
    m_iCurValue = m_bWrapAtLimit ? m_iMinValue : m_iMaxValue;
    result = 1;
  } else if (m_iCurValue < m_iMinValue) {
    m_iCurValue = m_bWrapAtLimit ? m_iMaxValue : m_iMinValue;
    result = 1;
  }
  // The hook runs after limiting, so it finds the final value in m_iCurValue.
  if (m_pFuncWrite != nullptr) {
    m_pFuncWrite(this, nullptr);
  }
  return result;
}

CShVariableList::CShVariableList() { InitHashTable(128, nullptr); }

CShVariableList::~CShVariableList() { DeleteAllVariables(); }

CShVariable* CShVariableList::GetVariable(u32 name) { return static_cast<CShVariable*>(GetItem(name)); }

CShVariable* CShVariableList::AddVariable(u32 name) {
  SysAssert(GetItem(name) == nullptr, "Adding same ID twice to CShVariableList!\n");
  CShVariable* pVariable = new CShVariable;
  pVariable->m_iName = name;
  AddItem(name, pVariable);
  return pVariable;
}

void CShVariableList::DeleteVariable(u32 name) { delete static_cast<CShVariable*>(RemoveItem(name)); }

void CShVariableList::DeleteAllVariables() {
  u32 key = 0;
  for (void* p = IterateFirst(&key); p != nullptr; p = IterateNext(&key)) {
    RemoveItem(key);
    delete static_cast<CShVariable*>(p);
  }
}
