// The developer option table. The shipped configuration never loads one (ms_pConfig stays
// null), so every option read through it takes the caller's default.
#pragma once

#include "Console/Types.h"
#include "Table/Table.h"

class CConfigFile {
 public:
  // The option's integer, or defaultValue when there is no table or no such integer.
  static int GetInteger(u32 id, int defaultValue) {
    int value = defaultValue;
    if (ms_pConfig != nullptr) {
      ms_pConfig->m_cOptions.TryToGetInteger(id, value);
    }
    return value;
  }

  CTable m_cOptions;

  inline static CConfigFile* ms_pConfig = nullptr;
};
