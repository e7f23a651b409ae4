// The fixed-size texts of the game peer (nicknames, game names, passwords).
#pragma once

#include "Console/Types.h"

// Copies at most size - 1 characters and always terminates; null empties the text.
inline void NetCopyText(char* pDest, const char* pSource, u32 size) {
  u32 i = 0;
  for (; pSource != nullptr && i + 1 < size && pSource[i] != '\0'; ++i) {
    pDest[i] = pSource[i];
  }
  pDest[i] = '\0';
}
