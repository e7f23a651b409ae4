// Message 500, the connection payload of a joining console: whether it wants to watch the
// game rather than play. Its id and the flag, one byte.
#pragma once

#include "Console/Types.h"
#include "NetMessages/CNetMessage.h"

enum { NETMSG_OBSERVER_STATUS = 500 };

class CNetMsg_ObserverStatus : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_ObserverStatus)
 public:
  CNetMsg_ObserverStatus() : CNetMessage(NETMSG_OBSERVER_STATUS) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;

  bool m_bWantsToObserve = false;
};
