// Arbitrary packets received by the host and by the client of one session over loopback,
// each with a started state engine: the low bit of the first byte picks the console, the
// rest is a packet from the other one on the game channel. Whatever a packet says, the
// peers and engines must stay within their tables and buffers; when a packet ended the
// session, the next input finds it made again.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "NetGamePeer/CNetGamePeer.h"
#include "NetStateEngine/CNetStateEngine.h"
#include "NetStateEngine/NetStateObject.h"
#include "NetTransport/CNetBuffer.h"
#include "NetSessionFuzzSupport.h"
#include "System/Core/SysID.h"

namespace {
const u32 kMaxPacket = 4096;

// Four groups of one word each, as the poker objects keep theirs.
class CFuzzObject : public CNetStateObject {
 public:
  u32 GetType() const override { return 0xF0220B1E; }
  bool Serialize(CNetBuffer& buffer) const override {
    for (int g = 0; g < 4; ++g) {
      if ((m_writeFlags & (1u << g)) != 0) buffer << m_values[g];
    }
    return !buffer.m_bWriteError;
  }
  bool Deserialize(CNetBuffer& buffer) override {
    for (int g = 0; g < 4; ++g) {
      if ((m_readFlags & (1u << g)) != 0) buffer >> m_values[g];
    }
    return !buffer.m_bReadError;
  }
  u32 m_values[4] = {};
};

// "Table" (the host's) and "Seat" (anybody's).
class CFuzzFactory : public CNetStateFactory {
 public:
  CNetStateObject* CreateStateObject(u32 name, bool) override {
    return name == CStringToID("Table") ? &m_table : name == CStringToID("Seat") ? &m_seat : nullptr;
  }
  bool AcceptsOwner(u32 name, u32 owner) override { return name != CStringToID("Table") || owner == 0; }
  CFuzzObject m_table;
  CFuzzObject m_seat;
};

struct SConsole : netfuzz::SStateConsole {
  CFuzzFactory m_factory;
};

SConsole* s_pHost = nullptr;
SConsole* s_pClient = nullptr;

bool SetUpOnce() {
  netfuzz::StartNetwork();
  s_pHost = new SConsole;
  s_pClient = new SConsole;
  return s_pHost->m_transport.IsInNetMode() && s_pClient->m_transport.IsInNetMode();
}

bool InSession() { return netfuzz::InSession(*s_pHost, *s_pClient); }

// The host with one client (peer 1), both engines started, the host owning the table.
bool MakeSession() {
  if (!netfuzz::MakeSession(*s_pHost, *s_pClient)) {
    return false;
  }
  s_pHost->m_engine.Start(&s_pHost->m_factory);
  s_pHost->m_engine.AddLocalStateObject(CStringToID("Table"), CNetStateObject::SOF_WRITE_ONLY,
                                        CNetStateObject::SOF_READ_ONLY, 1);
  s_pClient->m_engine.Start(&s_pClient->m_factory);
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool s_bReady = SetUpOnce();
  if (!s_bReady) {
    std::abort();
  }
  if (size < 1 || size > kMaxPacket + 1) {
    return 0;
  }
  if (!InSession() && !MakeSession()) {
    return 0;
  }
  SConsole& target = (data[0] & 1) != 0 ? *s_pClient : *s_pHost;
  netfuzz::Receive(target, *s_pHost, data + 1, static_cast<u32>(size - 1));
  s_pHost->Update();
  s_pClient->Update();
  return 0;
}
