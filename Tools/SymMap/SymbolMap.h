// Symbol map files from a program's ELF symbol table: the functions and data objects with
// their demangled names, sections and sizes, sorted by address, in the engine's map format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SMapSymbol {
  uint32_t address;  // in the program image
  uint32_t size;     // bytes, below 2^28
  uint32_t section;  // 0 code, 1 initialised data, 2 uninitialised data
  std::string name;
};

// The bytes of a file; false when it cannot be read.
bool ReadFileBytes(const char* path, std::vector<uint8_t>& bytes);

// The sized function and object symbols of a 64-bit little-endian ELF image; false with a
// reason for an image that is not one or whose tables do not fit in it.
bool ReadElfSymbols(const std::vector<uint8_t>& image, std::vector<SMapSymbol>& symbols, std::string& error);

// The map file: u32 count, count records {address, size | section << 28, name offset}, then
// the NUL-terminated names; little-endian, sorted by address, one symbol per address.
std::vector<uint8_t> WriteSymbolMap(std::vector<SMapSymbol> symbols);
