// Names as plain text: a network peer chooses his own name, and the shell's texts read
// control bytes in them as buttons, fonts and tabs.
#pragma once

#include <cstddef>

// Copies name into out (size bytes, always terminated, cut to fit) without the bytes
// 0x01-0x08 and 0x0B-0x1F; a name ends at its first 0x00.
void gCopyPlainName(const char* name, char* out, size_t size);

// A player's name as plain text, for a text that is built at once.
class CPlainName {
 public:
  // A player's name with its terminator.
  static constexpr size_t kSize = 24;

  explicit CPlainName(const char* name) { gCopyPlainName(name, m_Text, sizeof m_Text); }
  const char* c_str() const { return m_Text; }

 private:
  char m_Text[kSize];
};
