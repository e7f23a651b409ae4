// What the transport reports to its observers: link-state changes, new and lost
// connections, and received packets.
#pragma once

#include "Console/Types.h"
#include "NetTransport/CNetConnectionInfo.h"

class CNetBuffer;

enum NetState {
  NET_STATE_INVALID = 0,
  NET_STATE_DISCONNECTED = 1,
  NET_STATE_CONNECTED = 2,
  NET_STATE_CHANGING = 3,
  NET_STATE_ERROR = 4,
};

struct CNetStateEvent {
  NetState m_eNetState;
};

// The connection info is cleared; observers that need the address ask the transport.
struct CNetConnectionEvent {
  u32 m_iNetHandle;
  CNetConnectionInfo m_ConInfo;
};

struct CNetDisconnectionEvent {
  u32 m_iNetHandle;
};

// The buffer lies over the packet's data and is valid during the dispatch only.
struct CNetReceiveEvent {
  u32 m_iNetHandle;
  u8 m_iChannel;
  CNetBuffer* m_pMsgBuffer;
};
