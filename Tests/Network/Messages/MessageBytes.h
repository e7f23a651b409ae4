// Building expected wire bytes, and writing and reading messages through aligned buffers.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "NetMessages/CNetMessage.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "NetTransport/CNetBuffer.h"

class CBytes {
 public:
  CBytes& U32(u32 v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
      m_bytes.push_back(static_cast<u8>(v >> shift));
    }
    return *this;
  }
  CBytes& U16(u16 v) {
    m_bytes.push_back(static_cast<u8>(v >> 8));
    m_bytes.push_back(static_cast<u8>(v));
    return *this;
  }
  CBytes& Bool(bool v) {
    m_bytes.push_back(v ? 1 : 0);
    return *this;
  }
  CBytes& Str(const std::string& s) {
    m_bytes.insert(m_bytes.end(), s.begin(), s.end());
    m_bytes.push_back(0);
    return *this;
  }
  CBytes& Raw(const std::vector<u8>& raw) {
    m_bytes.insert(m_bytes.end(), raw.begin(), raw.end());
    return *this;
  }
  // A connection info of this console: length 10, platform, address, port.
  CBytes& ConInfo(u32 addr, u16 port) { return U32(10).U32(0xD151512A).U32(addr).U16(port); }
  std::vector<u8> m_bytes;
};

// The bytes a message writes; empty when it fails.
inline std::vector<u8> WriteMessage(const CNetMessage& message) {
  alignas(16) u8 memory[512];
  CNetBuffer buffer(memory, sizeof(memory));
  if (!message.WriteToBuffer(buffer)) {
    return {};
  }
  return std::vector<u8>(memory, memory + buffer.GetFilledSize());
}

// A packet as the receive path sees it: aligned, read-only, all readable.
class CPacket {
 public:
  explicit CPacket(const std::vector<u8>& bytes) : m_iSize(static_cast<u32>(bytes.size())) {
    if (!bytes.empty()) {
      std::memcpy(m_memory, bytes.data(), bytes.size());
    }
    m_buffer.Init(static_cast<const u8*>(m_memory), m_iSize);
    m_buffer.AddFilledSize(m_iSize);
  }
  // The message the registry makes of the packet, or null.
  CNetMessage* Receive() { return CNetMsgRegistry::Get().CreateMessageFromBuffer(m_buffer); }

  alignas(16) u8 m_memory[512];
  u32 m_iSize;
  CNetBuffer m_buffer;
};
