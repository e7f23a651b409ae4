// A look at every datagram a transport receives, before ENet reads it (the host's
// intercept hook): the filter accepts it or takes it away.
#pragma once

#include "Console/Types.h"

class CNetTransport;

class CNetRawFilter {
 public:
  virtual ~CNetRawFilter() = default;
  // False takes the datagram away. The data are valid during the call only.
  virtual bool AcceptDatagram(CNetTransport& transport, const u8* pData, u32 size, u32 iFromAddr, u16 iFromPort) = 0;
};
