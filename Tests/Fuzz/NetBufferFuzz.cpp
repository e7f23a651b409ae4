// Arbitrary bytes as a script of reads over a received buffer: the first byte says how many
// of the following bytes are operations, the rest is the data they read (values, strings,
// raw bytes, connection infos, tables, moves of the read position), then the data is written back
// into a smaller buffer. No operation may read or write out of bounds, and the positions
// must always stay within the buffer.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "NetTransport/CNetBuffer.h"
#include "NetTransport/CNetConnectionInfo.h"
#include "System/Config/EngineConfig.h"
#include "Table/Table.h"
#include "TableFuzzSupport.h"

namespace {
const u32 kMaxData = 4096;

void CheckPositions(const CNetBuffer& buffer) {
  if (buffer.m_iReadSize > buffer.m_iFilledSize || buffer.m_iFilledSize > buffer.m_iBufferSize) {
    std::abort();
  }
}

void RunOperation(CNetBuffer& in, u8 op) {
  u32 u = 0;
  s32 s = 0;
  u16 h = 0;
  u8 b = 0;
  f32 f = 0.0f;
  bool flag = false;
  char text[16];
  u8 raw[16];
  const u32 size = op >> 4;  // 0 to 15
  switch (op & 0x0F) {
    case 0:
      in >> u;
      break;
    case 1:
      in >> s;
      break;
    case 2:
      in >> h;
      break;
    case 3:
      in >> b;
      break;
    case 4:
      in >> f;
      break;
    case 5:
      in >> flag;
      break;
    case 6:
      in.ReadString(text, size + 1);
      break;
    case 7:
      in.Read(raw, size);
      break;
    case 8:
      in.AdvanceReadPos(static_cast<int>(size) - 8);
      break;
    case 9:
      in.ResetReadPos();
      break;
    case 10: {
      CNetConnectionInfo info;
      in >> info;
      break;
    }
    case 11:
      if (in.GetUnreadBuffer() != nullptr && in.GetUnreadSize() == 0) {
        std::abort();
      }
      break;
    case 12: {
      // A table from a peer: read through the checked reader, then written back.
      CTable table;
      in >> table;
      if (in.m_bReadError && table.m_iNumItems != 0) {
        std::abort();
      }
      alignas(16) static u8 s_copy[kMaxData * 2];
      CNetBuffer copy(s_copy, sizeof s_copy);
      copy << table;
      break;
    }
    default:
      in.AdvanceReadPos(static_cast<int>(size) * 64);
      break;
  }
  CheckPositions(in);
}

void WriteBack(const u8* pData, u32 size) {
  alignas(16) static u8 s_out[kMaxData / 2];
  CNetBuffer out(s_out, size / 2);
  for (u32 i = 0; i < size; ++i) {
    switch (pData[i] & 3) {
      case 0:
        out << static_cast<u32>(pData[i]);
        break;
      case 1:
        out << static_cast<u16>(pData[i]);
        break;
      case 2:
        out << (pData[i] > 127);
        break;
      default:
        out.WriteString(reinterpret_cast<const char*>(pData + i));
        break;
    }
    CheckPositions(out);
  }
  CNetConnectionInfo(size, static_cast<u16>(size)).Serialize(out);
  CheckPositions(out);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  table_fuzz::StartEngine();
  g_cEngineConfig.m_eMajorPlatform = MAJOR_PLATFORM_WII;
  if (size == 0 || size > kMaxData) {
    return 0;
  }
  const u32 numOps = data[0] < size - 1 ? data[0] : static_cast<u32>(size - 1);
  const u8* ops = data + 1;
  const u32 dataSize = static_cast<u32>(size - 1 - numOps);
  // Exactly the data, so reading one byte past it is caught.
  u8* pData = static_cast<u8*>(std::malloc(dataSize != 0 ? dataSize : 1));
  std::memcpy(pData, ops + numOps, dataSize);
  CNetBuffer in(static_cast<const u8*>(pData), dataSize);
  in.AddFilledSize(dataSize);
  for (u32 i = 0; i < numOps; ++i) {
    RunOperation(in, ops[i]);
  }
  // Strings written back must end inside the data: give them a terminated copy.
  u8* pText = static_cast<u8*>(std::malloc(dataSize + 1));
  std::memcpy(pText, pData, dataSize);
  pText[dataSize] = 0;
  WriteBack(pText, dataSize);
  std::free(pText);
  std::free(pData);
  return 0;
}
