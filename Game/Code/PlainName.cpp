#include "Game/Code/PlainName.h"

#include "Game/Code/AI/PokerPlayer.h"

static_assert(CPlainName::kSize == CPokerPlayer::kNameSize, "a plain name holds a whole player's name");

namespace {

// Tab and line feed are kept: the texts put them where their layout needs them.
bool IsControlByte(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n'; }

}  // namespace

void gCopyPlainName(const char* name, char* out, size_t size) {
  if (size == 0) {
    return;
  }
  size_t length = 0;
  for (const char* c = name; c != nullptr && *c != '\0' && length + 1 < size; ++c) {
    if (!IsControlByte(static_cast<unsigned char>(*c))) {
      out[length++] = *c;
    }
  }
  out[length] = '\0';
}
