// The address of a console (a 32-bit address and a 16-bit port) as it travels inside
// messages and session descriptions: a 32-bit body length, then the body: the writer's
// platform id, the address and the port.
#pragma once

#include "Console/Types.h"
#include "NetTransport/CSerializableObject.h"

class CNetConnectionInfo : public CSerializableObject {
 public:
  static constexpr u32 MAX_CONNECTION_INFO_BUFFERED_SIZE = 256;  // the largest body accepted

  CNetConnectionInfo() : m_Addr(0), m_Port(0) {}
  CNetConnectionInfo(u32 addr, u16 port) : m_Addr(addr), m_Port(port) {}
  virtual ~CNetConnectionInfo() = default;
  CNetConnectionInfo(const CNetConnectionInfo&) = default;
  CNetConnectionInfo& operator=(const CNetConnectionInfo&) = default;

  void Clear() {
    m_Addr = 0;
    m_Port = 0;
  }
  bool operator==(const CNetConnectionInfo& other) const { return m_Addr == other.m_Addr && m_Port == other.m_Port; }

  // The body carries this console's platform id from the engine configuration.
  bool Serialize(CNetBuffer& buffer) const override;
  // Fails only when the body cannot be taken from the buffer; a body of an unknown
  // platform reads as a cleared address. The buffer advances by 4 + the body length.
  bool Deserialize(CNetBuffer& buffer) override;

  u32 m_Addr;
  u16 m_Port;
};
