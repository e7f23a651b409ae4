/*
 * Reverses the bytes of each item in place on a big-endian machine, and leaves the data alone
 * elsewhere.
 */
#include "System/File/ItemSwap.h"

#include "System/Core/SysAssert.h"

void SwapItemsFromLittleEndian(void* data, u32 size, u32 count) {
  if (size != 1 && size != 2 && size != 4) {
    SysMessage("Skipping swap of unhandled size %d\n", static_cast<int>(size));
    return;
  }
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  u8* bytes = static_cast<u8*>(data);
  for (u32 i = 0; i < count; ++i, bytes += size) {
    // Swaps mirrored pairs up to the middle: 11 22 33 44 becomes 44 33 22 11.
    for (u32 j = 0; j < size / 2; ++j) {
      const u8 t = bytes[j];
      bytes[j] = bytes[size - 1 - j];
      bytes[size - 1 - j] = t;
    }
  }
#else
  (void)data;
  (void)count;
#endif
}
