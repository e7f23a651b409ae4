// Script functions: code called by name id from data. Each source file lists its
// functions in a static array of {name, function} rows ending with a null row and
// announces it with a static CScriptFuncTable; the registry maps every name's
// SysID to its function when it is created.
#pragma once

#include "Console/Types.h"
#include "System/Core/CoreHashTable.h"

class CNamedClass;
class CTable;

typedef int (*ScriptFunction)(CNamedClass* pCaller, CTable* pParams);

struct CScriptFuncEntry {
  const char* m_pFunctionName;
  ScriptFunction m_pFunctionCall;
};

class CScriptFuncTable {
 public:
  CScriptFuncTable();
  explicit CScriptFuncTable(CScriptFuncEntry* pArray);

  CScriptFuncTable* m_pLink;
  CScriptFuncEntry* m_pFuncArray;
};

class CScriptFunctions : public CCoreHashTable {
 public:
  static bool Instantiate();

  CScriptFunctions();
  ~CScriptFunctions() override;

  bool AddFunctionTable(CScriptFuncTable* pTable);
  ScriptFunction GetFunction(u32 id, bool bDoNotWarnIfMissing);
  // Calls the function with the caller and the table (or a copy of it, which the
  // function may change freely); a missing function stops the program unless silent.
  int CallFunction(u32 id, CNamedClass* pObject, CTable* pArgs, bool bCopyArgs, bool bSilent);

  static CScriptFunctions* g_pScriptFunctions;
};
