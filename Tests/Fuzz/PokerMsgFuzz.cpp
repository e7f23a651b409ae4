// Arbitrary bytes as poker peer input. The first byte picks what they are: one of the
// poker messages (its id from the second byte, the rest its fields), handed to a host
// session as from its client or to a client session as from its host; or an update of a
// replicated object (the session, a table, a session player) read by the client's copy or
// the host's. A message that reads must hold enumerations inside their values and write
// back as many bytes as it read; nothing may stop the program.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerNetMessages.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "NetSessionFuzzSupport.h"
#include "NetStateEngine/CNetStateEngine.h"

namespace {
const u32 kMaxPacket = 64;
const u32 kIDs[] = {29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 43, 44};

void CheckFields(const CNetMessage& message) {
  if (message.m_iMsgID == NETMSG_POKER_ADD_EXTERNAL_EVENT) {
    const s32 kind = static_cast<const CNetMsg_PokerAddExternalEvent&>(message).m_eventType;
    if (kind < 0 || kind >= MAX_NUDGES_STATES) {
      std::abort();
    }
  }
  if (message.m_iMsgID == NETMSG_POKER_PLAYER_DECISION || message.m_iMsgID == NETMSG_POKER_ACK_DECISION) {
    const s32 decision = message.m_iMsgID == NETMSG_POKER_PLAYER_DECISION
                             ? static_cast<const CNetMsg_PokerPlayerDecision&>(message).m_eDecision
                             : static_cast<const CNetMsg_PokerAckDecision&>(message).m_eDecision;
    if (decision < 0 || decision >= MAX_PLAYER_DECISIONS) {
      std::abort();
    }
  }
}

struct SConsole : netfuzz::SStateConsole {
  CPokerSession m_session;
};

SConsole* s_pHost = nullptr;
SConsole* s_pClient = nullptr;

// The host's open table with two computer players, and its client's copy.
bool MakeSessions() {
  s_pClient->m_session.Close();
  s_pHost->m_session.Close();
  if (!netfuzz::MakeSession(*s_pHost, *s_pClient)) {
    return false;
  }
  SGameInitParameters params;
  gInitDefaultGameParameters(&params);
  params.netGameType = NETGAMETYPE_OPEN_TABLE;
  params.numPlayers = 4;
  params.numBots = 2;
  for (SConsole* console : {s_pHost, s_pClient}) {
    console->m_session.BindNetwork(&console->m_peer, &console->m_engine);
  }
  return s_pHost->m_session.CreateSession(&params, SESSION_HOST) &&
         s_pClient->m_session.CreateSession(&params, SESSION_CLIENT);
}

// A message from the bytes; null when they do not read as one.
CNetMessage* ReadMessage(const uint8_t* data, size_t size) {
  if (size < 1 || size + 3 > kMaxPacket) {
    return nullptr;
  }
  const u32 id = kIDs[data[0] % (sizeof(kIDs) / sizeof(kIDs[0]))];
  alignas(16) u8 packet[kMaxPacket] = {0, 0, 0, static_cast<u8>(id)};
  std::memcpy(packet + 4, data + 1, size - 1);
  CNetBuffer in(static_cast<const u8*>(packet), static_cast<u32>(size + 3));
  in.AddFilledSize(static_cast<u32>(size + 3));
  CNetMessage* pMessage = CNetMsgRegistry::Get().CreateMessageFromBuffer(in);
  if (pMessage == nullptr) {
    return nullptr;
  }
  CheckFields(*pMessage);
  alignas(16) u8 out[kMaxPacket];
  CNetBuffer written(out, sizeof(out));
  if (!pMessage->WriteToBuffer(written) || written.GetFilledSize() + in.GetUnreadSize() != in.GetFilledSize()) {
    std::abort();
  }
  return pMessage;
}

// data: the object (0 the session, 1 table 0, else a session player), four bytes of groups,
// then the update.
void ReadUpdate(CPokerSession& session, const uint8_t* data, size_t size) {
  if (size < 5) {
    return;
  }
  CNetStateObject* object = &session;
  if (data[0] == 1) {
    object = session.GetGame(0);
  } else if (data[0] > 1) {
    object = session.GetSessionPlayer((data[0] - 2) % session.GetMaxSessionPlayers());
  }
  alignas(16) static u8 s_update[8192];
  const u32 n = static_cast<u32>(size - 5 < sizeof(s_update) ? size - 5 : sizeof(s_update));
  std::memcpy(s_update, data + 5, n);
  CNetBuffer buffer(static_cast<const u8*>(s_update), n);
  buffer.AddFilledSize(n);
  object->m_readFlags = (u32(data[1]) << 24) | (u32(data[2]) << 16) | (u32(data[3]) << 8) | data[4];
  object->Deserialize(buffer);
  object->m_readFlags = 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool s_bReady = (netfuzz::StartNetwork(), s_pHost = new SConsole, s_pClient = new SConsole, true);
  (void)s_bReady;
  if (size < 2) {
    return 0;
  }
  const u8 mode = data[0] % 4;
  if (mode < 2) {
    CNetMessage* pMessage = ReadMessage(data + 1, size - 1);
    if (pMessage == nullptr) {
      return 0;
    }
    if (netfuzz::InSession(*s_pHost, *s_pClient) || MakeSessions()) {
      CPokerSession& session = mode == 0 ? s_pHost->m_session : s_pClient->m_session;
      session.HandleMessage(CNetMsgRegistry::CMsgEvent(mode == 0 ? 1 : 0, pMessage));
    }
    CNetMsgRegistry::Get().FreeMessageObject(pMessage);
  } else if (netfuzz::InSession(*s_pHost, *s_pClient) || MakeSessions()) {
    ReadUpdate(mode == 2 ? s_pClient->m_session : s_pHost->m_session, data + 1, size - 1);
  }
  s_pHost->Update();
  s_pClient->Update();
  return 0;
}
