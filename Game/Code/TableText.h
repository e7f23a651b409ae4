// Texts and formats taken from string tables: a format is data, so it is used only when its
// conversions are the ones the caller gives.
#pragma once

#include <cstddef>
#include <cstdio>

#include "Console/Types.h"
#include "System/Core/SysAssert.h"
#include "System/String/FormatCheck.h"
#include "Table/Table.h"

// The table's string of the id; "" when it has none.
inline const char* gTableString(const CTable& strings, u32 id) {
  const char* text = strings.GetString(id, false);
  return text != nullptr ? text : "";
}

// The table's format of the id applied to args, whose conversions kinds names (as
// gFormatTakes reads them); a format that takes others is logged with caller and copied as it
// stands.
template <typename... Args>
void gFormatFromTable(char* out, size_t size, const char* caller, const CTable& strings, u32 id, const char* kinds,
                      Args... args) {
  const char* format = gTableString(strings, id);
  char fault[96];
  if (gFormatTakes(format, kinds, fault, sizeof fault)) {
    std::snprintf(out, size, format, args...);
  } else {
    SysMessage("%s - ERROR! string 0x%08X has %s.\n", caller, id, fault);
    std::snprintf(out, size, "%s", format);
  }
}
