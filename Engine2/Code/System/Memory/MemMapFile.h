// Symbol map files: the program's symbols by address, read from the disc on a development
// console, so that call stacks print as names.
#pragma once

#include "Console/Types.h"

// One symbol, relocated to the running program.
struct MEMSYMBOL_S {
  uintptr_t m_uSymbolAddr;
  u32 m_uSymbolSize;  // bytes
  u32 m_uSection;     // 0 code, 1 initialised data, 2 uninitialised data
  u32 m_uName;        // offset in the string block
};

// The map file's name: "<application>_wii_f.sym".
const char* MapFileName();
// Reads the map file from the disc and relocates it; false when it is missing, empty or
// malformed (names then stay unresolved).
bool LoadMapFile();
// Forgets a loaded map (tests).
void UnloadMapFile();
// Moves every symbol by its section's correction, measured at the three anchors.
void FixupMapFileSymbols();
// The name of the symbol holding the address, or "Unknown (0x...)" (a buffer valid until
// the next unknown address).
const char* SearchMapFileForSymbol(const void* address);

// The anchors, with plain names in the map: a function, an initialised and a zeroed word.
extern "C" bool IsMapFileLoaded();
extern "C" int g_iFixupDataSymbol;
extern "C" int g_iFixupSbssSymbol;
