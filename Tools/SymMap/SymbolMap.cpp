/*
 * Turns the symbol table of an ELF image into a compact address map. ReadElfSymbols checks that
 * each table lies inside the image before reading it, then appends the functions and data objects
 * that the map can hold to the caller's list. WriteSymbolMap sorts that list, keeps one symbol per
 * address and packs records and names into one buffer. A bad table ends the read with a reason,
 * while an unsuitable symbol is just passed over.
 */
#include "Tools/SymMap/SymbolMap.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {
const uint32_t kShtSymtab = 2;
const uint32_t kShtNobits = 8;
const uint64_t kShfExecInstr = 4;
const uint8_t kSttObject = 1;
const uint8_t kSttFunc = 2;
const uint16_t kShnLoReserve = 0xFF00;
const size_t kSectionHeaderSize = 64;
const size_t kSymbolSize = 24;
// 28 bits, since the section number takes the top four bits of the same word.
const uint32_t kMaxSymbolSize = (1u << 28) - 1;

class CReader {
 public:
  explicit CReader(const std::vector<uint8_t>& image) : m_image(image) {}
  bool Fits(uint64_t offset, uint64_t length) const {
    // Subtracting after the first test keeps a huge offset plus length from wrapping round and
    // passing.
    return offset <= m_image.size() && length <= m_image.size() - offset;
  }
  // Does no bounds check, so callers need Fits first; the bytes 34 12 give 0x1234.
  uint64_t Le(uint64_t offset, int bytes) const {
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
      value = value << 8 | m_image[offset + i];
    }
    return value;
  }

 private:
  // A reference, so the image must outlive the reader.
  const std::vector<uint8_t>& m_image;
};

struct SSection {
  uint32_t type;
  uint64_t flags;
  uint64_t offset;
  uint64_t size;
  uint32_t link;
};

// A name that does not demangle comes back unchanged.
std::string Demangled(const char* name) {
  int status = 0;
  char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  if (status != 0 || plain == nullptr) {
    return name;
  }
  std::string result(plain);
  // The demangler allocates its result with malloc, hence free.
  std::free(plain);
  return result;
}

void PutLe32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
}
}  // namespace

bool ReadFileBytes(const char* path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    return false;
  }
  bytes.resize(static_cast<size_t>(in.tellg()));
  in.seekg(0);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())));
}

bool ReadElfSymbols(const std::vector<uint8_t>& image, std::vector<SMapSymbol>& symbols, std::string& error) {
  CReader in(image);
  if (!in.Fits(0, 64) || image[0] != 0x7F || image[1] != 'E' || image[2] != 'L' || image[3] != 'F') {
    error = "not an ELF file";
    return false;
  }
  if (image[4] != 2 || image[5] != 1) {
    error = "not a 64-bit little-endian ELF file";
    return false;
  }
  const uint64_t shoff = in.Le(0x28, 8);
  const uint64_t shentsize = in.Le(0x3A, 2);
  const uint64_t shnum = in.Le(0x3C, 2);
  // Entries may be longer than 64 bytes, so the walk steps by shentsize; both factors are 16-bit,
  // so their product cannot overflow.
  if (shentsize < kSectionHeaderSize || !in.Fits(shoff, shentsize * shnum)) {
    error = "section headers out of the file";
    return false;
  }
  std::vector<SSection> sections(shnum);
  for (uint64_t i = 0; i < shnum; ++i) {
    const uint64_t at = shoff + i * shentsize;
    sections[i] = {static_cast<uint32_t>(in.Le(at + 4, 4)), in.Le(at + 8, 8), in.Le(at + 24, 8), in.Le(at + 32, 8),
                   static_cast<uint32_t>(in.Le(at + 40, 4))};
  }
  const auto symtab = std::find_if(sections.begin(), sections.end(), [](const SSection& s) { return s.type == kShtSymtab; });
  if (symtab == sections.end()) {
    error = "no symbol table (stripped program)";
    return false;
  }
  if (symtab->link >= shnum || !in.Fits(symtab->offset, symtab->size)) {
    error = "symbol table out of the file";
    return false;
  }
  const SSection& strtab = sections[symtab->link];
  // The closing zero byte guarantees that a name starting inside the table also ends inside it.
  if (!in.Fits(strtab.offset, strtab.size) || strtab.size == 0 || image[strtab.offset + strtab.size - 1] != 0) {
    error = "string table out of the file";
    return false;
  }
  const char* strings = reinterpret_cast<const char*>(image.data() + strtab.offset);
  // The bound leaves out a partial entry at the end.
  for (uint64_t at = symtab->offset; at + kSymbolSize <= symtab->offset + symtab->size; at += kSymbolSize) {
    const uint64_t nameOffset = in.Le(at, 4);
    // The low four bits hold the type, the high four the binding.
    const uint8_t type = image[at + 4] & 0xF;
    const uint64_t shndx = in.Le(at + 6, 2);
    const uint64_t value = in.Le(at + 8, 8);
    const uint64_t size = in.Le(at + 16, 8);
    // Section 0 means undefined, and indices from 0xFF00 up are reserved values, not places in the
    // section list.
    if ((type != kSttFunc && type != kSttObject) || size == 0 || shndx == 0 || shndx >= kShnLoReserve ||
        shndx >= shnum || nameOffset >= strtab.size || value > UINT32_MAX || size > kMaxSymbolSize) {
      continue;
    }
    const SSection& home = sections[shndx];
    const uint32_t section = (home.flags & kShfExecInstr) != 0 ? 0 : (home.type == kShtNobits ? 2 : 1);
    symbols.push_back({static_cast<uint32_t>(value), static_cast<uint32_t>(size), section, Demangled(strings + nameOffset)});
  }
  return true;
}

std::vector<uint8_t> WriteSymbolMap(std::vector<SMapSymbol> symbols) {
  // Ties go by name, so the alphabetically first name at an address survives the erase below,
  // whatever the input order.
  std::sort(symbols.begin(), symbols.end(), [](const SMapSymbol& a, const SMapSymbol& b) {
    return a.address != b.address ? a.address < b.address : a.name < b.name;
  });
  symbols.erase(std::unique(symbols.begin(), symbols.end(),
                            [](const SMapSymbol& a, const SMapSymbol& b) { return a.address == b.address; }),
                symbols.end());
  std::vector<uint8_t> out;
  std::string names;
  PutLe32(out, static_cast<uint32_t>(symbols.size()));
  for (const SMapSymbol& s : symbols) {
    PutLe32(out, s.address);
    // Size 0x120 in section 1 is stored as 0x10000120.
    PutLe32(out, (s.size & kMaxSymbolSize) | s.section << 28);
    // Offsets count from the start of the names, not of the file.
    PutLe32(out, static_cast<uint32_t>(names.size()));
    names += s.name;
    names += '\0';
  }
  out.insert(out.end(), names.begin(), names.end());
  return out;
}
