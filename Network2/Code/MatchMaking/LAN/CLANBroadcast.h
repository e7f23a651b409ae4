// Finding sessions on the local network: a query broadcasts a request on the LAN port and
// every host that reports its session answers the asker directly with the session's
// description. Every console uses the same port.
//
// Datagrams (big-endian, CNetBuffer encoding), at most MESSAGE_BUFFER_SIZE bytes:
//   request  (asker -> broadcast address, LAN port), exactly 12 bytes:
//     u32 REQUEST_ID 0x564C5131 ("VLQ1"), u32 title id, u32 nonce
//   response (host's address -> the request's source address and port):
//     u32 RESPONSE_ID 0x564C5231 ("VLR1"), u32 title id, u32 nonce (the request's),
//     then the CNetSessionInfo serialisation: game name (NUL-terminated, 21 bytes at most),
//     connection info (u32 body length 10, u32 platform id, u32 address, u16 port),
//     u32 players, u32 maximum players, u8 password required, u8 webcam allowed,
//     u8 is invite, tags (u32 byte count, pad to 4, binary table image)
// A response is taken only for the running query (its title id and nonce) and with sane
// counts; the address joiners connect to is the one the response came from, never the one
// written inside it.
#pragma once

#include "Console/Types.h"

class CNetSessionInfo;

class CLANBroadcast {
 public:
  static constexpr u32 MESSAGE_BUFFER_SIZE = 1024;
  static constexpr u32 REQUEST_ID = 0x564C5131;   // "VLQ1"
  static constexpr u32 RESPONSE_ID = 0x564C5231;  // "VLR1"
  static constexpr u32 REQUEST_SIZE = 12;
  // The most players an answer may announce.
  static constexpr u32 MAX_ADVERTISED_PLAYERS = 64;
  // A host answers at most this many requests a second: a request is small and its answer
  // large, so a flood of requests with a forged source must not turn the host into a
  // flood of answers at someone else.
  static constexpr u32 MAX_ANSWERS_PER_SECOND = 32;

  CLANBroadcast();
  ~CLANBroadcast();

  // The port and title every console of the game agrees on; closes any socket.
  void Init(u16 port, u32 titleID);
  // Asker: a socket on any free port that may broadcast; a new nonce. False without network.
  bool OpenQuery();
  // Host: a socket that hears the requests broadcast on the LAN port, and one on this
  // console's address that answers them.
  bool OpenListener();
  void Close();
  bool IsOpen() const { return m_iSocket >= 0; }

  // Asker: broadcasts the request with the current nonce.
  bool SendRequest();
  // Asker: the next response to the current query, if any: true with the session filled and
  // its address replaced by the sender's. Malformed or foreign datagrams are dropped and
  // the next one is tried.
  bool ReceiveResponse(CNetSessionInfo& session);
  // Host: answers the waiting requests of our title with the session, within the rate.
  void AnswerRequests(const CNetSessionInfo& session);

  // The checks, on a datagram as received.
  static bool ParseRequest(const u8* pData, u32 size, u32 titleID, u32* pNonce);
  static bool ParseResponse(const u8* pData, u32 size, u32 titleID, u32 nonce, CNetSessionInfo& session);
  // A response into pBuffer; its size, 0 when the session does not fit.
  static u32 WriteResponse(u8* pBuffer, u32 capacity, u32 titleID, u32 nonce, const CNetSessionInfo& session);

  u32 m_iTitleID;
  u32 m_iNonce;
  s32 m_iSocket;
  s32 m_iReplySocket;  // a host's answers leave from its own address
  u16 m_iPort;
  u32 m_iAnswerWindowStart;  // ms; the second the answers are counted in
  u32 m_iAnswersInWindow;
  alignas(4) u8 m_aMessageBuffer[MESSAGE_BUFFER_SIZE];

  // A number no other console is likely to pick (query nonces, session keys).
  static u32 NewNonce();

  CLANBroadcast(const CLANBroadcast&) = delete;
  CLANBroadcast& operator=(const CLANBroadcast&) = delete;
};
