// RIFF chunks built byte by byte, for the writers and tests: the id, the little-endian size,
// the data and the pad byte after data of odd size; numbers little-endian.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "Console/Types.h"

inline std::string RiffLittleEndian(u32 v) {
  return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
}

inline std::string RiffChunk(const std::string& id, const std::string& data) {
  std::string bytes = id + RiffLittleEndian(static_cast<u32>(data.size())) + data;
  return data.size() % 2 != 0 ? bytes + '\0' : bytes;
}

// A "RIFF" or "LIST" chunk: the form type, then the chunks.
inline std::string RiffForm(const std::string& id, const std::string& form, const std::string& chunks) {
  return RiffChunk(id, form + chunks);
}

inline std::string RiffWords(const std::vector<u32>& words) {
  std::string bytes;
  for (u32 word : words) {
    bytes += RiffLittleEndian(word);
  }
  return bytes;
}

inline std::string RiffHalf(u16 v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; }

inline std::string RiffFloat(f32 f) {
  u32 bits;
  std::memcpy(&bits, &f, sizeof(bits));
  return RiffLittleEndian(bits);
}

inline std::string RiffFloats(const std::vector<f32>& values) {
  std::string bytes;
  for (f32 f : values) {
    bytes += RiffFloat(f);
  }
  return bytes;
}
