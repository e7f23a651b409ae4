// Arbitrary bytes as custom-object transfer input. The first byte picks what they are: a
// peer's announcement (message 501) or request (502), or a received room-texture file. A
// message that reads must write back as many bytes as it read; a room-texture file that reads
// must hold five blocks inside the file, the last ending at its end; nothing may stop the
// program.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Game/Code/CustomObjMessages.h"
#include "NetTransport/CNetBuffer.h"

namespace {
// The bytes in memory the buffers may read (4-byte aligned).
struct SAligned {
  SAligned(const uint8_t* data, size_t size) : m_words(size / 4 + 1, 0), m_iSize(static_cast<u32>(size)) {
    if (size != 0) {
      std::memcpy(m_words.data(), data, size);
    }
  }
  const u8* Bytes() const { return reinterpret_cast<const u8*>(m_words.data()); }
  std::vector<u32> m_words;
  u32 m_iSize;
};

// Reads the message, writes it back and reads and writes that again: a message that reads
// writes as many bytes as it read, and its written form reads back to itself.
template <class TMessage>
void Message(const SAligned& in) {
  TMessage message;
  CNetBuffer buffer(in.Bytes(), in.m_iSize);
  buffer.AddFilledSize(in.m_iSize);
  if (!message.CreateFromBuffer(buffer)) {
    return;
  }
  const u32 read = in.m_iSize - buffer.GetUnreadSize();
  alignas(4) u8 first[32] = {};
  alignas(4) u8 second[32] = {};
  CNetBuffer out(first, sizeof first);
  if (!message.WriteToBuffer(out) || out.GetFilledSize() != read) {
    std::abort();
  }
  TMessage again;
  CNetBuffer back(static_cast<const u8*>(first), read);
  back.AddFilledSize(read);
  CNetBuffer out2(second, sizeof second);
  if (!again.CreateFromBuffer(back) || !again.WriteToBuffer(out2) || std::memcmp(first, second, sizeof first) != 0) {
    std::abort();
  }
}

void RoomTextures(const SAligned& in) {
  CNetBuffer buffer(in.Bytes(), in.m_iSize);
  buffer.AddFilledSize(in.m_iSize);
  SCustomRoomTextures textures;
  if (!gReadCustomRoomTextures(buffer, textures)) {
    return;
  }
  u32 end = 0;
  for (int block = 0; block < SCustomRoomTextures::kNumBlocks; ++block) {
    if (textures.m_iOffset[block] != end + 4 || textures.m_iSize[block] > in.m_iSize - textures.m_iOffset[block]) {
      std::abort();
    }
    end = textures.m_iOffset[block] + textures.m_iSize[block];
  }
  if (end != in.m_iSize) {
    std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 4096) {
    return 0;
  }
  const SAligned in(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      Message<CNetMsg_TransferStart>(in);
      break;
    case 1:
      Message<CNetMsg_DigiHeadRequest>(in);
      break;
    default:
      RoomTextures(in);
      break;
  }
  return 0;
}
