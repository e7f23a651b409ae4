/*
 * Holds the one pointer that names the sink in use; it starts at the game peer's sink and never
 * becomes null, so gPokerMessageSink can dereference it unchecked.
 */
#include "Game/Code/AI/PokerMessageSink.h"

#include "NetGamePeer/CNetGamePeer.h"

namespace {

class CGamePeerSink : public CPokerMessageSink {
 public:
  void SendTo(CNetGamePeer& gamePeer, u32 peerID, const CNetMessage& message) override {
    gamePeer.SendMessageTo(peerID, &message, true);
  }
};

CGamePeerSink s_GamePeerSink;
CPokerMessageSink* s_pSink = &s_GamePeerSink;

}  // namespace

CPokerMessageSink& gPokerMessageSink() { return *s_pSink; }

void gSetPokerMessageSink(CPokerMessageSink* sink) { s_pSink = sink != nullptr ? sink : &s_GamePeerSink; }
