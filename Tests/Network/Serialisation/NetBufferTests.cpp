/*
 * Pins the byte order, bounds checks and error flags of the network buffer. A table of encodings
 * checks writing and reading separately against literal bytes; the later tests cover failures,
 * moving the read position, objects that fail, and closing and reopening. The rule behind most of
 * them is that an operation that doesn't fit changes neither data nor position and only raises a
 * flag. That flag records a past failure and does not block later operations that do fit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "NetTransport/CNetBuffer.h"

namespace {
std::vector<u8> Filled(const CNetBuffer& buffer) {
  return std::vector<u8>(buffer.GetFilledBuffer(), buffer.GetFilledBuffer() + buffer.GetFilledSize());
}

// A read-only buffer over exactly these bytes, all readable.
struct SReader {
  explicit SReader(std::vector<u8> bytes)
      : m_bytes(std::move(bytes)), m_buffer(static_cast<const u8*>(m_bytes.data()), static_cast<u32>(m_bytes.size())) {
    m_buffer.AddFilledSize(static_cast<u32>(m_bytes.size()));
  }
  // Must be declared before m_buffer: members are initialised in declaration order, and the buffer
  // points into this vector.
  std::vector<u8> m_bytes;
  CNetBuffer m_buffer;
};

// One row of the encoding table: a write, the exact bytes it must produce, and a read that checks
// the value.
struct SEncoding {
  const char* m_pName;
  std::function<void(CNetBuffer&)> m_write;
  std::vector<u8> m_bytes;
  std::function<bool(CNetBuffer&)> m_readsBack;
};

TEST(NetBuffer, ValuesAreWrittenBigEndianAndReadBack) {
  // 258 is 0x0102, so its two low bytes differ and a swapped order would show. The readers start
  // from a value other than the expected one, so a read that does nothing fails.
  const SEncoding encodings[] = {
      {"u32 258",
       [](CNetBuffer& b) { b << u32{258}; },
       {0x00, 0x00, 0x01, 0x02},
       [](CNetBuffer& b) {
         u32 v = 0;
         b >> v;
         return v == 258;
       }},
      {"s32 -2",
       [](CNetBuffer& b) { b << s32{-2}; },
       {0xFF, 0xFF, 0xFF, 0xFE},
       [](CNetBuffer& b) {
         s32 v = 0;
         b >> v;
         return v == -2;
       }},
      {"u16 258",
       [](CNetBuffer& b) { b << u16{258}; },
       {0x01, 0x02},
       [](CNetBuffer& b) {
         u16 v = 0;
         b >> v;
         return v == 258;
       }},
      {"u8 7",
       [](CNetBuffer& b) { b << u8{7}; },
       {0x07},
       [](CNetBuffer& b) {
         u8 v = 0;
         b >> v;
         return v == 7;
       }},
      {"float 1.0",
       [](CNetBuffer& b) { b << 1.0f; },
       {0x3F, 0x80, 0x00, 0x00},
       [](CNetBuffer& b) {
         f32 v = 0;
         b >> v;
         return v == 1.0f;
       }},
      {"float -0.5",
       [](CNetBuffer& b) { b << -0.5f; },
       {0xBF, 0x00, 0x00, 0x00},
       [](CNetBuffer& b) {
         f32 v = 0;
         b >> v;
         return v == -0.5f;
       }},
      {"true",
       [](CNetBuffer& b) { b << true; },
       {0x01},
       [](CNetBuffer& b) {
         bool v = false;
         b >> v;
         return v;
       }},
      {"false",
       [](CNetBuffer& b) { b << false; },
       {0x00},
       [](CNetBuffer& b) {
         bool v = true;
         b >> v;
         return !v;
       }},
      {"string",
       [](CNetBuffer& b) { b.WriteString("ab"); },
       {'a', 'b', 0x00},
       [](CNetBuffer& b) {
         // Exactly two characters and the NUL, so the string fills its destination completely.
         char s[3] = {};
         return b.ReadString(s, 3) && std::strcmp(s, "ab") == 0;
       }},
      {"raw",
       [](CNetBuffer& b) {
         const u8 raw[] = {9, 8};
         b.Write(raw, 2);
       },
       {0x09, 0x08},
       [](CNetBuffer& b) {
         u8 raw[2] = {};
         return b.Read(raw, 2) && raw[0] == 9 && raw[1] == 8;
       }},
  };
  for (const SEncoding& e : encodings) {
    SCOPED_TRACE(e.m_pName);
    alignas(4) u8 memory[16];
    CNetBuffer writer(memory, sizeof(memory));
    e.m_write(writer);
    EXPECT_FALSE(writer.m_bWriteError);
    EXPECT_EQ(e.m_bytes, Filled(writer));
    // Reads from the literal bytes, not from the writer's memory, so matching mistakes in writing
    // and reading can't cancel out.
    SReader reader(e.m_bytes);
    EXPECT_TRUE(e.m_readsBack(reader.m_buffer));
    EXPECT_FALSE(reader.m_buffer.m_bReadError);
    // Nothing may be left over: the read has to consume exactly what the write produced.
    EXPECT_EQ(0u, reader.m_buffer.GetUnreadSize());
  }
}

TEST(NetBuffer, AFailedWriteWritesNothingAndTheFlagSticks) {
  alignas(4) u8 memory[3] = {0xAA, 0xAA, 0xAA};
  CNetBuffer buffer(memory, sizeof(memory));
  // Four bytes don't fit in three, and the first byte keeps its 0xAA: no partial value is written.
  buffer << u32{1};
  EXPECT_TRUE(buffer.m_bWriteError);
  EXPECT_EQ(0u, buffer.GetFilledSize());
  EXPECT_EQ(0xAA, memory[0]);
  // One byte fits and is written even though the flag is still set, so a caller can check once
  // after a series of writes, but a set flag does not mean the buffer is empty.
  buffer << u8{5};
  EXPECT_EQ(1u, buffer.GetFilledSize());
  EXPECT_EQ(5, memory[0]);
  EXPECT_TRUE(buffer.m_bWriteError);

  EXPECT_FALSE(buffer.WriteString("abc"));  // 4 bytes with the NUL, 2 free
  EXPECT_FALSE(buffer.Write(memory, 3));
  EXPECT_FALSE(buffer.WriteString(nullptr));
  EXPECT_EQ(1u, buffer.GetFilledSize());
  // The letter and its NUL take the last two bytes, bringing the size from 1 to exactly 3.
  EXPECT_TRUE(buffer.WriteString("a"));
  EXPECT_EQ(3u, buffer.GetFilledSize());

  buffer.Clear();
  EXPECT_FALSE(buffer.m_bWriteError);
  EXPECT_EQ(0u, buffer.GetFilledSize());
}

TEST(NetBuffer, AReadOnlyBufferRefusesEveryWriteAndReadsOnceFilled) {
  // The const pointer selects the read-only form. Its four bytes are present but not yet declared
  // as filled, so the first read fails and leaves 77 in place.
  alignas(4) const u8 memory[4] = {0, 0, 0, 9};
  CNetBuffer buffer(memory, sizeof(memory));
  u32 value = 77;
  buffer >> value;
  EXPECT_TRUE(buffer.m_bReadError);
  EXPECT_EQ(77u, value);

  buffer << u8{1};
  EXPECT_TRUE(buffer.m_bWriteError);
  EXPECT_FALSE(buffer.Write(memory, 1));
  EXPECT_FALSE(buffer.WriteString("x"));
  EXPECT_EQ(0u, buffer.GetFilledSize());

  buffer.AddFilledSize(4);
  // The same read now succeeds, though the earlier failure was never cleared.
  buffer >> value;
  EXPECT_EQ(9u, value);
}

TEST(NetBuffer, ReadingPastTheEndLeavesTargetAndPositionAlone) {
  SReader reader({0x02, 0x00, 0x01});
  CNetBuffer& buffer = reader.m_buffer;
  bool flag = false;
  buffer >> flag;
  EXPECT_TRUE(flag);  // any non-zero byte
  u32 word = 0x12345678;
  // One byte has been consumed and two remain, too few for a word. The position stays at 1, so the
  // u16 below still finds 00 01.
  buffer >> word;
  EXPECT_TRUE(buffer.m_bReadError);
  EXPECT_EQ(0x12345678u, word);
  EXPECT_EQ(1u, buffer.m_iReadSize);
  u16 half = 0;
  buffer >> half;  // fits: the flag stays set, the read works
  EXPECT_EQ(1u, half);
  u8 byte = 42;
  f32 real = 2.0f;
  // Nothing is left here, so the three chained reads fail one after another without touching their
  // targets.
  buffer >> byte >> real >> flag;
  EXPECT_EQ(42, byte);
  EXPECT_EQ(2.0f, real);
  EXPECT_EQ(nullptr, buffer.GetUnreadBuffer());
  u8 raw[1] = {7};
  EXPECT_FALSE(buffer.Read(raw, 1));
  EXPECT_EQ(7, raw[0]);
}

TEST(NetBuffer, StringsAreBoundedByTheDestinationAndTheData) {
  const std::string twenty(20, 'x');
  const std::string twentyOne(21, 'y');
  std::vector<u8> bytes(twenty.begin(), twenty.end());
  bytes.push_back(0);
  bytes.insert(bytes.end(), twentyOne.begin(), twentyOne.end());
  bytes.push_back(0);
  SReader reader(bytes);
  // Room for 20 characters and a NUL. The first string fits exactly; the second needs 22 bytes and
  // is refused, leaving the position at 21, where it begins.
  char name[21];
  EXPECT_TRUE(reader.m_buffer.ReadString(name, sizeof(name)));
  EXPECT_EQ(twenty, name);
  EXPECT_FALSE(reader.m_buffer.ReadString(name, sizeof(name)));
  EXPECT_EQ(21u, reader.m_buffer.m_iReadSize);
  EXPECT_TRUE(reader.m_buffer.m_bReadError);

  // No NUL before the end of the data: refused without reading past it.
  SReader unterminated({'a', 'b', 'c'});
  EXPECT_FALSE(unterminated.m_buffer.ReadString(name, sizeof(name)));
  EXPECT_EQ(0u, unterminated.m_buffer.m_iReadSize);

  SReader empty({});
  EXPECT_FALSE(empty.m_buffer.ReadString(name, sizeof(name)));
}

TEST(NetBuffer, TheReadPositionMovesWithinTheData) {
  SReader reader({0, 0, 0, 5, 1});
  CNetBuffer& buffer = reader.m_buffer;
  u32 value = 0;
  buffer >> value;
  // From 4 back to 0, which is within the data, so no flag is raised and the same word can be read
  // again.
  buffer.AdvanceReadPos(-4);
  EXPECT_FALSE(buffer.m_bReadError);
  buffer >> value;
  EXPECT_EQ(5u, value);
  // Moves beyond either end are clamped: 4 - 10 stops at 0 and raises the flag, and 0 + 10 stops
  // at 5, the size of the data.
  buffer.AdvanceReadPos(-10);
  EXPECT_EQ(0u, buffer.m_iReadSize);
  EXPECT_TRUE(buffer.m_bReadError);
  buffer.AdvanceReadPos(10);
  EXPECT_EQ(5u, buffer.m_iReadSize);
  // Only the position is reset; the read error stays set.
  buffer.ResetReadPos();
  EXPECT_EQ(0u, buffer.m_iReadSize);
  EXPECT_TRUE(buffer.m_bReadError);
}

// Fails in both directions without touching the buffer, so the flags can only come from the stream
// operators acting on the returned false.
class CFailingObject : public CSerializableObject {
 public:
  bool Serialize(CNetBuffer&) const override { return false; }
  bool Deserialize(CNetBuffer&) override { return false; }
};

TEST(NetBuffer, AnObjectThatFailsSetsTheFlag) {
  alignas(4) u8 memory[4];
  CNetBuffer buffer(memory, sizeof(memory));
  CFailingObject object;
  buffer << object;
  EXPECT_TRUE(buffer.m_bWriteError);
  buffer >> object;
  EXPECT_TRUE(buffer.m_bReadError);
}

TEST(NetBuffer, CloseForgetsTheMemory) {
  alignas(4) u8 memory[4];
  CNetBuffer buffer(memory, sizeof(memory));
  buffer << u8{1};
  buffer.Close();
  EXPECT_EQ(nullptr, buffer.GetFilledBuffer());
  EXPECT_EQ(0u, buffer.m_iBufferSize);
  buffer << u8{1};
  EXPECT_TRUE(buffer.m_bWriteError);
  // Init is allowed again because Close released the buffer, and it also clears the write error
  // left by the refused write.
  buffer.Init(memory, sizeof(memory));
  EXPECT_FALSE(buffer.m_bWriteError);
}

TEST(NetBufferDeathTest, SetUpMisuseStops) {
  alignas(4) u8 memory[4];
  CNetBuffer buffer(memory, sizeof(memory));
  EXPECT_DEATH(buffer.Init(memory, sizeof(memory)), "Buffer already initialized!");
  // Five bytes exceed the capacity of four. Declaring too much data stops the program, unlike a
  // read or write that doesn't fit, which only sets a flag.
  EXPECT_DEATH(buffer.AddFilledSize(5), "Buffer Overflow");
}
}  // namespace
