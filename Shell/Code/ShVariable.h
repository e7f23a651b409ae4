// Shell variables: named integers with limits, wrap-around and script hooks, from a pool on
// "HeapShellPools".
#pragma once

#include "Console/Types.h"
#include "Script/ScriptFunctions.h"
#include "System/Core/CoreHashTable.h"
#include "System/Core/NamedClass.h"
#include "System/Memory/MemoryPool.h"

class CTable;

class CShVariable final : public CNamedClass {
  POOLABLE_CLASS(CShVariable)
  CShVariable();
  ~CShVariable();
  u32 GetType() const override;

  // 0 without a "Type"; else the init hook's answer, or 1.
  int Init(CTable& table);
  // 1 when the value had to be limited or wrapped; the write hook runs every time.
  int SetValue(int value);
  int Draw(f32, f32) { return 0; }

  u32 m_iName;
  u8 m_bInitialized;
  u32 m_eType;
  int m_iDefault;
  int m_iMinValue;
  int m_iMaxValue;
  int m_iIncValue;
  int m_iDecValue;
  int m_iCurValue;
  u8 m_bWrapAtLimit;
  ScriptFunction m_pFuncInit;
  ScriptFunction m_pFuncRead;
  ScriptFunction m_pFuncWrite;
};

// Variables by name id (128 buckets).
class CShVariableList : public CCoreHashTable {
 public:
  CShVariableList();
  ~CShVariableList() override;
  CShVariable* GetVariable(u32 name);
  // A name already there is fatal.
  CShVariable* AddVariable(u32 name);
  void DeleteVariable(u32 name);
  void DeleteAllVariables();
};
