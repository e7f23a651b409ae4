// Placeholder for the table data model, which replaces it: only what the named
// classes and start-up need.
#pragma once

#include "Console/Types.h"

class CTable {
 public:
  CTable();
  virtual ~CTable();

  void SetName(u32 name);
  u32 GetName() const;

  // Creates the table item pools (nothing yet).
  static void CreateMemoryPools();

 private:
  u32 m_iName;
};
