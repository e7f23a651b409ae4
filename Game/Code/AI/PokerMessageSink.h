// Where the session's messages to one console go: through the session's game peer,
// reliably. A test puts a recorder in its place.
#pragma once

#include "Console/Types.h"

class CNetGamePeer;
class CNetMessage;

class CPokerMessageSink {
 public:
  virtual ~CPokerMessageSink() {}
  virtual void SendTo(CNetGamePeer& gamePeer, u32 peerID, const CNetMessage& message) = 0;
};

// The sink in use: the game peer unless one was set.
CPokerMessageSink& gPokerMessageSink();
// Null puts the game peer back.
void gSetPokerMessageSink(CPokerMessageSink* sink);
