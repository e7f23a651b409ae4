// The registry of shell object classes: tables of {class name, allocator} rows, searched
// from the table added last.
#pragma once

#include "Console/Types.h"

class CShObject;

typedef CShObject* (*ShObjAllocator)(const char* pName);

struct CShObjClassEntry {
  const char* m_pClassName;
  ShObjAllocator m_pClassAlloc;
  u32 m_iClassID;  // filled in when the table is added
};

// A table of entries ending with a row whose name or allocator is null.
struct CShObjClassTable {
  CShObjClassTable* m_pLink;
  CShObjClassEntry* m_pClassList;
};

class CShClassList {
 public:
  void Init();
  void Exit();
  // 0 when the list is not initialised or the table is null.
  int AddClassTable(CShObjClassTable* pTable);
  ShObjAllocator FindClassAllocator(u32 classId) const;

  bool m_bInitialized = false;
  CShObjClassTable* m_pClassTable = nullptr;
};

// The shell's own classes.
extern CShObjClassTable g_cShBaseClassTable;
