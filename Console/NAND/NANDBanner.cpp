/*
 * Prepares a save banner in memory, leaving both pictures zero for the caller to fill.
 */
#include <cstring>

#include "Console/NAND/NAND.h"

namespace {
void CopyText(u16* dest, const u16* text) {
  for (int i = 0; text != nullptr && i < NAND_BANNER_COMMENT_LENGTH && text[i] != 0; ++i) {
    dest[i] = text[i];
  }
}
}  // namespace

void NANDInitBanner(NANDBanner* banner, u32 flag, const u16* title, const u16* comment) {
  // Must come first: the text copy adds no terminator and relies on these zeroes.
  std::memset(banner, 0, sizeof(NANDBanner));
  banner->signature = NAND_BANNER_SIGNATURE;
  banner->flag = flag;
  banner->iconSpeed = 0xFFFF;
  CopyText(banner->comment[0], title);
  CopyText(banner->comment[1], comment);
}
