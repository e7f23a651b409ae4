// symmap PROGRAM MAPFILE: writes the symbol map of a program's ELF symbol table.
#include <cstdio>
#include <fstream>

#include "Tools/SymMap/SymbolMap.h"

// Exits with 2 for wrong usage, 1 for a failed read or write and 0 on success.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: symmap PROGRAM MAPFILE\n");
    return 2;
  }
  std::vector<uint8_t> image;
  std::vector<SMapSymbol> symbols;
  // Preset because ReadFileBytes gives no reason of its own; ReadElfSymbols replaces it when it
  // rejects the image.
  std::string error = "cannot read it";
  if (!ReadFileBytes(argv[1], image) || !ReadElfSymbols(image, symbols, error)) {
    std::fprintf(stderr, "symmap: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  // Takes the symbols by value, so sorting leaves this list as it was.
  const std::vector<uint8_t> map = WriteSymbolMap(symbols);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(map.data()), static_cast<std::streamsize>(map.size()));
  if (!out.good()) {
    std::fprintf(stderr, "symmap: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("symmap: %zu symbols to %s\n", symbols.size(), argv[2]);
  return 0;
}
