/*
 * Pins the byte form of a connection's address and port: a big-endian length word, a platform
 * word, then fields laid out as that platform writes them. One test compares exact bytes and reads
 * them back, one offers too little room, and a table of hand-made bodies drives the reader. The
 * table also checks the read position, which lands after the declared length, or just after the
 * length word when that length is refused.
 */
#include <gtest/gtest.h>

#include <vector>

#include "NetTransport/CNetBuffer.h"
#include "NetTransport/CNetConnectionInfo.h"

namespace {
void PutU32(std::vector<u8>& bytes, u32 v) {
  // Most significant byte first; the cast keeps the low 8 bits, so 0x0A000007 gives 0A 00 00 07.
  for (int shift = 24; shift >= 0; shift -= 8) {
    bytes.push_back(static_cast<u8>(v >> shift));
  }
}

TEST(ConnectionInfo, SerialisesAsFourteenBytesAndReadsBack) {
  alignas(4) u8 memory[32];
  CNetBuffer writer(memory, sizeof(memory));
  writer << CNetConnectionInfo(1, 2);
  // The length word holds 10: 4 bytes of platform, 4 of address and 2 of port. It does not count
  // itself, hence 14 bytes in all.
  const std::vector<u8> expected = {0x00, 0x00, 0x00, 0x0A, 0xD1, 0x51, 0x51, 0x2A, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02};
  EXPECT_EQ(expected, std::vector<u8>(memory, memory + writer.GetFilledSize()));

  CNetBuffer reader(static_cast<const u8*>(memory), writer.GetFilledSize());
  // A buffer over const memory starts with nothing readable; the filled size has to be declared
  // first.
  reader.AddFilledSize(writer.GetFilledSize());
  CNetConnectionInfo info;
  reader >> info;
  EXPECT_FALSE(reader.m_bReadError);
  EXPECT_EQ(CNetConnectionInfo(1, 2), info);
}

TEST(ConnectionInfo, ATargetWithoutRoomFails) {
  alignas(4) u8 memory[10];
  CNetBuffer writer(memory, sizeof(memory));
  EXPECT_FALSE(CNetConnectionInfo(1, 2).Serialize(writer));
  EXPECT_TRUE(writer.m_bWriteError);
}

struct SBody {
  const char* m_pName;
  u32 m_iLength;           // the length word
  std::vector<u8> m_body;  // what follows it
  bool m_bReads;
  CNetConnectionInfo m_expected;
  u32 m_iConsumed;
};

// Leaves out the length word, which the loop adds from the row, so a row can declare a length that
// disagrees with its data.
std::vector<u8> Body(u32 platform, std::vector<u8> rest) {
  std::vector<u8> bytes;
  PutU32(bytes, platform);
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  return bytes;
}

TEST(ConnectionInfo, BodiesReadByTheirPlatform) {
  const std::vector<u8> addressAndPort = {0x0A, 0x00, 0x00, 0x07, 0x12, 0x34};
  std::vector<u8> x360Padded = addressAndPort;
  // Length 16 is 4 + 6 + 6. The fields end after 10 bytes, yet 20 are consumed, because the reader
  // skips to the declared end.
  x360Padded.insert(x360Padded.end(), 6, 0xEE);
  // PSP bodies carry one byte before the address. With 0 the address and port are read; the row
  // with 1 ends up cleared.
  std::vector<u8> pspDirect = {0x00};
  pspDirect.insert(pspDirect.end(), addressAndPort.begin(), addressAndPort.end());
  const CNetConnectionInfo read(0x0A000007, 0x1234);
  const CNetConnectionInfo cleared;
  // An unknown platform or a body too short for its fields still counts as read, with a cleared
  // result, so whatever follows stays aligned. Only an unacceptable length returns false, as with
  // 20 declared and 10 present.
  const SBody bodies[] = {
      {"this console", 10, Body(0xD151512A, addressAndPort), true, read, 14},
      {"PS2", 10, Body(0x988A3508, addressAndPort), true, read, 14},
      {"X360 with 6 more bytes", 16, Body(0xF9D85280, x360Padded), true, read, 20},
      {"XBOX", 10, Body(0x87D839B8, addressAndPort), true, read, 14},
      {"WIN32", 10, Body(0x4AF45E2E, addressAndPort), true, read, 14},
      {"PSP direct", 11, Body(0x005815B4, pspDirect), true, read, 15},
      {"PSP ad hoc", 11, Body(0x005815B4, {0x01, 0, 0, 0, 7, 0, 9}), true, cleared, 15},
      {"unknown platform", 10, Body(0x12345678, addressAndPort), true, cleared, 14},
      {"body too short for its fields", 6, Body(0xF9D85280, {0x0A, 0x00}), true, cleared, 10},
      {"length over 256", 300, Body(0xF9D85280, addressAndPort), false, cleared, 4},
      {"length past the data", 20, Body(0xF9D85280, addressAndPort), false, cleared, 4},
  };
  for (const SBody& b : bodies) {
    SCOPED_TRACE(b.m_pName);
    std::vector<u8> bytes;
    PutU32(bytes, b.m_iLength);
    bytes.insert(bytes.end(), b.m_body.begin(), b.m_body.end());
    CNetBuffer reader(static_cast<const u8*>(bytes.data()), static_cast<u32>(bytes.size()));
    reader.AddFilledSize(static_cast<u32>(bytes.size()));
    // Starts as neither expected value, so a cleared result proves that the reader reset it.
    CNetConnectionInfo info(5, 5);
    EXPECT_EQ(b.m_bReads, info.Deserialize(reader));
    EXPECT_EQ(b.m_expected, info);
    EXPECT_EQ(b.m_iConsumed, reader.m_iReadSize);
  }
}
}  // namespace
