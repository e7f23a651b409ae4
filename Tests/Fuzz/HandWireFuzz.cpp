// Arbitrary bytes as the wire form of a hand, read with and without a deck.
#include <cstddef>
#include <cstdint>

#include "Game/Code/AI/Deck.h"
#include "Game/Code/AI/Hand.h"
#include "NetTransport/CNetBuffer.h"

// Parses each input twice, first without a deck and then with one; a hand that reads must have
// non-null entries in both card arrays up to its count, or the run traps.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CDeck s_cDeck(nullptr, 52, 1);
  for (int withDeck = 0; withDeck < 2; ++withDeck) {
    CNetBuffer buffer(data, static_cast<u32>(size));
    buffer.AddFilledSize(static_cast<u32>(size));
    CHand hand;
    if (hand.Deserialize(buffer, withDeck ? &s_cDeck : nullptr)) {
      for (int i = 0; i < hand.m_CardCount; ++i) {
        if (hand.m_Hand[i] == nullptr || hand.m_OrderedHand[i] == nullptr) {
          __builtin_trap();
        }
      }
      // The written bytes are not compared with the input; this only exercises the writer.
      u8 out[512];
      CNetBuffer again(out, sizeof out);
      hand.Serialize(again);
    }
  }
  return 0;
}
