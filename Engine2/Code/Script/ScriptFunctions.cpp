/*
 * Collects functions from static tables and calls them by the id of their name. Each
 * CScriptFuncTable links itself into a list while the program's static objects are built; creating
 * the registry walks that list and hashes every row. CallFunction then finds the function through
 * GetFunction and passes it the caller and the arguments.
 */
#include "Script/ScriptFunctions.h"

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {
// Constant initialisation sets this to null before static constructors run, so tables in other
// source files may link themselves in any order.
CScriptFuncTable* s_pFunctionTableList = nullptr;
const int kNumBuckets = 128;
}  // namespace

CScriptFunctions* CScriptFunctions::g_pScriptFunctions = nullptr;

CScriptFuncTable::CScriptFuncTable() : m_pLink(nullptr), m_pFuncArray(nullptr) {
  SysError("Incorrect use of the CScriptFuncTable constructor.\n");
}

// The old head is read into m_pLink before the body replaces it, so the newest table comes first.
CScriptFuncTable::CScriptFuncTable(CScriptFuncEntry* pArray) : m_pLink(s_pFunctionTableList), m_pFuncArray(pArray) {
  s_pFunctionTableList = this;
}

// Only the first call creates the registry. A table built after that is not picked up by itself
// and needs AddFunctionTable.
bool CScriptFunctions::Instantiate() {
  if (g_pScriptFunctions == nullptr) {
    g_pScriptFunctions = new CScriptFunctions;
  }
  return true;
}

CScriptFunctions::CScriptFunctions() {
  InitHashTable(kNumBuckets, nullptr);
  for (CScriptFuncTable* table = s_pFunctionTableList; table != nullptr; table = table->m_pLink) {
    if (!AddFunctionTable(table)) {
      SysError("CScriptFunctions::constructor - Bad function list!\n");
    }
  }
}

CScriptFunctions::~CScriptFunctions() {}

bool CScriptFunctions::AddFunctionTable(CScriptFuncTable* pTable) {
  if (pTable == nullptr) {
    SysMessage("CScriptFunctions::AddFunctionTable - Null pointer!\n");
    return false;
  }
  // A null name or a null function ends the table, and a null array counts as an empty one.
  for (CScriptFuncEntry* entry = pTable->m_pFuncArray;
       entry != nullptr && entry->m_pFunctionName != nullptr && entry->m_pFunctionCall != nullptr; ++entry) {
    const u32 id = ConstCStringToID(entry->m_pFunctionName);
    SysAssert(GetItemRef(id) == nullptr, "Adding same ID twice to CScriptFunctions! %s\n", GetStringFromSysID(id));
    AddItem(id, reinterpret_cast<void*>(entry->m_pFunctionCall));
  }
  return true;
}

ScriptFunction CScriptFunctions::GetFunction(u32 id, bool bDoNotWarnIfMissing) {
  void* data = GetItem(id);
  if (data == nullptr && id != 0 && !bDoNotWarnIfMissing) {
    SysMessage("\nUnable to locate script function \"%s\"!\n", GetStringFromSysID(id));
  }
  return reinterpret_cast<ScriptFunction>(data);
}

int CScriptFunctions::CallFunction(u32 id, CNamedClass* pObject, CTable* pArgs, bool bCopyArgs, bool bSilent) {
  ScriptFunction function = GetFunction(id, bSilent);
  if (function == nullptr) {
    if (!bSilent) {
      SysError("Could not call CScriptFunction \"%s\"!\n", GetStringFromSysID(id));
    }
    // A missing function gives 0, which the caller cannot tell from a function that returned 0.
    return 0;
  }
  if (pArgs != nullptr && bCopyArgs) {
    CTable copy;
    copy.CopyTable(*pArgs);
    // The copy dies on return, so the function must not keep the pointer.
    return function(pObject, &copy);
  }
  return function(pObject, pArgs);
}
